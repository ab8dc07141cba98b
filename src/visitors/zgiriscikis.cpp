/*
 * Lists one visitor's visits from `ziyaretci_kartlari` with formatted times, gives the texts of
 * passage codes, checks a passage before it is stored, and keeps `GecisListesi`, a table model
 * over `ziyaretci_giriscikis` rows of one visit or one visitor. The model reads pages of `kSayfa`
 * rows in tarih, saat, id order, and continues each page after the cursor row `m_imlec` using the
 * condition from `sonrakiGecisler`. At most one row is pending, inserted by `ekle` or edited
 * through `setData`/`duzenle`, and `kaydet` or `iptal` ends it. `adlariOku` should run first: the
 * device list it fills names the Device and Door cells and is the list `kaydet` checks against, so
 * with it empty every post reports a missing device.
 */
#include "zgiriscikis.h"

#include "database.h"

#include <QDateTime>
#include <QSet>
#include <QSqlQuery>

// --- A visitor's visits ---

ZiyaretciZiyaretleri::ZiyaretciZiyaretleri(Database &db, QObject *parent)
    : SayfaliModel(db,
                   {{QStringLiteral("kartno"), QStringLiteral("Card no")},
                    {QStringLiteral("adisoyadi"), QStringLiteral("Visitor")},
                    {QStringLiteral("ziyaret_edilen"), QStringLiteral("Visited Personnel")},
                    {QStringLiteral("tarih_basla"), QStringLiteral("Begin")},
                    {QStringLiteral("tarih_bitis"), QStringLiteral("End")}},
                   parent)
{
}

// `sorgula` binds `ziyaretciId` to the single placeholder; the `> 0` test also empties the list
// for negative ids, and the second sort key keeps visits with the same start in a fixed order.
bool ZiyaretciZiyaretleri::listele(int ziyaretciId)
{
    // Visits saved without a visitor carry 0: "no visitor" must not list them.
    return sorgula(QStringLiteral(
                       "select zk.id, zk.kartno, zb.adisoyadi, "
                       "concat(pk.adi, ' ', pk.soyadi) as ziyaret_edilen, zk.tarih_basla, "
                       "zk.tarih_bitis from ziyaretci_kartlari as zk "
                       "left join ziyaretci_bilgileri as zb on zb.id = zk.ziyaretci_id "
                       "left join personel_kartlari as pk on pk.id = zk.ziyaret_edilen "
                       "where zk.ziyaretci_id = ? and zk.ziyaretci_id > 0 "
                       "order by zk.tarih_basla desc, zk.id desc"),
                   {ziyaretciId});
}

QVariant ZiyaretciZiyaretleri::metin(int satir, int kolon) const
{
    // The Begin and End cells drop the seconds; a null or unreadable value shows as an empty cell
    // rather than as an invalid date.
    const QVariant d = SayfaliModel::metin(satir, kolon);
    if (kolon == Basla || kolon == Bitis) {
        const QDateTime an = d.toDateTime();
        return an.isValid() ? an.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
    }
    return d;
}

// --- Texts and checks of a passage ---

namespace ZiyaretciGecisMetni {

QString mesaj(int kod)
{
    // Built once on first use. Codes with no entry (0, 7, 8, 17 to 29 and anything else) give an
    // empty string, so their Message cell is blank.
    static const QHash<int, QString> metinler = {
        {1, QStringLiteral("Geçiş İzni Verildi")},
        {2, QStringLiteral("İzin verilmedi")},
        {3, QStringLiteral("Kapıdan Geçiş Yetkisi Yok")},
        {4, QStringLiteral("Yeterli Geçiş Hakkı Yok")},
        {5, QStringLiteral("Tanımsız Personel")},
        {6, QStringLiteral("Anti Pass Back ")},
        {9, QStringLiteral("Tarih hatası")},
        {10, QStringLiteral("Tanımsız Cihaz")},
        {11, QStringLiteral("Parmak İziyle Geçiş izni yok")},
        {12, QStringLiteral("Kartla Geçiş İzni Yok")},
        {13, QStringLiteral("Şifreyle Geçiş İzni Yok")},
        {14, QStringLiteral("Bu Saatte Geçiş İzni Yok")},
        {15, QStringLiteral("Ziyaret Saatleri Dışında Giriş")},
        {16, QStringLiteral("Kart Ziyarete açılmamış")},
        {30, QStringLiteral("Diğer")},
    };
    return metinler.value(kod);
}

QString izin(int girisIzin)
{
    // Any other value, including the 0 of a freshly added row, gives an empty string.
    switch (girisIzin) {
    case 1:
        return QStringLiteral("Allowed");
    case 2:
        return QStringLiteral("Not Allowed");
    }
    return {};
}

QString yon(int girisCikis)
{
    switch (girisCikis) {
    case 1:
        return QStringLiteral("In");
    case 2:
        return QStringLiteral("Out");
    }
    return {};
}

} // namespace ZiyaretciGecisMetni

