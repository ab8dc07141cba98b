/*
 * Builds the connection and program settings from the INI file, each key falling back to the value
 * its struct already holds, and turns a configured serial port into a device path.
 */
#include "ayarlar.h"

#include "accessini.h"

namespace {
const QString kLogin = QStringLiteral("login");
const QString kAyarlar = QStringLiteral("ayarlar");
} // namespace

BaglantiAyarlari BaglantiAyarlari::oku(const AccessIni &ini)
{
    // Section login with the struct's own defaults.
    return oku(ini, kLogin, BaglantiAyarlari());
}

BaglantiAyarlari BaglantiAyarlari::oku(const AccessIni &ini, const QString &bolum,
                                       const BaglantiAyarlari &varsayilan)
{
    BaglantiAyarlari b;
    b.server = ini.readString(bolum, QStringLiteral("server"), varsayilan.server);
    b.user = ini.readString(bolum, QStringLiteral("user"), varsayilan.user);
    b.database = ini.readString(bolum, QStringLiteral("database"), varsayilan.database);
    b.password = ini.readString(bolum, QStringLiteral("password"), varsayilan.password);
    b.port = ini.readInt(bolum, QStringLiteral("port"), varsayilan.port);
    return b;
}

Ayarlar Ayarlar::oku(const AccessIni &ini)
{
    Ayarlar a;
    // Every setting of section ayarlar is read through these helpers; a key that is missing or not
    // a decimal keeps the struct's value.
    auto intKey = [&](const char *key, int def) {
        return ini.readInt(kAyarlar, QString::fromLatin1(key), def);
    };
    auto byteKey = [&](const char *key, quint8 def) {
        // The int is narrowed to one byte, so a stored 300 reads as 44.
        return static_cast<quint8>(intKey(key, def));
    };
    auto nameKey = [&](const char *key, const QString &def) {
        // At most kGorunenAdUzunlugu (20) characters of a display name are kept; longer text is
        // cut.
        return ini.readString(kAyarlar, QString::fromLatin1(key), def).left(kGorunenAdUzunlugu);
    };
    a.cihazmodel = intKey("cihazmodel", a.cihazmodel);
    a.comport = ini.readString(kAyarlar, QStringLiteral("comport"), a.comport);
    a.tetiksuresi = intKey("tetiksuresi", a.tetiksuresi);
    a.pespesegecisaraligi = intKey("pespesegecisaraligi", a.pespesegecisaraligi);
    a.beklemesuresi = intKey("beklemesuresi", a.beklemesuresi);
    a.denemesayisi = byteKey("denemesayisi", a.denemesayisi);
    a.izinlisesi = byteKey("izinlisesi", a.izinlisesi);
    a.izinsizsesi = byteKey("izinsizsesi", a.izinsizsesi);
    a.izinsizlerikaydet = ini.readFlag(kAyarlar, QStringLiteral("izinsizlerikaydet"), false);
    a.sirketgoster = byteKey("sirketgoster", a.sirketgoster);
    a.departmangoster = byteKey("departmangoster", a.departmangoster);
    a.bolumgoster = byteKey("bolumgoster", a.bolumgoster);
    a.unvangoster = byteKey("unvangoster", a.unvangoster);
    a.sirket = nameKey("sirket", a.sirket);
    a.departman = nameKey("departman", a.departman);
    a.bolum = nameKey("bolum", a.bolum);
    a.unvan = nameKey("unvan", a.unvan);
    return a;
}

QString seriPortAdi(const QString &comport)
{
    bool ok = false;
    const int n = comport.trimmed().toInt(&ok);
    // Example: "3" gives /dev/ttyS2; "0", "-1" and "COM1" fail n >= 1 or toInt and come back as
    // typed, trimmed.
    if (ok && n >= 1)
        return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    return comport.trimmed();
}
