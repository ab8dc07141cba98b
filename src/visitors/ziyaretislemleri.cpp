/*
 * Reads and writes visits, their visitor, their card and their door permissions through the shared
 * Database, and lists the people, codes and devices the visit window offers. kaydet, bitir and
 * kartIade run their bodies through islem, which starts a transaction, commits when the body
 * returns true and rolls back otherwise. The helpers calistir and kartOku put failures into
 * m_hata, and the bodies test m_hata after calls whose false result can mean either "no row" or
 * "query failed". Card rows are read with a row lock before they change, and the card's ziyaretno
 * decides whether this visit may free it or take it.
 */
#include "ziyaretislemleri.h"

#include "database.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// Permission times are bound as HH:mm:ss text, e.g. QTime(23, 59) becomes "23:59:00".
QString saatMetni(const QTime &saat)
{
    return saat.toString(QStringLiteral("HH:mm:ss"));
}

// Text as typed, cut to its column: a null string would be stored as NULL, and a longer one
// cut by the server would no longer match what the next save looks for.
QString metin(const QString &deger, int uzunluk)
{
    return deger.isNull() ? QStringLiteral("") : deger.left(uzunluk);
}

// A moment or NULL: an empty date box leaves the column empty.
QVariant anMi(const QDateTime &an)
{
    // The null variant keeps the QDateTime type, so the bound value is NULL rather than an invalid
    // moment.
    return an.isValid() ? QVariant(an) : QVariant(QMetaType(QMetaType::QDateTime));
}

} // namespace

// Keeps the persons whose company and department both match, in their list order. A zero filter
// lets every value of that field pass, so (0, 0) returns the whole list; e.g. sirket 3, departman
// 0 keeps every person with sirketKod 3.
QList<ZiyaretEdilen> ziyaretEdilenleriSuz(const QList<ZiyaretEdilen> &kisiler, qint64 sirket,
                                          qint64 departman)
{
    QList<ZiyaretEdilen> kalan;
    for (const ZiyaretEdilen &k : kisiler) {
        if ((sirket == 0 || k.sirketKod == sirket) && (departman == 0 || k.departmanKod == departman))
            kalan << k;
    }
    return kalan;
}

template<typename F>
bool ZiyaretIslemleri::islem(F &&govde)
{
    // Cleared first so a message left by an earlier call is not taken for a failure of this one;
    // the bodies rely on an empty m_hata meaning no error so far.
    m_hata.clear();
    // When the connection cannot open or the transaction cannot start, the body never runs. The
    // connection's error is preferred, and the Database's is used when that one is empty.
    if (!m_db.ensureOpen() || !m_db.handle().transaction()) {
        m_hata = m_db.handle().lastError().text();
        if (m_hata.isEmpty())
            m_hata = m_db.lastError().text();
        return false;
    }
    // commit is tried only when the body returned true, and a failing commit takes the rollback
    // path too.
    if (govde() && m_db.handle().commit())
        return true;
    // A message the body already set is kept; otherwise the Database's own error if it holds one,
    // else the connection's.
    if (m_hata.isEmpty())
        m_hata = m_db.lastError().isValid() ? m_db.lastError().text()
                                            : m_db.handle().lastError().text();
    // Rollback undoes every statement the body ran, so a body may return false at any step without
    // undoing its own writes.
    m_db.handle().rollback();
    return false;
}

// Runs one bound statement. It does not clear m_hata on success, so a message from earlier in the
// same body stays.
bool ZiyaretIslemleri::calistir(const QString &sql, const QVariantList &degerler)
{
    if (m_db.run(sql, degerler))
        return true;
    m_hata = m_db.lastError().text();
    return false;
}