// The checks run in the order date, time, device, and only the first failure is reported: a
// passage with neither date nor time gives `TarihYok`. The device must match a `cihazno` in
// `cihazlar`, so an empty list refuses every passage that has a date and time.
GecisDenetimi gecisiDenetle(const ZiyaretciGecisi &gecis, const QList<GecisCihazi> &cihazlar)
{
    if (!gecis.tarih.isValid())
        return GecisDenetimi::TarihYok;
    if (!gecis.saat.isValid())
        return GecisDenetimi::SaatYok;
    for (const GecisCihazi &c : cihazlar) {
        if (c.cihazno == gecis.cihaz)
            return GecisDenetimi::Tamam;
    }
    return GecisDenetimi::CihazYok;
}

// `Tamam` has no prompt and gives an empty string.
QString denetimMesaji(GecisDenetimi denetim)
{
    switch (denetim) {
    case GecisDenetimi::TarihYok:
        return QStringLiteral("Please enter the date of the passage.");
    case GecisDenetimi::SaatYok:
        return QStringLiteral("Please enter the time of the passage.");
    case GecisDenetimi::CihazYok:
        return QStringLiteral("Please select the device of the passage.");
    case GecisDenetimi::Tamam:
        break;
    }
    return {};
}

// Values are appended to `degerler` in placeholder order, after any already there. Example: `son`
// with date D, time T and id 42 gives "(tarih > ? or (tarih = ? and (saat > ? or (saat = ? and id
// > ?))))" with values D, D, T, T, 42. With no time, the inner part becomes "(saat is not null or
// id > ?)" with 42 alone: within the same date, rows that have a time follow, and so do timeless
// rows with a larger id.
QString sonrakiGecisler(const ZiyaretciGecisi &son, QVariantList *degerler)
{
    // Written out rather than as a row comparison, which a missing date or time (null)
    // would make unknown.
    QString saat;
    QVariantList saatDegerleri;
    if (son.saat.isValid()) {
        saat = QStringLiteral("(saat > ? or (saat = ? and id > ?))");
        saatDegerleri = {son.saat, son.saat, son.id};
    } else {
        saat = QStringLiteral("(saat is not null or id > ?)");
        saatDegerleri = {son.id};
    }
    if (son.tarih.isValid()) {
        *degerler << son.tarih << son.tarih << saatDegerleri;
        return QStringLiteral("(tarih > ? or (tarih = ? and ") + saat + QStringLiteral("))");
    }
    *degerler << saatDegerleri;
    return QStringLiteral("(tarih is not null or (tarih is null and ") + saat
           + QStringLiteral("))");
}

// --- The passages ---

GecisListesi::GecisListesi(Database &db, QObject *parent) : QAbstractTableModel(parent), m_db(db)
{
}

