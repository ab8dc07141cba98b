/*
 * Supplies the option lists and column definitions for a person's passage and special-permission
 * grids, and pages that person's passages with a key cursor. GecisSayfalari keeps the last (date,
 * time, id) read and the ids collected so far. basla resets that state and reads page one, each
 * sonrakiSayfa continues after the stored key, and filtre turns the collected ids into the grid's
 * condition. The option lists are loaded from the device and group tables and handed to the column
 * builders.
 */
#include "kisigecisleri.h"

#include "database.h"
#include "idlistesi.h"

namespace {

using Tur = KolonTanimi::Tur;

// The fourth field receives the negation of degisir; kodKolonlari passes false there for columns
// that are edited in place.
KolonTanimi kolon(const char *alan, const char *baslik, Tur tur, bool degisir,
                  QList<QPair<QString, int>> secenekler = {})
{
    return {QString::fromLatin1(alan), QString::fromLatin1(baslik), tur, !degisir,
            std::move(secenekler)};
}

} // namespace

QList<QPair<QString, int>> gecisMesajlari()
{
    return {
        {QStringLiteral("Access allowed"), 1},
        {QStringLiteral("Not Allowed"), 2},
        {QStringLiteral("Not Access Authority from doo"), 3},
        {QStringLiteral("Not enough Access right"), 4},
        {QStringLiteral("Unknown Personel"), 5},
        {QStringLiteral("Anti Pass Back "), 6},
        {QStringLiteral("Date error"), 9},
        {QStringLiteral("Unknown Device"), 10},
        {QStringLiteral("Unauthority with Password"), 11},
        {QStringLiteral("Unauthority with FingerPrint"), 12},
        {QStringLiteral("Unauthority with Card"), 13},
        {QStringLiteral("Access disabled this time"), 14},
        {QStringLiteral("Access Out of Visiting times"), 15},
        {QStringLiteral("Card not opened for Visiting"), 16},
        {QStringLiteral("Other"), 30},
    };
}

QList<QPair<QString, int>> gecisDurumlari()
{
    return {{QStringLiteral("Alowed"), 1}, {QStringLiteral("Not Allowed"), 2}};
}

// Clears the list before querying, so a failed statement returns false with an empty list; each
// row becomes a (name, number) pair.
bool cihazSecenekleri(Database &db, QList<QPair<QString, int>> &secenekler)
{
    secenekler.clear();
    QSqlQuery q;
    if (!db.exec(q, QStringLiteral("select cihazadi, cihazno from cihazlar order by cihazno")))
        return false;
    while (q.next())
        secenekler.append({q.value(0).toString(), q.value(1).toInt()});
    return true;
}

bool grupSecenekleri(Database &db, QList<QPair<QString, int>> &secenekler)
{
    secenekler.clear();
    QSqlQuery q;
    if (!db.exec(q, QStringLiteral("select grup_adi, id from gruplar order by id")))
        return false;
    while (q.next())
        secenekler.append({q.value(0).toString(), q.value(1).toInt()});
    return true;
}

QList<KolonTanimi> gecisKolonlari(const QList<QPair<QString, int>> &cihazlar, bool degisir)
{
    return {
        kolon("tarih", "Date", Tur::Tarih, degisir),
        kolon("saat", "Time", Tur::Saat, degisir),
        kolon("giris_izin", "State", Tur::Liste, degisir, gecisDurumlari()),
        kolon("cihaz", "Device", Tur::Liste, degisir, cihazlar),
        kolon("mesaj", "Explanation", Tur::Liste, degisir, gecisMesajlari()),
    };
}

QList<KolonTanimi> ozelIzinKolonlari(const QList<QPair<QString, int>> &cihazlar, bool degisir)
{
    return {
        kolon("tarih", "Date", Tur::Tarih, degisir),
        kolon("basla_saat", "Begin", Tur::Saat, degisir),
        kolon("bitis_saat", "End", Tur::Saat, degisir),
        kolon("cihaz", "Device", Tur::Liste, degisir, cihazlar),
        kolon("parmakiziyetki", "F.prnt", Tur::Onay, degisir),
        kolon("kartyetki", "Card", Tur::Onay, degisir),
        kolon("sifreyetki", "Code", Tur::Onay, degisir),
        kolon("adet", "Piece", Tur::Sayi, degisir),
    };
}

bool GecisSayfalari::basla(qint64 personelId)
{
    // Resets the cursor: the key goes back to null values and dahaVar to true, so sonrakiSayfa
    // runs the first-page query on the emptied id list.
    m_personelId = personelId;
    m_kimlikler.clear();
    m_sonTarih = QVariant();
    m_sonSaat = QVariant();
    m_sonId = 0;
    m_dahaVar = true;
    return sonrakiSayfa();
}

bool GecisSayfalari::sonrakiSayfa()
{
    // Once the last page has been read, further calls read nothing and still report success.
    if (!m_dahaVar)
        return true;
    QSqlQuery q;
    bool ok;
    // One more row than a page tells whether another page follows.
    if (m_kimlikler.isEmpty()) {
        ok = m_db.exec(q,
                       QStringLiteral("select id, tarih, saat from personel_giriscikis "
                                      "where personel_id=? order by tarih, saat, id limit ?"),
                       {m_personelId, m_sayfaBoyu + 1});
    } else {
        // After (date, time, id) in that order, where an empty date or time sorts first.
        ok = m_db.exec(
            q,
            QStringLiteral(
                "select id, tarih, saat from personel_giriscikis where personel_id=? and "
                "(tarih>? or (? is null and tarih is not null) or (tarih<=>? and "
                "(saat>? or (? is null and saat is not null) or (saat<=>? and id>?)))) "
                "order by tarih, saat, id limit ?"),
            {m_personelId, m_sonTarih, m_sonTarih, m_sonTarih, m_sonSaat, m_sonSaat, m_sonSaat,
             m_sonId, m_sayfaBoyu + 1});
    }
    if (!ok)
        return false;
    int okunan = 0;
    while (q.next()) {
        // With sayfaBoyu 500 the query asks for 501 rows; the 501st only raises okunan to 501 and
        // is not kept, so the key stays on row 500 and the next page starts with that row.
        if (++okunan > m_sayfaBoyu)
            break;
        m_sonId = q.value(0).toLongLong();
        m_sonTarih = q.value(1);
        m_sonSaat = q.value(2);
        m_kimlikler << m_sonId;
    }
    m_dahaVar = okunan > m_sayfaBoyu;
    return true;
}

QString GecisSayfalari::filtre() const
{
    // With no ids read, inListesi yields ("") so the condition stays well formed.
    return QStringLiteral("personel_id=%1 and id in %2").arg(m_personelId).arg(inListesi(m_kimlikler));
}
