#include "ziyaretmasasi.h"

#include <QDateTime>
#include <QStringList>

namespace ZiyaretMasasi {

QDate aralikBaslangici(Aralik aralik, const QDate &bugun)
{
    switch (aralik) {
    case Aralik::Bugun: return bugun;
    case Aralik::Son2Gun: return bugun.addDays(-1);
    case Aralik::Son1Hafta: return bugun.addDays(-6);
    // addMonths and addYears clamp to the last day of the month they land in
    // (31 March to 28 or 29 February, 29 February to 28 February).
    case Aralik::Son1Ay: return bugun.addMonths(-1).addDays(1);
    case Aralik::Son1Yil: return bugun.addYears(-1).addDays(1);
    case Aralik::TumZamanlar: break;
    }
    return {};
}

Kosul filtre(Durum durum, bool tarihUygula, const QDate &baslangic, const QDate &bitis)
{
    QStringList kosullar;
    Kosul k;
    switch (durum) {
    case Durum::Hepsi: break;
    case Durum::Iceride: kosullar << QStringLiteral("zk.cikis_durum = 0"); break;
    case Durum::Disarida: kosullar << QStringLiteral("zk.cikis_durum = 1"); break;
    case Durum::KartIadeEdilmedi:
        kosullar << QStringLiteral("zk.kartiade = 0 and zk.cikis_durum = 1");
        break;
    }
    if (tarihUygula && baslangic.isValid() && bitis.isValid()) {
        // The day after the to date at midnight: a visit late on the to date still counts.
        kosullar << QStringLiteral("zk.tarih_basla >= ? and zk.tarih_basla < ?");
        k.degerler << QDateTime(baslangic, QTime(0, 0)) << QDateTime(bitis.addDays(1), QTime(0, 0));
    }
    k.metin = kosullar.join(QStringLiteral(" and "));
    return k;
}

} // namespace ZiyaretMasasi