// Neither list changes unless both queries succeed, so a failure leaves the names already shown;
// the error is kept for `hata()`.
bool GecisListesi::adlariOku()
{
    QSqlQuery q;
    if (!m_db.exec(q, QStringLiteral("select cihazno, cihazadi, kapi_grubu, giris_cikis from "
                                     "cihazlar order by cihazno, id"))) {
        m_hata = m_db.lastError();
        return false;
    }
    // Filled locally and assigned only after the door query succeeds, so a failed second query
    // keeps the previous device list.
    QList<GecisCihazi> cihazlar;
    QSet<int> gorulen;
    while (q.next()) {
        const int no = q.value(0).toInt();
        // A number given twice names the first device, as the engine finds it.
        if (gorulen.contains(no))
            continue;
        gorulen.insert(no);
        cihazlar.append({no, q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()});
    }
    if (!m_db.exec(q, QStringLiteral("select id, kapi_adi from kapi_gruplari order by id"))) {
        m_hata = m_db.lastError();
        return false;
    }
    m_kapilar.clear();
    m_kapiSirasi.clear();
    while (q.next()) {
        m_kapilar.insert(q.value(0).toInt(), q.value(1).toString());
        m_kapiSirasi.append({q.value(1).toString(), q.value(0).toInt()});
    }
    m_cihazlar = cihazlar;
    // Only the Device and Door texts depend on these lists; the guard avoids building a range
    // ending at row -1 on an empty model.
    if (!m_satirlar.isEmpty())
        Q_EMIT dataChanged(index(0, Cihaz), index(rowCount() - 1, Kapi));
    return true;
}

// Devices come in `cihazno` order, doors in id order, and State and In / Out offer their two fixed
// codes. Date, Time and Message offer nothing.
QList<QPair<QString, int>> GecisListesi::secenekler(int kolon) const
{
    switch (kolon) {
    case Cihaz: {
        QList<QPair<QString, int>> liste;
        for (const GecisCihazi &c : m_cihazlar)
            liste.append({c.ad, c.cihazno});
        return liste;
    }
    case Kapi:
        return m_kapiSirasi;
    case Izin:
        return {{ZiyaretciGecisMetni::izin(1), 1}, {ZiyaretciGecisMetni::izin(2), 2}};
    case Yon:
        return {{ZiyaretciGecisMetni::yon(1), 1}, {ZiyaretciGecisMetni::yon(2), 2}};
    }
    return {};
}

// Everything is reset inside one model reset, including the cursor and any pending row. An id of 0
// or less forces `Kapsam::Yok` and id 0, so nothing is read and `m_sonu` stays true, which stops
// `fetchMore`. A failed first read returns false with the model empty.
bool GecisListesi::listele(Kapsam kapsam, int id)
{
    beginResetModel();
    m_satirlar.clear();
    m_imlec.reset();
    m_sonu = true;
    m_durum = Durum::Gezinme;
    m_bekleyen = -1;
    m_kapsam = id > 0 ? kapsam : Kapsam::Yok;
    m_kapsamId = m_kapsam == Kapsam::Yok ? 0 : id;
    bool ok = true;
    if (m_kapsam != Kapsam::Yok) {
        m_sonu = false;
        ok = sayfaOku(m_satirlar);
    }
    endResetModel();
    Q_EMIT durumDegisti();
    return ok;
}

// Starts again from the first page, dropping the pages already read and any pending row.
bool GecisListesi::yenile()
{
    return listele(m_kapsam, m_kapsamId);
}

