/*
 * Builds the two visitor report statements and the layout the shared report output uses to show
 * them. sorgu fills the %n slots of the chosen statement with condition fragments, each empty when
 * its choice means every value, and binds only the From and To dates. duzen picks the columns, the
 * grouping levels and the captions, and hands degerMetni over for the fields shown as text.
 * kontrol runs the report checks in order and returns the first that fails.
 */
#include "ziyaretraporu.h"

#include "idlistesi.h"

#include <QDateTime>

namespace ZiyaretRaporu {

namespace {

// The two statements. The From and To dates are bound ("?"); each %n takes a condition
// fragment: visitors, visited persons and visit state, and for the passages also doors,
// devices, allowance and direction.
const char *const kZiyaretSorgusu
    = "select zk.id , z.kimlikno, z.adisoyadi as ziyaretci, zk.kartno, zk.tarih_basla, "
      "zk.tarih_bitis, zk.kartiade, CONCAT(p.adi,\" \", p.soyadi) as ziyaretedilen from "
      "ziyaretci_kartlari as zk, ziyaretci_bilgileri as z , `personel_kartlari` as p where "
      "(zk.ziyaretci_id=z.id) and (zk.ziyaret_edilen=p.id) AND  (zk.tarih_basla>=?)  and "
      "((zk.tarih_bitis<=?) or isnull(zk.tarih_bitis)) %1 %2 %3order by z.id, zk.tarih_basla ";

// group by zg.id keeps one row per passage, even when the joins match that passage more than once.
const char *const kHareketSorgusu
    = "select z.kimlikno, z.adisoyadi as ziyaretci, zk.kartno, zk.kartiade, "
      "CONCAT(p.adi,\" \", p.soyadi) as ziyaretedilen, zg.tarih, zg.saat, zg.kapi, zg.cihaz, "
      "zg.giris_cikis, zg.giris_izin from ziyaretci_kartlari as zk, ziyaretci_bilgileri as z , "
      "`personel_kartlari` as p, ziyaretci_giriscikis as zg where (zk.ziyaretci_id=z.id) and "
      "(zk.ziyaret_edilen=p.id) and (zg.ziyaretci_id=zk.ziyaretci_id) AND  (zk.tarih_basla>=?)  "
      "and ((zk.tarih_bitis<=?) or isnull(zk.tarih_bitis)) %1 %2 %3 %4 %5 %6 %7 group by zg.id "
      "order by z.adisoyadi, ziyaretedilen, zg.tarih, zg.saat ";

QString listeKosulu(const char *alan, const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return {};
    return QStringLiteral(" and (%1 in %2) ").arg(QLatin1String(alan), inListesi(ids));
}

// Exited here means exited with the card returned, and an exit without a return falls only under
// KartIadeEdilmedi, so these two choices never overlap.
QString durumKosulu(Durum durum)
{
    switch (durum) {
    case Durum::Iceride:
        return QStringLiteral(" and (zk.cikis_durum=\"0\") ");
    case Durum::Cikti:
        return QStringLiteral(" and (zk.cikis_durum=\"1\") and (zk.kartiade=\"1\") ");
    case Durum::KartIadeEdilmedi:
        return QStringLiteral(" and (zk.cikis_durum=\"1\") and (zk.kartiade=\"0\") ");
    case Durum::Tumu:
        break;
    }
    return {};
}

// Allowance codes 1 and 2 are the ones degerMetni shows as allowed and not allowed.
QString izinKosulu(IzinSecimi izin)
{
    switch (izin) {
    case IzinSecimi::Izinli:
        return QStringLiteral(" and (zg.giris_izin=\"1\")");
    case IzinSecimi::Izinsiz:
        return QStringLiteral(" and (zg.giris_izin=\"2\")");
    case IzinSecimi::Tumu:
        break;
    }
    return {};
}

// Giris selects giris_cikis 1 and Cikis selects 2; Tumu leaves the direction open.
QString yonKosulu(YonSecimi yon)
{
    switch (yon) {
    case YonSecimi::Giris:
        return QStringLiteral(" and (zg.giris_cikis=\"1\")");
    case YonSecimi::Cikis:
        return QStringLiteral(" and (zg.giris_cikis=\"2\")");
    case YonSecimi::Tumu:
        break;
    }
    return {};
}

// Texts of the fields the access reports show differently or do not have.
QString degerMetni(const QString &alan, const QVariant &deger)
{
    if (alan == QLatin1String("giris_izin")) {
        // Allowance codes other than 1 and 2 show as an empty text.
        switch (deger.toInt()) {
        case 1:
            return QStringLiteral("Alowed");
        case 2:
            return QStringLiteral("Not Allowed");
        }
        return QStringLiteral("");
    }
    if (alan == QLatin1String("kartiade")) {
        // A null kartiade shows empty, and any value other than 1 counts as not returned.
        if (deger.isNull())
            return QStringLiteral("");
        return deger.toInt() == 1 ? QStringLiteral("Card Returned")
                                  : QStringLiteral("Card Not Rerturned");
    }
    if (alan == QLatin1String("tarih_basla") || alan == QLatin1String("tarih_bitis")) {
        // An invalid or null moment, such as an open visit's finish, shows empty.
        const QDateTime an = deger.toDateTime();
        return an.isValid() ? an.toString(QStringLiteral("MM.dd.yyyy HH:mm")) : QStringLiteral("");
    }
    // Every other field gets a null string.
    return {};
}

} // namespace

QString baslik(Tur tur)
{
    return tur == Tur::Hareket ? QStringLiteral("Movement During Visits")
                               : QStringLiteral("Visit Report");
}

QString seviyeBasligi(const Secenekler &s)
{
    return ::seviyeBasligi(baslik(s.tur), s.baslangic, s.bitis);
}

QString ziyaretciListesi(qint64 secilen)
{
    // A negative id is the dialog's "none chosen" and gives an empty list, which kontrol treats as
    // no visitor chosen unless all visitors are ticked.
    return secilen < 0 ? QString() : inListesi({secilen});
}

RaporSorgusu sorgu(const Secenekler &s)
{
    // With every visitor chosen, the visitor slot stays empty; otherwise the single id becomes an
    // IN list of one.
    const QString ziyaretciler = s.tumZiyaretciler
                                     ? QString()
                                     : listeKosulu("z.id", {s.ziyaretci});
    // The visited persons' list is rebuilt from the ids it names.
    const QString ziyaretEdilenler = kisiFiltresi(s.ziyaretEdilenler, QString());
    RaporSorgusu sorgu;
    // Each statement has exactly two ? marks, From and To, so these are its only bound values.
    sorgu.degerler = {s.baslangic, s.bitis};
    if (s.tur == Tur::Ziyaret) {
        // The multi-argument arg fills %1 to %3 in one pass, so a % sign inside a fragment is not
        // substituted again.
        sorgu.sql = QString::fromLatin1(kZiyaretSorgusu)
                        .arg(ziyaretciler, ziyaretEdilenler, durumKosulu(s.durum));
    } else {
        sorgu.sql = QString::fromLatin1(kHareketSorgusu)
                        .arg(ziyaretciler, ziyaretEdilenler, durumKosulu(s.durum),
                             listeKosulu("zg.kapi", s.kapilar),
                             listeKosulu("zg.cihaz", s.cihazlar), izinKosulu(s.izin),
                             yonKosulu(s.yon));
    }
    return sorgu;
}

RaporDuzeni duzen(Tur tur, Grup grup)
{
    RaporDuzeni d;
    d.baslik = baslik(tur);
    QStringList gizli;
    // Grouping by visitor uses two levels, name and then identity number.
    if (grup == Grup::Ziyaretci)
        d.gruplar = QStringList{"ziyaretci", "kimlikno"};
    else if (grup == Grup::ZiyaretEdilen)
        d.gruplar = QStringList{"ziyaretedilen"};
    QStringList sutunlar{"ziyaretci", "kimlikno", "kartno", "ziyaretedilen"};
    if (tur == Tur::Ziyaret)
        sutunlar << QStringList{"tarih_basla", "tarih_bitis", "kartiade"};
    else
        sutunlar << QStringList{"tarih", "saat", "kapi", "cihaz", "giris_cikis", "giris_izin"};
    // A grouping column heads its groups instead of being a column.
    for (const QString &alan : sutunlar) {
        // E.g. a visit report grouped by visitor keeps kartno, ziyaretedilen, tarih_basla,
        // tarih_bitis and kartiade.
        if (!d.gruplar.contains(alan))
            d.sutunlar << alan;
    }
    // Captions are given for these seven fields only; the passage columns get none here.
    d.basliklar = {
        {QStringLiteral("ziyaretci"), QStringLiteral("Visitor Name")},
        {QStringLiteral("kimlikno"), QStringLiteral("V. Identity C.No")},
        {QStringLiteral("kartno"), QStringLiteral("Visit Card No")},
        {QStringLiteral("ziyaretedilen"), QStringLiteral("Visited Personnel")},
        {QStringLiteral("tarih_basla"), QStringLiteral("Visit Starting Date")},
        {QStringLiteral("tarih_bitis"), QStringLiteral("Visit Finish Date")},
        {QStringLiteral("kartiade"), QStringLiteral("Return Card")},
    };
    d.degerMetni = degerMetni;
    return d;
}

Kontrol kontrol(const QString &ziyaretciler, bool tumZiyaretciler,
                const QString &ziyaretEdilenler, bool tumZiyaretEdilenler, const QDate &baslangic,
                const QDate &bitis)
{
    // The first failing check is returned, so with no visitor and no dates only the visitor
    // warning appears.
    if (ziyaretciler.isEmpty() && !tumZiyaretciler)
        return Kontrol::ZiyaretciSecilmedi;
    if (ziyaretEdilenler.isEmpty() && !tumZiyaretEdilenler)
        return Kontrol::ZiyaretEdilenSecilmedi;
    if (!baslangic.isValid() || !bitis.isValid())
        return Kontrol::TarihSecilmedi;
    // A To date equal to the From date passes, which makes a one-day report.
    if (bitis < baslangic)
        return Kontrol::TersTarih;
    return Kontrol::Tamam;
}

} // namespace ZiyaretRaporu
