/*
 * Builds the column lists of the four grids in the authorities window, and the SQL text and input
 * checks behind its device list, detail filters, copy entries and day plan deletion. The weekday
 * list from gunKolonlari drives both the seven day controls and the OR condition in planKullanimi,
 * so a change there changes both. The functions that read the database return nullopt on failure.
 * cihazlar hands the reason back through its pointer; planKullanimi leaves it in the connection's
 * lastError.
 */
#include "gecisyetkileri.h"

#include "tdatalar.h"

#include <QSqlQuery>

namespace GecisYetkileri {

QList<GunKolonu> gunKolonlari()
{
    // Each alan is a column of kapi_yetkileri holding a day plan id. planKullanimi builds its
    // condition from these same names.
    return {
        {QStringLiteral("pazartesi"), QStringLiteral("Monday")},
        {QStringLiteral("sali"), QStringLiteral("Tuesday")},
        {QStringLiteral("carsamba"), QStringLiteral("Wednesday")},
        {QStringLiteral("persembe"), QStringLiteral("Thursday")},
        {QStringLiteral("cuma"), QStringLiteral("Friday")},
        {QStringLiteral("cumartesi"), QStringLiteral("Saturday")},
        {QStringLiteral("pazar"), QStringLiteral("Sunday")},
    };
}

QList<KolonTanimi> grupKolonlari()
{
    // One text column. The fourth value is the read-only flag, which is false here, the way
    // planKolonlari passes !duzenlenir in the same place.
    return {{QStringLiteral("grup_adi"), QStringLiteral("Group Name"), KolonTanimi::Tur::Metin,
             false, {}}};
}

QList<KolonTanimi> yetkiKolonlari(const QList<QPair<QString, int>> &cihazlar)
{
    // The device column is read-only. Its list of (name, number) pairs lets the stored number be
    // shown as the device's name.
    return {{QStringLiteral("cihazno"), QStringLiteral("Device Name"), KolonTanimi::Tur::Liste,
             true, cihazlar}};
}

QList<KolonTanimi> planKolonlari(bool duzenlenir)
{
    return {{QStringLiteral("gun_adi"), QStringLiteral("Day Setting Name"),
             KolonTanimi::Tur::Metin, !duzenlenir, {}}};
}

QList<KolonTanimi> zamanKolonlari(bool duzenlenir)
{
    using Tur = KolonTanimi::Tur;
    return {
        {QStringLiteral("basla"), QStringLiteral("Begin"), Tur::Saat, !duzenlenir, {}},
        {QStringLiteral("bitis"), QStringLiteral("End"), Tur::Saat, !duzenlenir, {}},
        {QStringLiteral("adet"), QStringLiteral("Piece(s)"), Tur::Sayi, !duzenlenir, {}},
    };
}

std::optional<QList<QPair<QString, int>>> cihazlar(Database &baglanti, QString *hata)
{
    QSqlQuery sorgu;
    if (!baglanti.exec(sorgu, QStringLiteral("select cihazadi, cihazno from cihazlar "
                                             "order by cihazno"))) {
        // hata may be null when the caller does not want the reason.
        if (hata)
            *hata = baglanti.lastError().text();
        return std::nullopt;
    }
    QList<QPair<QString, int>> liste;
    while (sorgu.next())
        liste.append({sorgu.value(0).toString(), sorgu.value(1).toInt()});
    return liste;
}

QString detayFiltresi(const QString &alan, const QVariant &id)
{
    // For id 7 and alan "grup_id" this gives "grup_id=7". A null or non-numeric id gives "0=1",
    // which no row matches, so the detail grid is empty. The isNull test also covers a typed null
    // that would convert to 0.
    bool sayi = false;
    const qlonglong n = id.toLongLong(&sayi);
    // Only a number read from the database goes into the statement text.
    return sayi && !id.isNull() ? QStringLiteral("%1=%2").arg(alan).arg(n)
                                : QStringLiteral("0=1");
}

QString kopyalamaSorgusu()
{
    // A self-join on kapi_yetkileri: ff is the row written and kk the row read, both of the same
    // group, which is why the group id is bound twice.
    return QStringLiteral(
        "update kapi_yetkileri as ff,  kapi_yetkileri as kk set "
        "ff.herzamanyetki=kk.herzamanyetki, ff.parmakiziyetki=kk.parmakiziyetki, "
        "ff.kartyetki=kk.kartyetki, ff.sifreyetki=kk.sifreyetki, ff.pazartesi=kk.pazartesi, "
        "ff.sali=kk.sali, ff.carsamba=kk.carsamba, ff.persembe=kk.persembe, "
        "ff.cuma=kk.cuma, ff.cumartesi=kk.cumartesi, ff.pazar=kk.pazar "
        "where ff.cihazno=? and kk.cihazno=? and ff.grup_id=? and kk.grup_id=? ");
}

bool yetkiKopyala(Tdatalar &datalar, int hedefCihaz, int kaynakCihaz, int grupId)
{
    // The value order matches the four placeholders of kopyalamaSorgusu.
    return datalar.isci(kopyalamaSorgusu(), {hedefCihaz, kaynakCihaz, grupId, grupId});
}

std::optional<int> planKullanimi(Database &baglanti, int gunId)
{
    // There is one condition and one bound value per weekday. For gunId 4 the query reads
    // pazartesi=? or sali=? ... or pazar=?, with seven 4s bound. count(*) then counts a row once,
    // however many of its days name the plan.
    QStringList kosullar;
    QVariantList degerler;
    for (const GunKolonu &gun : gunKolonlari()) {
        kosullar << gun.alan + QStringLiteral("=?");
        degerler << gunId;
    }
    bool ok = false;
    const QVariant sayi = baglanti.scalar(
        QStringLiteral("select count(*) from kapi_yetkileri where ")
            + kosullar.join(QStringLiteral(" or ")),
        degerler, &ok);
    // ok is false only when the query failed. A count of 0 is still a value, which planSil takes
    // to mean the plan is unused.
    return ok ? std::optional<int>(sayi.toInt()) : std::nullopt;
}

QString planSilmeSorusu(int satirSayisi)
{
    // For 1 the text reads "of 1 door authority"; for 3 it reads "of 3 door authorities".
    return QStringLiteral("This day plan is chosen on a weekday of %1 door %2. On those "
                          "weekdays nobody of the group passes there until another plan "
                          "is chosen.\nDelete record?")
        .arg(satirSayisi)
        .arg(satirSayisi == 1 ? QStringLiteral("authority") : QStringLiteral("authorities"));
}

QString zamanPenceresiHatasi(const QVariant &basla, const QVariant &bitis, const QVariant &adet)
{
    const QTime bas = saatDegeri(basla);
    const QTime son = saatDegeri(bitis);
    // A missing or unreadable time at either end stops the check before the order test.
    if (!bas.isValid() || !son.isValid())
        return QStringLiteral("Enter the begin and the end of the time window.");
    // The ends are compared as times of day, so a window may begin and end at the same minute.
    // Only an end earlier than the begin, e.g. 18:00 to 08:00, is refused, so no window can cross
    // midnight.
    if (son < bas) {
        return QStringLiteral("The end of a time window (%1) cannot be before its begin (%2).")
            .arg(saatDakika(bitis), saatDakika(basla));
    }
    bool sayi = true;
    // A null count is taken as 0, meaning no limit. Text that is not a whole number clears sayi.
    const qlonglong parca = adet.isNull() ? 0 : adet.toLongLong(&sayi);
    if (!sayi)
        return QStringLiteral("Piece(s) must be a whole number.");
    if (parca < 0)
        return QStringLiteral("Piece(s) cannot be negative.");
    // An empty string tells the caller the row may be stored.
    return {};
}

} // namespace GecisYetkileri