// Returns nullopt both when the query fails (m_hata set) and when no visit has this id (m_hata not
// touched). Columns are read by position, in the order of the select list.
std::optional<Ziyaret> ZiyaretIslemleri::oku(int id)
{
    QSqlQuery q;
    if (!m_db.exec(q,
                   QStringLiteral("select id, kartno, ziyaretci_id, ziyaret_edilen, tarih_basla, "
                                  "tarih_bitis, cikis_durum, kartiade, aciklama "
                                  "from ziyaretci_kartlari where id=?"),
                   {id})) {
        m_hata = m_db.lastError().text();
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    Ziyaret z;
    z.id = q.value(0).toInt();
    z.kartno = q.value(1).toString();
    z.ziyaretciId = q.value(2).toInt();
    z.ziyaretEdilen = q.value(3).toInt();
    z.tarihBasla = q.value(4).toDateTime();
    z.tarihBitis = q.value(5).toDateTime();
    z.cikisDurum = q.value(6).toInt();
    z.kartiade = q.value(7).toInt();
    z.aciklama = q.value(8).toString();
    return z;
}

Ziyaretci ZiyaretIslemleri::ziyaretciOku(int id)
{
    Ziyaretci v;
    QSqlQuery q;
    // A failing query and a missing row both leave v at its defaults and set no message.
    if (m_db.exec(q,
                  QStringLiteral("select id, kimlikno, adisoyadi, firma, telefon, cep, aciklama "
                                 "from ziyaretci_bilgileri where id=?"),
                  {id})
        && q.next()) {
        v.id = q.value(0).toInt();
        v.kimlikno = q.value(1).toString();
        v.adisoyadi = q.value(2).toString();
        v.firma = q.value(3).toString();
        v.telefon = q.value(4).toString();
        v.cep = q.value(5).toString();
        v.aciklama = q.value(6).toString();
    }
    return v;
}

// One entry per row of cihazlar, ascending by cihazno. ziyaretId stays kYeni and tabloId stays 0
// until kaydet stores them. On failure the list is empty and m_hata is not set.
QList<KapiIzni> ZiyaretIslemleri::yeniIzinler()
{
    QList<KapiIzni> liste;
    QSqlQuery q;
    if (!m_db.exec(q, QStringLiteral("select cihazno from cihazlar order by cihazno")))
        return liste;
    while (q.next()) {
        KapiIzni izin;
        izin.cihazno = q.value(0).toInt();
        izin.basla = QTime(0, 0);
        izin.bitis = QTime(23, 59);
        liste << izin;
    }
    return liste;
}

QList<KapiIzni> ZiyaretIslemleri::izinler(int ziyaretId)
{
    // One row per device the visit has a permission row for, also a device that no
    // longer exists.
    QList<KapiIzni> liste;
    QSqlQuery q;
    // min(id) gives each device one stored row id, so several rows for one device yield a single
    // entry.
    if (!m_db.exec(q,
                   QStringLiteral("select cihazno, ziyaret_id, min(id) as tablo_id, izin, basla, "
                                  "bitis from z_kapiyetkileri where ziyaret_id=? "
                                  "group by cihazno order by cihazno"),
                   {ziyaretId})) {
        m_hata = m_db.lastError().text();
        return liste;
    }
    while (q.next()) {
        KapiIzni izin;
        izin.cihazno = q.value(0).toInt();
        izin.ziyaretId = q.value(1).toInt();
        izin.tabloId = q.value(2).toInt();
        izin.izin = q.value(3).toInt();
        izin.basla = q.value(4).toTime();
        izin.bitis = q.value(5).toTime();
        liste << izin;
    }
    return liste;
}

// A false result with m_hata empty means no such card, and with m_hata set it means the query
// failed; callers therefore test m_hata after a false result. *durum and *ziyaretno are written
// only when the row is found.
bool ZiyaretIslemleri::kartOku(const QString &kartno, int *durum, int *ziyaretno)
{
    QSqlQuery q;
    if (!m_db.exec(q, QStringLiteral("select durum, ziyaretno from kartlar where kartno=? for update"),
                   {kartno})) {
        m_hata = m_db.lastError().text();
        return false;
    }
    if (!q.next())
        return false;
    *durum = q.value(0).toInt();
    *ziyaretno = q.value(1).toInt();
    return true;
}

// Callers free a card only after kartOku showed that it points to their own visit.
bool ZiyaretIslemleri::kartiBirak(const QString &kartno)
{
    return calistir(QStringLiteral("update kartlar set durum=\"0\", ziyaretno=\"0\" where kartno=?"),
                    {kartno});
}

bool ZiyaretIslemleri::kartiVer(int ziyaretId, const QString &kartno)
{
    // The visit id is bound as text, like the quoted values kartiBirak writes.
    return calistir(QStringLiteral("update kartlar set durum=\"1\", ziyaretno=? where kartno=?"),
                    {QString::number(ziyaretId), kartno});
}

// The visitor is looked up by identity number and name after both are cut the way the insert
// stores them, so a save after a long name still finds the row it wrote. A known pair updates only
// the firm, phones and note, since the pair itself is the key. In both cases the visit row is then
// pointed at that visitor's id.
bool ZiyaretIslemleri::ziyaretciyiKaydet(int ziyaretId, const Ziyaretci &kutular)
{
    Ziyaretci v = kutular;
    v.kimlikno = metin(v.kimlikno, 20);
    v.adisoyadi = metin(v.adisoyadi, 50);
    v.firma = metin(v.firma, 50);
    v.telefon = metin(v.telefon, 20);
    v.cep = metin(v.cep, 20);
    v.aciklama = metin(v.aciklama, 255);
    const QString bul = QStringLiteral(
        "select id from ziyaretci_bilgileri where (kimlikno=?) and (adisoyadi=?)");
    bool ok = false;
    // ok separates a failed query from an empty result: an invalid id with ok true means no
    // visitor has this pair.
    QVariant id = m_db.scalar(bul, {v.kimlikno, v.adisoyadi}, &ok);
    if (!ok) {
        m_hata = m_db.lastError().text();
        return false;
    }
    if (!id.isValid()) {
        QSqlQuery q;
        if (!m_db.exec(q,
                       QStringLiteral(" insert into ziyaretci_bilgileri (id, kimlikno, adisoyadi, "
                                      "firma,  telefon, cep, aciklama, uyari)  VALUES(\"\", ?, ?, "
                                      "?,  ?, ?, ?, \"0\")"),
                       {v.kimlikno, v.adisoyadi, v.firma, v.telefon, v.cep, v.aciklama})) {
            m_hata = m_db.lastError().text();
            return false;
        }
        id = q.lastInsertId();
    } else if (!calistir(QStringLiteral(" update ziyaretci_bilgileri set firma=?, telefon=?, cep=?,"
                                        "  aciklama=? where id=?"),
                         {v.firma, v.telefon, v.cep, v.aciklama, id})) {
        return false;
    }
    return calistir(QStringLiteral(" update ziyaretci_kartlari set ziyaretci_id=? where id=? "),
                    {id, ziyaretId});
}

// The body works on the copies z and liste, which are written back into ziyaret and izinler only
// after the commit, so a rolled-back save leaves the caller's values as they were.
bool ZiyaretIslemleri::kaydet(Ziyaret &ziyaret, const QString &tutulanKart,
                              const Ziyaretci &kutular, QList<KapiIzni> &izinler)
{
    Ziyaret z = ziyaret;
    z.kartno = metin(z.kartno, 20);
    z.aciklama = metin(z.aciklama, 255);
    QList<KapiIzni> liste = izinler;
    // Taken before the insert replaces z.id, so the later steps still know the visit is new.
    const bool ilk = z.yeni();
    const bool ok = islem([&] {
        int durum = 0;
        int no = 0;
        if (z.cikisDurum != 0 && !z.tarihBitis.isValid()) {
            // The operator cleared the finish moment: the visitor is back inside, and takes
            // the card back when nobody else has it.
            z.cikisDurum = 0;
            z.kartiade = 0;
            // The card is taken back only when its row exists and no visit holds it (no == 0). A
            // card held by another visit stays there and the save goes on.
            if (!z.kartno.isEmpty() && kartOku(z.kartno, &durum, &no) && no == 0
                && !kartiVer(z.id, z.kartno)) {
                return false;
            }
            // Also reached when kartOku returned false: an empty m_hata then only means the card
            // is not defined, and the save continues without a card.
            if (!m_hata.isEmpty())
                return false;
        } else if (z.cikisDurum == 0) {
            z.tarihBitis = QDateTime(); // an open visit has no finish moment
        }

        // Bound in the order of the first five placeholders of both statements; the update appends
        // cikis_durum, kartiade and id.
        const QVariantList alanlar{z.kartno,        z.ziyaretEdilen, anMi(z.tarihBasla),
                                   anMi(z.tarihBitis), z.aciklama};
        if (ilk) {
            // cikis_durum and kartiade take the column defaults: inside, not returned.
            QSqlQuery q;
            if (!m_db.exec(q,
                           QStringLiteral("insert into ziyaretci_kartlari (kartno, ziyaret_edilen, "
                                          "tarih_basla, tarih_bitis, aciklama) values (?, ?, ?, ?, ?)"),
                           alanlar)) {
                m_hata = m_db.lastError().text();
                return false;
            }
            // From here z.id is the new visit's id, which the card, visitor and permission steps
            // use.
            z.id = q.lastInsertId().toInt();
        } else if (!calistir(QStringLiteral("update ziyaretci_kartlari set kartno=?, "
                                            "ziyaret_edilen=?, tarih_basla=?, tarih_bitis=?, "
                                            "aciklama=?, cikis_durum=?, kartiade=? where id=?"),
                             alanlar + QVariantList{z.cikisDurum, z.kartiade, z.id})) {
            return false;
        }

        // The card is exchanged only when the box differs from the card the dialog held; an
        // unchanged card is not checked again.
        if (tutulanKart != z.kartno) {
            // The former card goes free only while it is still this visit's: a card that
            // has meanwhile been lent to another visit stays there.
            if (!tutulanKart.isEmpty() && kartOku(tutulanKart, &durum, &no) && no == z.id
                && !kartiBirak(tutulanKart)) {
                return false;
            }
            if (!m_hata.isEmpty())
                return false;
            if (!z.kartno.isEmpty()) {
                // An undefined card fails the save with its own message, unless the query has
                // already set one.
                if (!kartOku(z.kartno, &durum, &no)) {
                    if (m_hata.isEmpty())
                        m_hata = QStringLiteral("Card %1 is not defined.").arg(z.kartno);
                    return false;
                }
                // Another station may have lent the card since the dialog offered it.
                if (no != z.id && (no != 0 || durum != 0)) {
                    m_hata = no != 0 ? QStringLiteral("Card %1 is given to visit %2.")
                                           .arg(z.kartno)
                                           .arg(no)
                                     : QStringLiteral("Card %1 is in use.").arg(z.kartno);
                    return false;
                }
                if (!kartiVer(z.id, z.kartno))
                    return false;
            }
        }

        // The visitor is saved after the visit, so a new visit already has the id the link needs.
        if (!ziyaretciyiKaydet(z.id, kutular))
            return false;
        // Reads back the link ziyaretciyiKaydet wrote, so the returned visit carries the visitor
        // id whether that visitor was found or inserted.
        z.ziyaretciId = m_db.scalar(QStringLiteral("select ziyaretci_id from ziyaretci_kartlari "
                                                   "where id=?"),
                                    {z.id})
                            .toInt();

        // A new visit inserts one row per permission. A stored visit updates the row matched by
        // device and visit, so the update does not add a device that has no stored row.
        for (KapiIzni &izin : liste) {
            izin.ziyaretId = z.id;
            const bool yazildi = ilk ? calistir(QStringLiteral("insert into z_kapiyetkileri "
                                                                "(ziyaret_id, cihazno, izin, basla, "
                                                                "bitis) values (?, ?, ?, ?, ?)"),
                                                 {z.id, izin.cihazno, izin.izin,
                                                  saatMetni(izin.basla), saatMetni(izin.bitis)})
                                     : calistir(QStringLiteral(" update z_kapiyetkileri  set "
                                                               "izin=?, basla=?, bitis=?  where "
                                                               "(cihazno=?) and (ziyaret_id=?) "),
                                                {izin.izin, saatMetni(izin.basla),
                                                 saatMetni(izin.bitis), izin.cihazno, z.id});
            if (!yazildi)
                return false;
        }
        // Only a new visit's permissions are read back, so the returned list carries their tabloId
        // values; updated entries keep what the caller passed.
        if (ilk) {
            liste = this->izinler(z.id);
            if (!m_hata.isEmpty())
                return false;
        }
        return true;
    });
    if (!ok)
        return false;
    ziyaret = z;
    izinler = liste;
    return true;
}

bool ZiyaretIslemleri::bitir(int ziyaretId, const QDateTime &bitis, const QDateTime &simdi)
{
    return islem([&] {
        QSqlQuery q;
        if (!m_db.exec(q, QStringLiteral("select kartno from ziyaretci_kartlari where id=? for update"),
                       {ziyaretId})) {
            m_hata = m_db.lastError().text();
            return false;
        }
        if (!q.next()) {
            m_hata = QStringLiteral("Visit %1 does not exist any more.").arg(ziyaretId);
            return false;
        }
        // coalesce takes bitis when it is valid, else the stored finish moment, else simdi. E.g.
        // an empty box on a visit with no finish moment stores simdi.
        const QString kartno = q.value(0).toString();
        // A finish moment already entered is kept.
        if (!calistir(QStringLiteral("update ziyaretci_kartlari set cikis_durum=1, kartiade=1, "
                                     "tarih_bitis=coalesce(?, tarih_bitis, ?) where id=?"),
                      {anMi(bitis), simdi, ziyaretId})) {
            return false;
        }
        int durum = 0;
        int no = 0;
        // An undefined card is skipped. The final m_hata test turns a kartOku query failure into a
        // rollback.
        if (!kartno.isEmpty() && kartOku(kartno, &durum, &no) && no == ziyaretId
            && !kartiBirak(kartno)) {
            return false;
        }
        return m_hata.isEmpty();
    });
}

bool ZiyaretIslemleri::kartIade(int ziyaretId, bool iade)
{
    return islem([&] {
        QSqlQuery q;
        if (!m_db.exec(q, QStringLiteral("select kartno from ziyaretci_kartlari where id=? for update"),
                       {ziyaretId})) {
            m_hata = m_db.lastError().text();
            return false;
        }
        if (!q.next()) {
            m_hata = QStringLiteral("Visit %1 does not exist any more.").arg(ziyaretId);
            return false;
        }
        const QString kartno = q.value(0).toString();
        // kartiade is written before the card is moved, and both are undone together if the card
        // step fails.
        if (!calistir(QStringLiteral(" update ziyaretci_kartlari set kartiade=? where id=? "),
                      {iade ? 1 : 0, ziyaretId})) {
            return false;
        }
        int durum = 0;
        int no = 0;
        // With no card or an undefined card, only kartiade changes; a kartOku query failure rolls
        // back.
        if (kartno.isEmpty() || !kartOku(kartno, &durum, &no))
            return m_hata.isEmpty();
        if (iade && no == ziyaretId)
            return kartiBirak(kartno);
        // A card that was not given back must not be lent to another visit.
        if (!iade && no == 0)
            return kartiVer(ziyaretId, kartno);
        // No card moves in the remaining cases: returned but held by another visit, or not
        // returned and already held by some visit.
        return true;
    });
}

bool ZiyaretIslemleri::sil(int ziyaretId)
{
    // Cleared here because calistir sets m_hata only on failure. The delete runs as a single
    // statement, outside islem.
    m_hata.clear();
    return calistir(QStringLiteral("delete from ziyaretci_kartlari where id=?"), {ziyaretId});
}

bool ZiyaretIslemleri::ziyaretciSil(int ziyaretciId)
{
    m_hata.clear();
    return calistir(QStringLiteral("delete from ziyaretci_bilgileri where id=?"), {ziyaretciId});
}

QList<ZiyaretEdilen> ZiyaretIslemleri::ziyaretEdilenler(const QString &kapsamFiltresi)
{
    // The scope filter is built from id lists of the login record, never from typed text.
    QString sql = QStringLiteral("select id, adi, soyadi, sirket_kod, departman_kod "
                                 "from personel_kartlari");
    // The filter becomes the whole WHERE clause; an empty one lists every person.
    if (!kapsamFiltresi.isEmpty())
        sql += QStringLiteral(" where ") + kapsamFiltresi;
    // The id comes last, so persons with equal names keep a fixed order.
    sql += QStringLiteral(" order by adi, soyadi, id");
    QList<ZiyaretEdilen> liste;
    QSqlQuery q;
    if (!m_db.exec(q, sql)) {
        m_hata = m_db.lastError().text();
        return liste;
    }
    while (q.next()) {
        liste << ZiyaretEdilen{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toLongLong(), q.value(4).toLongLong()};
    }
    return liste;
}

QList<Kod> ZiyaretIslemleri::kodlar(const QString &tablo)
{
    // `tablo` is one of the code tables named in the code, never typed.
    QList<Kod> liste;
    QSqlQuery q;
    // A failing query returns an empty list and sets no message.
    if (m_db.exec(q, QStringLiteral("select id, aciklama from %1 order by aciklama").arg(tablo))) {
        while (q.next())
            liste << Kod{q.value(0).toLongLong(), q.value(1).toString()};
    }
    return liste;
}

QList<QPair<int, QString>> ZiyaretIslemleri::cihazAdlari()
{
    QList<QPair<int, QString>> liste;
    QSqlQuery q;
    // Pairs of device number and name, ascending by number; empty on failure, with no message.
    if (m_db.exec(q, QStringLiteral("select cihazno, cihazadi from cihazlar order by cihazno"))) {
        while (q.next())
            liste << qMakePair(q.value(0).toInt(), q.value(1).toString());
    }
    return liste;
}