// Fetches up to `kSayfa + 1` rows. Example: with 201 rows returned, the loop stops at the 201st,
// so 200 rows are taken, `m_sonu` stays false and `m_imlec` is the 200th row; with 150 returned,
// all 150 are taken and `m_sonu` becomes true. Duplicates are checked against `m_satirlar`, not
// against `satirlar`, because `fetchMore` passes a fresh vector.
bool GecisListesi::sayfaOku(QVector<ZiyaretciGecisi> &satirlar)
{
    // The key column is a fixed name; the id is bound.
    QString sql = QStringLiteral(
        "select id, ziyaret_id, ziyaretci_id, kartno, tarih, saat, cihaz, kapi, giris_izin, "
        "giris_cikis, mesaj from ziyaretci_giriscikis where ");
    // `Kapsam::Yok` never reaches here, since `listele` reads only for the other two and otherwise
    // leaves `m_sonu` set.
    sql += m_kapsam == Kapsam::Ziyaret ? QStringLiteral("ziyaret_id = ?")
                                       : QStringLiteral("ziyaretci_id = ?");
    QVariantList degerler{m_kapsamId};
    if (m_imlec)
        sql += QStringLiteral(" and ") + sonrakiGecisler(*m_imlec, &degerler);
    sql += QStringLiteral(" order by tarih, saat, id limit %1").arg(kSayfa + 1);
    QSqlQuery q;
    // Marking the end on failure keeps the view's scrolling from repeating a failing query through
    // `fetchMore`.
    if (!m_db.exec(q, sql, degerler)) {
        m_hata = m_db.lastError();
        m_sonu = true;
        return false;
    }
    m_hata = QSqlError();
    QSet<qint64> listelenen;
    for (const ZiyaretciGecisi &g : std::as_const(m_satirlar))
        listelenen.insert(g.id);
    // One row more than a page tells whether another page follows.
    int okunan = 0;
    while (q.next()) {
        if (++okunan > kSayfa)
            break;
        ZiyaretciGecisi g;
        g.id = q.value(0).toLongLong();
        g.ziyaretId = q.value(1).toInt();
        g.ziyaretciId = q.value(2).toInt();
        g.kartno = q.value(3).toString();
        g.tarih = q.value(4).toDate();
        // A null time stays an invalid `QTime`, which the cursor condition and the cells treat as
        // missing.
        g.saat = q.value(5).isNull() ? QTime() : q.value(5).toTime();
        g.cihaz = q.value(6).toInt();
        g.kapi = q.value(7).toInt();
        g.girisIzin = q.value(8).toInt();
        g.girisCikis = q.value(9).toInt();
        g.mesaj = q.value(10).toInt();
        m_imlec = g;
        // A row already listed, such as one inserted and posted here, is skipped but still moves
        // the cursor past it.
        if (!listelenen.contains(g.id))
            satirlar << g;
    }
    m_sonu = okunan <= kSayfa;
    return true;
}

bool GecisListesi::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_sonu;
}

// An empty or failed page inserts nothing; after a failure `m_sonu` is already set.
void GecisListesi::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    QVector<ZiyaretciGecisi> yeni;
    if (!sayfaOku(yeni) || yeni.isEmpty())
        return;
    // A row being inserted stays last.
    int yer = int(m_satirlar.size());
    // Example: 200 stored rows with the new row pending at 200, and a page of 50: the rows go to
    // 200 through 249 and the pending row moves to 250. A row being edited is a stored row, so
    // pages go after it and it keeps its index.
    if (m_durum == Durum::Ekleme)
        yer = m_bekleyen;
    beginInsertRows(QModelIndex(), yer, yer + int(yeni.size()) - 1);
    for (int i = 0; i < yeni.size(); ++i)
        m_satirlar.insert(yer + i, yeni.at(i));
    if (m_durum == Durum::Ekleme)
        m_bekleyen += int(yeni.size());
    endInsertRows();
}

// Leaving the edit always clears the pending index, whatever `satir` is; `durumDegisti` tells
// listeners that the state has changed.
void GecisListesi::durumYap(Durum durum, int satir)
{
    m_durum = durum;
    m_bekleyen = durum == Durum::Gezinme ? -1 : satir;
    Q_EMIT durumDegisti();
}

// The new row keeps id 0, so `yaz` inserts it. Date, time, device and the rest are left empty or 0
// for `setData` to fill, and `kaydet` refuses the row until date, time and device are set.
bool GecisListesi::ekle(const ZiyaretciGecisi &sablon)
{
    if (m_durum != Durum::Gezinme)
        return false;
    ZiyaretciGecisi g;
    g.ziyaretId = sablon.ziyaretId;
    g.ziyaretciId = sablon.ziyaretciId;
    g.kartno = sablon.kartno;
    const int yer = int(m_satirlar.size());
    beginInsertRows(QModelIndex(), yer, yer);
    m_satirlar.append(g);
    endInsertRows();
    durumYap(Durum::Ekleme, yer);
    return true;
}

// `m_eski` keeps the row as it was so `iptal` can restore it. While a row is pending, asking again
// for that same row succeeds without overwriting `m_eski`.
bool GecisListesi::duzenle(int satir)
{
    if (m_durum != Durum::Gezinme)
        return satir == m_bekleyen;
    if (satir < 0 || satir >= m_satirlar.size())
        return false;
    m_eski = m_satirlar.at(satir);
    durumYap(Durum::Duzenleme, satir);
    return true;
}

