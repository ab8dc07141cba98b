#include "veriislemleri.h"

#include "dataset.h"

#include <QSqlError>

namespace VeriIslemleri {

bool yeniSatirMi(const Dataset &veri, int satir)
{
    // A row the model inserts carries a "*" in its row header until it is stored.
    return veri.isDirty(veri.index(satir, 0))
           && veri.headerData(satir, Qt::Vertical).toString() == QLatin1String("*");
}

bool degistiMi(const Dataset &veri, int satir)
{
    for (int kolon = 0; kolon < veri.columnCount(); ++kolon) {
        if (veri.isDirty(veri.index(satir, kolon)))
            return true;
    }
    return false;
}

bool kaydet(Dataset &veri, QString *hata)
{
    if (veri.submitAll())
        return true;
    if (hata)
        *hata = veri.lastError().text();
    return false;
}

bool satiriSil(Dataset &veri, int satir, QString *hata)
{
    if (satir < 0 || satir >= veri.rowCount())
        return false;
    const bool yeni = yeniSatirMi(veri, satir);
    // Unstored edits of the row go with it; a new row is gone with them.
    veri.revertRow(satir);
    if (yeni)
        return true;
    if (veri.removeRow(satir) && veri.submitAll())
        return true;
    if (hata)
        *hata = veri.lastError().text();
    return false;
}

} // namespace VeriIslemleri
