/*
 * Turns the numeric codes of a movement row into the texts the grid and the headless log show, and
 * loads door and device names so a log line can name them. The HareketMetni functions are plain
 * switches that return an empty string for any code they do not list. KapiCihazAdlari::oku fills
 * two id-to-name hashes from the database. hareketSatiri joins one Hareket's fields, those texts
 * and those names into one tab-separated line.
 */
#include "hareketmetinleri.h"

#include "database.h"
#include "gecis.h"

#include <QStringList>

namespace HareketMetni {

QString durumMesaji(int durummesaj)
{
    // Codes 7, 8 and 17 to 29 have no text and fall to the empty default, like any other unlisted
    // value.
    switch (durummesaj) {
    case 1: return QStringLiteral("Access allowed");
    case 2: return QStringLiteral("Not Allowed");
    case 3: return QStringLiteral("Not Access Authority from door");
    case 4: return QStringLiteral("Not enough Access right ");
    case 5: return QStringLiteral("Unknown Personnel");
    case 6: return QStringLiteral("Anti Pass Back ");
    case 9: return QStringLiteral("Date Error");
    case 10: return QStringLiteral("Unknown Device");
    case 11: return QStringLiteral("Unauthority with Password");
    case 12: return QStringLiteral("Unauthority with Finger Print");
    case 13: return QStringLiteral("Unauthority with Card");
    case 14: return QStringLiteral("Access disabled this time");
    case 15: return QStringLiteral("Access out of Visiting Time");
    case 16: return QStringLiteral("Card not opened for Visiting");
    case 30: return QStringLiteral("Other");
    default: return QString();
    }
}

QString girisCikis(int girisCikis)
{
    switch (girisCikis) {
    case 1: return QStringLiteral("In");
    case 2: return QStringLiteral("Out");
    default: return QString();
    }
}

QString gecisTipi(int gecisTip)
{
    switch (gecisTip) {
    case 0: return QStringLiteral("Password");
    case 1: return QStringLiteral("Finger Print");
    case 2: return QStringLiteral("Card");
    default: return QString();
    }
}

QString gecisDurumu(int gecisdurum)
{
    return gecisdurum == 3 ? QStringLiteral("Tanımsız Cihaz") : QString();
}

} // namespace HareketMetni

bool KapiCihazAdlari::oku(Database &db)
{
    // Both statements use this one query object, so the door rows are copied out before the second
    // statement runs.
    QSqlQuery q;
    if (!db.exec(q, QStringLiteral("select id, kapi_adi from kapi_gruplari")))
        return false;
    // Names go into local hashes and replace the members only after both statements succeed, so a
    // failure leaves the earlier names in place.
    QHash<int, QString> kapilar;
    while (q.next())
        kapilar.insert(q.value(0).toInt(), q.value(1).toString());
    if (!db.exec(q, QStringLiteral("select cihazno, cihazadi from cihazlar order by id")))
        return false;
    QHash<int, QString> cihazlar;
    while (q.next()) {
        // With the rows ordered by id, the first row of a repeated cihazno wins and later ones are
        // skipped.
        if (!cihazlar.contains(q.value(0).toInt()))
            cihazlar.insert(q.value(0).toInt(), q.value(1).toString());
    }
    m_kapilar = std::move(kapilar);
    m_cihazlar = std::move(cihazlar);
    return true;
}

QString hareketSatiri(const Hareket &h, const KapiCihazAdlari &adlar)
{
    QString sonuc;
    // Result field: 1 and 2 become words, 3 adds the unknown-device text after "refused ", and any
    // other code is written as its number, e.g. 7 gives "7".
    switch (h.gecisdurum) {
    case 1: sonuc = QStringLiteral("allowed"); break;
    case 2: sonuc = QStringLiteral("refused"); break;
    case 3: sonuc = QStringLiteral("refused ") + HareketMetni::gecisDurumu(3); break;
    default: sonuc = QString::number(h.gecisdurum); break;
    }
    // A door without a name prints its raw id; a named device prints number and name, e.g. device
    // 4 named "Gate" gives "4 Gate", otherwise just "4".
    const QString kapi
        = adlar.kapiVar(h.kapiId) ? adlar.kapi(h.kapiId) : QString::number(h.kapiId);
    const QString cihaz = adlar.cihazVar(h.cihaz)
                              ? QStringLiteral("%1 %2").arg(h.cihaz).arg(adlar.cihaz(h.cihaz))
                              : QString::number(h.cihaz);
    // The explanation is trimmed so the trailing blank of texts 4 and 6 does not end the line.
    return QStringList{h.tarih.toString(Qt::ISODate),
                       h.saat.toString(QStringLiteral("HH:mm:ss")),
                       QString::number(h.id),
                       sonuc,
                       h.kartno,
                       h.isim,
                       kapi,
                       cihaz,
                       HareketMetni::girisCikis(h.girisCikis),
                       HareketMetni::gecisTipi(h.gecisTip),
                       HareketMetni::durumMesaji(h.durummesaj).trimmed()}
        .join(u'\t');
}