// Works on the caller's copy and writes the new id into it. `mesaj` is written by neither
// statement, and an update leaves the visit, visitor and card columns as they are.
bool GecisListesi::yaz(ZiyaretciGecisi &g)
{
    QSqlQuery q;
    bool ok;
    if (g.id == 0) {
        ok = m_db.exec(q,
                       QStringLiteral("insert into ziyaretci_giriscikis (ziyaret_id, "
                                      "ziyaretci_id, kartno, tarih, saat, cihaz, kapi, "
                                      "giris_izin, giris_cikis) "
                                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {g.ziyaretId, g.ziyaretciId, g.kartno, g.tarih, g.saat, g.cihaz, g.kapi,
                        g.girisIzin, g.girisCikis});
        // `lastInsertId` depends on driver support.
        if (ok)
            g.id = q.lastInsertId().toLongLong();
    } else {
        ok = m_db.exec(q,
                       QStringLiteral("update ziyaretci_giriscikis set tarih = ?, saat = ?, "
                                      "cihaz = ?, kapi = ?, giris_izin = ?, giris_cikis = ? "
                                      "where id = ?"),
                       {g.tarih, g.saat, g.cihaz, g.kapi, g.girisIzin, g.girisCikis, g.id});
    }
    m_hata = ok ? QSqlError() : m_db.lastError();
    return ok;
}

// With nothing pending this returns `Tamam` and reports nothing saved. A failed write also returns
// `Tamam` with `*kaydedildi` false and the error in `hata()`, so callers must test the flag, not
// just the result.
GecisDenetimi GecisListesi::kaydet(bool *kaydedildi)
{
    *kaydedildi = false;
    if (m_durum == Durum::Gezinme)
        return GecisDenetimi::Tamam;
    // A copy, so a failed write leaves the pending row unchanged, with an inserted row still at id
    // 0.
    ZiyaretciGecisi g = m_satirlar.at(m_bekleyen);
    const GecisDenetimi denetim = gecisiDenetle(g, m_cihazlar);
    if (denetim != GecisDenetimi::Tamam || !yaz(g))
        return denetim;
    m_satirlar[m_bekleyen] = g;
    *kaydedildi = true;
    const int satir = m_bekleyen;
    // The state returns to browsing before the row is refreshed, so views already see `Gezinme`
    // when they repaint.
    durumYap(Durum::Gezinme, -1);
    Q_EMIT dataChanged(index(satir, 0), index(satir, columnCount() - 1));
    return GecisDenetimi::Tamam;
}

void GecisListesi::iptal()
{
    const int satir = m_bekleyen;
    // The state is reset before the row is removed, so nothing reacting to the signals sees a
    // pending index that points at a removed row.
    if (m_durum == Durum::Ekleme) {
        durumYap(Durum::Gezinme, -1);
        beginRemoveRows(QModelIndex(), satir, satir);
        m_satirlar.removeAt(satir);
        endRemoveRows();
    } else if (m_durum == Durum::Duzenleme) {
        // Restores the copy that `duzenle` took; with nothing pending, `iptal` does nothing.
        m_satirlar[satir] = m_eski;
        durumYap(Durum::Gezinme, -1);
        Q_EMIT dataChanged(index(satir, 0), index(satir, columnCount() - 1));
    }
}

bool GecisListesi::sil(int satir)
{
    if (satir < 0 || satir >= m_satirlar.size())
        return false;
    // An unsaved inserted row has nothing in the table, so it is only dropped.
    if (satir == m_bekleyen && m_durum == Durum::Ekleme) {
        iptal();
        return true;
    }
    if (!m_db.run(QStringLiteral("delete from ziyaretci_giriscikis where id = ?"),
                  {m_satirlar.at(satir).id})) {
        m_hata = m_db.lastError();
        return false;
    }
    // Deleting the row being edited ends the edit; a pending row further down shifts up with its
    // row. Example: pending at 5, delete 2, pending becomes 4.
    if (satir == m_bekleyen)
        durumYap(Durum::Gezinme, -1);
    else if (m_bekleyen > satir)
        --m_bekleyen;
    beginRemoveRows(QModelIndex(), satir, satir);
    m_satirlar.removeAt(satir);
    endRemoveRows();
    return true;
}

int GecisListesi::satir(qint64 id) const
{
    // A linear search over the loaded rows only; an id that has not been read yet gives -1.
    for (int i = 0; i < m_satirlar.size(); ++i) {
        if (m_satirlar.at(i).id == id)
            return i;
    }
    return -1;
}

int GecisListesi::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

int GecisListesi::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Mesaj + 1;
}

QVariant GecisListesi::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_satirlar.size())
        return {};
    const ZiyaretciGecisi &g = m_satirlar.at(index.row());
    // The edit values are raw codes; an empty time is offered as the current time truncated to the
    // minute, matching what `setData` keeps.
    if (role == Qt::EditRole) {
        switch (index.column()) {
        // An empty date or time offers the present moment to its editor.
        case Tarih:
            return g.tarih.isValid() ? g.tarih : QDate::currentDate();
        case Saat: {
            const QTime simdi = QTime::currentTime();
            return g.saat.isValid() ? g.saat : QTime(simdi.hour(), simdi.minute());
        }
        case Cihaz:
            return g.cihaz;
        case Kapi:
            return g.kapi;
        case Izin:
            return g.girisIzin;
        case Yon:
            return g.girisCikis;
        case Mesaj:
            return g.mesaj;
        }
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Tarih:
        return g.tarih.isValid() ? g.tarih.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    case Saat:
        return g.saat.isValid() ? g.saat.toString(QStringLiteral("HH:mm")) : QString();
    case Cihaz:
        // The name comes from the first matching device; an unknown number shows as its digits,
        // and 0 shows as an empty cell.
        for (const GecisCihazi &c : m_cihazlar) {
            if (c.cihazno == g.cihaz)
                return c.ad;
        }
        return g.cihaz == 0 ? QString() : QString::number(g.cihaz);
    case Kapi:
        // A door id missing from `m_kapilar`, including 0, shows as an empty cell.
        return m_kapilar.value(g.kapi);
    case Izin:
        return ZiyaretciGecisMetni::izin(g.girisIzin);
    case Yon:
        return ZiyaretciGecisMetni::yon(g.girisCikis);
    case Mesaj:
        return ZiyaretciGecisMetni::mesaj(g.mesaj);
    }
    return {};
}

bool GecisListesi::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() == Mesaj
        || index.row() >= m_satirlar.size()) {
        return false;
    }
    // One row at a time: another row is posted (or cancelled) first.
    if (m_durum != Durum::Gezinme && index.row() != m_bekleyen)
        return false;
    if (m_durum == Durum::Gezinme)
        duzenle(index.row());
    ZiyaretciGecisi &g = m_satirlar[index.row()];
    switch (index.column()) {
    case Tarih:
        g.tarih = value.toDate();
        break;
    case Saat: {
        // Passages are kept to the minute, as the engine writes them.
        const QTime t = value.toTime();
        // An invalid value clears the time; `kaydet` then refuses the row with `SaatYok`.
        g.saat = t.isValid() ? QTime(t.hour(), t.minute()) : QTime();
        break;
    }
    case Cihaz:
        g.cihaz = value.toInt();
        // The door and direction of the chosen device, unless already given.
        for (const GecisCihazi &c : std::as_const(m_cihazlar)) {
            // `adlariOku` keeps one device per number, so at most one entry matches and the loop
            // needs no break.
            if (c.cihazno == g.cihaz) {
                if (g.kapi == 0)
                    g.kapi = c.kapi;
                if (g.girisCikis == 0)
                    g.girisCikis = c.yon;
            }
        }
        break;
    case Kapi:
        g.kapi = value.toInt();
        break;
    case Izin:
        g.girisIzin = value.toInt();
        break;
    case Yon:
        g.girisCikis = value.toInt();
        break;
    }
    // The whole row is refreshed, because a device change can also fill the Door and In / Out
    // cells.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), Mesaj));
    return true;
}

Qt::ItemFlags GecisListesi::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Message is read-only here, matching `setData`, which refuses that column.
    if (index.column() != Mesaj)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant GecisListesi::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The titles follow the order of `Kolonlar`, and the range test keeps `section` inside the
    // array.
    static const char *const basliklar[] = {"Date",  "Time",           "Device", "Door",
                                            "State", "In / Out State", "Message"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section <= Mesaj) {
        return QString::fromLatin1(basliklar[section]);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
