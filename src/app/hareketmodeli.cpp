/*
 * Keeps a sorted copy of the movement table in memory and brings it in step with the server while
 * reading as little as it can. m_satirlar is ordered by date, time and id; m_anahtarlar indexes it
 * by id with that key and the fingerprint; m_kovalar holds per-block counts and XORed fingerprints
 * of the rows read from the server. Every change goes through ekle, cikar, birlestir or
 * hepsiniKoy, which call kaydet and unut so the index and block summaries match the rows. tazele
 * first reads only ids above the largest read one and re-reads whole blocks only while summaries
 * still differ.
 */
#include "hareketmodeli.h"

#include "tdatalar.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace {

// This order fixes the value indexes 0 to 10 that oku reads; the fingerprint follows as index 11.
const QString kSutunlar = QStringLiteral("id, kartno, isim, tarih, saat, kapi_id, cihaz, "
                                         "gecisdurum, durummesaj, giris_cikis, gecis_tip");

// The server's fingerprint of one row, cheap enough to compute over the whole table every
// two seconds. The CRC of the texts alone would not do: equal changes in two rows give
// equal CRC differences, which cancel in the XOR of the table; multiplying by a number
// of the row's own breaks that. (CRC < 2^32 and 2 * id + 1 < 2^32, so nothing overflows.)
const QString kImza = QStringLiteral(
    "(crc32(concat_ws('|', kartno, isim, tarih, saat, kapi_id, cihaz, gecisdurum, durummesaj, "
    "giris_cikis, gecis_tip)) * (2 * id + 1))");

// Ids of a block: id >> kKovaBiti. A changed block is read again as a whole, so blocks
// are small: 256 rows are read back in a few milliseconds.
constexpr int kKovaBiti = 8;
// Past this many changed rows one reset of the grid is cheaper than single changes.
constexpr int kTopluSinir = 200;
// Past this many rows to read again, all rows are read: the table changed wholesale.
constexpr qint64 kTamOkumaSiniri = 8 << kKovaBiti;

const QColor kIzinliRengi(0, 0, 170);
const QColor kIzinsizRengi(255, 0, 0);

// The one ordering used by the sort and by both binary searches: date, then time, then id, e.g.
// two rows at the same date and 08:05:00 with ids 7 and 9 put 7 first.
bool once(const QDate &tarihA, const QTime &saatA, qint64 idA, const QDate &tarihB,
          const QTime &saatB, qint64 idB)
{
    if (tarihA != tarihB)
        return tarihA < tarihB;
    if (saatA != saatB)
        return saatA < saatB;
    return idA < idB;
}

// A NULL column becomes an empty optional, so its cell stays empty instead of showing a 0 code.
std::optional<int> sayi(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

// Icons are built from the resource path on the first use of a name and cached, so data() does not
// load an image for every cell.
const QIcon &ikon(const char *name)
{
    static QHash<QByteArray, QIcon> ikonlar;
    auto it = ikonlar.find(name);
    if (it == ikonlar.end())
        it = ikonlar.insert(name,
                            QIcon(QStringLiteral(":/access/%1.png").arg(QLatin1String(name))));
    return *it;
}

} // namespace

HareketModeli::HareketModeli(Tdatalar &datalar, QObject *parent)
    : QAbstractTableModel(parent), m_datalar(datalar)
{}

int HareketModeli::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

int HareketModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : SutunSayisi;
}

QVariant HareketModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const basliklar[SutunSayisi]
        = {"R.No", "Allow",  "Card No", "Personnel Name", "Date",       "Time",
           "Door", "Device", "In/Out",  "Verify Method",  "Explanation"};
    return section >= 0 && section < SutunSayisi ? QString::fromLatin1(basliklar[section])
                                                 : QVariant();
}

Qt::ItemFlags HareketModeli::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == InOut)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant HareketModeli::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_satirlar.size())
        return {};
    const Satir &s = m_satirlar.at(index.row());
    // A missing gecisdurum counts as 0, which matches no colour, font or icon case below.
    const int durum = s.gecisdurum.value_or(0);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case RNo: return s.id;
        case Allow: return HareketMetni::gecisDurumu(durum);
        case CardNo: return s.kartno;
        case PersonnelName: return s.isim;
        case Date: return s.tarih.toString(QStringLiteral("dd.MM.yyyy"));
        case Time: return s.saat.toString(QStringLiteral("HH:mm"));
        case Door: return s.kapiId ? m_adlar.kapi(*s.kapiId) : QString();
        case Device: return s.cihaz ? m_adlar.cihaz(*s.cihaz) : QString();
        case InOut: return s.girisCikis ? HareketMetni::girisCikis(*s.girisCikis) : QString();
        case VerifyMethod: return s.gecisTip ? HareketMetni::gecisTipi(*s.gecisTip) : QString();
        case Explanation:
            return s.durummesaj ? HareketMetni::durumMesaji(*s.durummesaj) : QString();
        }
        return {};
    case Qt::EditRole:
        // The editor gets the raw code 1 or 2 for In/Out and the display text for every other
        // column.
        if (index.column() == InOut)
            return s.girisCikis ? QVariant(*s.girisCikis) : QVariant();
        return data(index, Qt::DisplayRole);
    case Qt::ForegroundRole:
        if (durum == 1)
            return kIzinliRengi;
        if (durum == 2 || durum == 3)
            return kIzinsizRengi;
        return {};
    case Qt::FontRole:
        if (durum == 1) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::DecorationRole:
        switch (index.column()) {
        case Allow:
            if (durum == 1)
                return ikon("izinli");
            if (durum == 2 || durum == 3)
                return ikon("izinsiz");
            return {};
        case InOut:
            if (s.girisCikis == 1)
                return ikon("giris");
            if (s.girisCikis == 2)
                return ikon("cikis");
            return {};
        case Explanation: {
            const int mesaj = s.durummesaj.value_or(0);
            if (mesaj == 1)
                return ikon("izinli");
            // Explanation codes 2 to 16 show the refused icon, 7 and 8 too, although they have no
            // text.
            if (mesaj >= 2 && mesaj <= 16)
                return ikon("izinsiz");
            return {};
        }
        }
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == RNo)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    return {};
}

bool HareketModeli::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != InOut || role != Qt::EditRole)
        return false;
    // Accepts the shown text "In"/"Out" or a number; anything else converts through toInt, so "x"
    // gives 0 and is refused along with every value but 1 and 2.
    int yon = 0;
    if (value.toString() == HareketMetni::girisCikis(1))
        yon = 1;
    else if (value.toString() == HareketMetni::girisCikis(2))
        yon = 2;
    else
        yon = value.toInt();
    if (yon != 1 && yon != 2)
        return false;
    const qint64 id = m_satirlar.at(index.row()).id;
    if (!m_datalar.isci(QStringLiteral("update hareketler set giris_cikis=? where id=?"),
                        {yon, id}))
        return hata(m_datalar.baglanti.lastError().text());
    // The row is read back instead of patched locally, so it gets the server's fingerprint and any
    // other change made meanwhile.
    return satiriYenidenOku(id);
}

bool HareketModeli::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_satirlar.size())
        return false;
    // Ids are taken first because each cikar shifts the rows below it. If one delete fails, the
    // rows before it are already gone from the table and the grid.
    QList<qint64> ids;
    for (int r = row; r < row + count; ++r)
        ids << m_satirlar.at(r).id;
    for (qint64 id : std::as_const(ids)) {
        if (!m_datalar.isci(QStringLiteral("delete from hareketler where id=?"), {id}))
            return hata(m_datalar.baglanti.lastError().text());
        cikar(konum(id));
    }
    return true;
}

void HareketModeli::hareketEkle(const Hareket &hareket)
{
    // A pushed row naming an unknown door or device reloads the names first; 0 counts as no door
    // or device.
    if ((hareket.cihaz != 0 && !m_adlar.cihazVar(hareket.cihaz))
        || (hareket.kapiId != 0 && !m_adlar.kapiVar(hareket.kapiId)))
        adlariTazele();
    birlestir({satir(hareket)});
}

HareketModeli::Tazeleme HareketModeli::tazele()
{
    // One snapshot for every statement of the refresh, so rows written by another
    // station meanwhile cannot make the summary and the rows disagree.
    Database &db = m_datalar.baglanti;
    // If the snapshot cannot be started the refresh still runs without one, and no commit is sent.
    const bool anlik = db.run(QStringLiteral("start transaction with consistent snapshot"));
    const Tazeleme sonuc = tazeleAnlik();
    if (anlik)
        db.run(QStringLiteral("commit"));
    return sonuc;
}

HareketModeli::Tazeleme HareketModeli::tazeleAnlik()
{
    Kovalar sunucu;
    if (!kovalariOku(&sunucu))
        return Tazeleme::Hata;
    // Names are reloaded on every refresh, even when no row changed.
    adlariTazele();
    if (uyuyor(sunucu))
        return Tazeleme::Degismedi;

    QList<Satir> yeni;
    // Cheap case first: merge the rows appended since the last read; if the summaries then agree,
    // that was all.
    if (!oku(QStringLiteral("where id > ?"), {m_okunanEnBuyukId}, &yeni))
        return Tazeleme::Hata;
    birlestir(yeni);
    if (uyuyor(sunucu))
        return Tazeleme::YeniSatirlar;

    // Rows were deleted or changed, or the table was emptied and filled again.
    return kovalariEsitle(sunucu) ? Tazeleme::Fark : Tazeleme::Hata;
}

bool HareketModeli::yenidenYukle()
{
    adlariTazele();
    QList<Satir> satirlar;
    if (!oku(QString(), {}, &satirlar))
        return false;
    hepsiniKoy(std::move(satirlar));
    return true;
}

bool HareketModeli::tabloyuBosalt()
{
    // Reloading right after the truncate also shows any rows other stations wrote in between.
    if (!m_datalar.isci(QStringLiteral("truncate hareketler")))
        return hata(m_datalar.baglanti.lastError().text());
    return yenidenYukle();
}

bool HareketModeli::oku(const QString &where, const QVariantList &values, QList<Satir> *satirlar)
{
    QSqlQuery q;
    const QString sql
        = QStringLiteral("select %1, %2 from hareketler %3").arg(kSutunlar, kImza, where);
    if (!m_datalar.baglanti.exec(q, sql, values))
        return hata(m_datalar.baglanti.lastError().text());
    // size() is -1 when the driver cannot tell, so space is reserved only for a positive count.
    if (q.size() > 0)
        satirlar->reserve(satirlar->size() + q.size());
    while (q.next()) {
        Satir s;
        s.id = q.value(0).toLongLong();
        s.kartno = q.value(1).toString();
        s.isim = q.value(2).toString();
        s.tarih = q.value(3).toDate();
        // TIME comes back as text ("08:05:00").
        if (!q.value(4).isNull())
            s.saat = QTime::fromString(q.value(4).toString(), QStringLiteral("HH:mm:ss"));
        s.kapiId = sayi(q.value(5));
        s.cihaz = sayi(q.value(6));
        s.gecisdurum = sayi(q.value(7));
        s.durummesaj = sayi(q.value(8));
        s.girisCikis = sayi(q.value(9));
        s.gecisTip = sayi(q.value(10));
        // Every row read here gets a fingerprint; kaydet uses that to count it into the block
        // summaries.
        s.imza = q.value(11).toULongLong();
        satirlar->append(std::move(s));
    }
    return true;
}

bool HareketModeli::kovalariOku(Kovalar *kovalar)
{
    QSqlQuery q;
    // One result row per block, e.g. ids 0 to 255 are block 0 and 256 to 511 block 1, with the
    // block's row count and fingerprint XOR.
    const QString sql = QStringLiteral("select id >> %1 as kova, count(*), bit_xor(%2) "
                                       "from hareketler group by kova")
                            .arg(kKovaBiti)
                            .arg(kImza);
    if (!m_datalar.baglanti.exec(q, sql))
        return hata(m_datalar.baglanti.lastError().text());
    while (q.next())
        kovalar->insert(q.value(0).toLongLong(),
                        {q.value(1).toLongLong(), q.value(2).toULongLong()});
    return true;
}

bool HareketModeli::kovalariEsitle(const Kovalar &sunucu)
{
    QSet<qint64> farkli;
    // A block differs when its summaries disagree (value() gives a zero summary for a block not
    // held locally) or when it exists only locally.
    for (auto it = sunucu.cbegin(); it != sunucu.cend(); ++it) {
        if (m_kovalar.value(it.key()) != it.value())
            farkli.insert(it.key());
    }
    for (auto it = m_kovalar.cbegin(); it != m_kovalar.cend(); ++it) {
        if (!sunucu.contains(it.key()))
            farkli.insert(it.key());
    }
    // A pushed row not read back may be gone from the table; its block is checked too.
    if (m_imzasiz > 0) {
        for (const Satir &s : std::as_const(m_satirlar)) {
            if (!s.imza)
                farkli.insert(s.id >> kKovaBiti);
        }
    }

    // Counts the server's rows in differing blocks; above 2048 one full reload replaces the block
    // reads.
    qint64 okunacak = 0;
    for (qint64 kova : std::as_const(farkli))
        okunacak += sunucu.value(kova).adet;
    if (okunacak > kTamOkumaSiniri)
        return yenidenYukle();

    QSet<qint64> gidenler;
    // Every local row in a differing block starts as gone; each one the server still returns is
    // taken off below.
    for (auto it = m_anahtarlar.cbegin(); it != m_anahtarlar.cend(); ++it) {
        if (farkli.contains(it.key() >> kKovaBiti))
            gidenler.insert(it.key());
    }
    QList<Satir> degisenler;
    for (qint64 kova : std::as_const(farkli)) {
        // A block absent on the server has nothing to read; its local rows stay in gidenler and
        // are removed.
        if (!sunucu.contains(kova))
            continue;
        QList<Satir> satirlar;
        if (!oku(QStringLiteral("where id >= ? and id < ?"),
                 {kova << kKovaBiti, (kova + 1) << kKovaBiti}, &satirlar))
            return false;
        for (Satir &s : satirlar) {
            gidenler.remove(s.id);
            const auto yerel = m_anahtarlar.constFind(s.id);
            // Only new rows and rows whose fingerprint differs are merged; a pushed row has no
            // local fingerprint, so its read-back copy always replaces it.
            if (yerel == m_anahtarlar.cend() || yerel->imza != s.imza)
                degisenler << std::move(s);
        }
    }
    kaldir(gidenler);
    birlestir(degisenler);
    // The rows now are the server's: ids above its largest are new, whatever went before
    // (an emptied table numbers from 1 again).
    m_okunanEnBuyukId = 0;
    for (const Satir &s : std::as_const(m_satirlar)) {
        if (s.imza)
            m_okunanEnBuyukId = std::max(m_okunanEnBuyukId, s.id);
    }
    return true;
}

void HareketModeli::kaldir(const QSet<qint64> &ids)
{
    // Up to 200 ids are removed one by one with row signals; more cost one model reset with the
    // remaining rows.
    if (ids.size() <= kTopluSinir) {
        for (qint64 id : ids)
            cikar(konum(id));
        return;
    }
    QList<Satir> kalanlar;
    kalanlar.reserve(m_satirlar.size());
    for (const Satir &s : std::as_const(m_satirlar)) {
        if (!ids.contains(s.id))
            kalanlar << s;
    }
    hepsiniKoy(std::move(kalanlar));
}

bool HareketModeli::satiriYenidenOku(qint64 id)
{
    QList<Satir> satirlar;
    if (!oku(QStringLiteral("where id=?"), {id}, &satirlar))
        return false;
    // An empty read means the row was deleted on the server, so it is dropped here; merging the
    // empty list then does nothing.
    if (satirlar.isEmpty()) {
        const int row = konum(id);
        if (row >= 0)
            cikar(row);
    }
    birlestir(satirlar);
    return true;
}

HareketModeli::Satir HareketModeli::satir(const Hareket &h)
{
    // imza stays empty: the row was not read from the server.
    Satir s;
    s.id = h.id;
    s.kartno = h.kartno;
    s.isim = h.isim;
    s.tarih = h.tarih;
    s.saat = h.saat;
    s.kapiId = h.kapiId;
    s.cihaz = h.cihaz;
    s.gecisdurum = h.gecisdurum;
    s.durummesaj = h.durummesaj;
    s.girisCikis = h.girisCikis;
    s.gecisTip = h.gecisTip;
    return s;
}

void HareketModeli::birlestir(const QList<Satir> &satirlar)
{
    // Over 200 rows, the list is rebuilt with the incoming copy replacing any row of the same id,
    // and one reset sorts it.
    if (satirlar.size() > kTopluSinir) {
        QHash<qint64, const Satir *> yeni;
        for (const Satir &s : satirlar)
            yeni.insert(s.id, &s);
        QList<Satir> hepsi;
        hepsi.reserve(m_satirlar.size() + satirlar.size());
        for (const Satir &s : std::as_const(m_satirlar)) {
            if (!yeni.contains(s.id))
                hepsi << s;
        }
        hepsi << satirlar;
        hepsiniKoy(std::move(hepsi));
        return;
    }
    for (const Satir &s : satirlar) {
        const int row = konum(s.id);
        if (row < 0) {
            ekle(s);
            continue;
        }
        Satir &eski = m_satirlar[row];
        // Same date and time keeps the row's place, so it is overwritten and only dataChanged is
        // sent; otherwise it is removed and inserted at its new place. unut before and kaydet
        // after keep the index and blocks right.
        if (eski.tarih == s.tarih && eski.saat == s.saat) {
            unut(eski);
            eski = s;
            kaydet(s);
            Q_EMIT dataChanged(index(row, 0), index(row, SutunSayisi - 1));
        } else {
            cikar(row);
            ekle(s);
        }
    }
}

void HareketModeli::kaydet(const Satir &s)
{
    m_anahtarlar.insert(s.id, {s.tarih, s.saat, s.imza});
    // Rows without a fingerprint are only counted, so the block summaries describe only what the
    // server was seen to hold.
    if (!s.imza) {
        ++m_imzasiz;
        return;
    }
    Ozet &kova = m_kovalar[s.id >> kKovaBiti];
    ++kova.adet;
    kova.imza ^= *s.imza;
    m_okunanEnBuyukId = std::max(m_okunanEnBuyukId, s.id);
}

void HareketModeli::unut(const Satir &s)
{
    m_anahtarlar.remove(s.id);
    if (!s.imza) {
        --m_imzasiz;
        return;
    }
    const auto kova = m_kovalar.find(s.id >> kKovaBiti);
    // An emptied block is erased instead of kept at count 0, because the server's summary has no
    // entry for an empty block and the maps must compare equal.
    if (--kova->adet == 0)
        m_kovalar.erase(kova);
    else
        kova->imza ^= *s.imza;
}

void HareketModeli::ekle(const Satir &s)
{
    // lower_bound with the same ordering finds the place that keeps m_satirlar sorted.
    const auto it = std::lower_bound(m_satirlar.cbegin(), m_satirlar.cend(), s,
                                     [](const Satir &a, const Satir &b) {
                                         return once(a.tarih, a.saat, a.id, b.tarih, b.saat, b.id);
                                     });
    const int row = int(it - m_satirlar.cbegin());
    beginInsertRows({}, row, row);
    m_satirlar.insert(row, s);
    kaydet(s);
    endInsertRows();
}

void HareketModeli::cikar(int row)
{
    if (row < 0)
        return;
    // unut reads the row, so it runs before removeAt.
    beginRemoveRows({}, row, row);
    unut(m_satirlar.at(row));
    m_satirlar.removeAt(row);
    endRemoveRows();
}

void HareketModeli::hepsiniKoy(QList<Satir> satirlar)
{
    std::sort(satirlar.begin(), satirlar.end(), [](const Satir &a, const Satir &b) {
        return once(a.tarih, a.saat, a.id, b.tarih, b.saat, b.id);
    });
    // All derived state is rebuilt from the new rows between the reset signals.
    beginResetModel();
    m_satirlar = std::move(satirlar);
    m_anahtarlar.clear();
    m_anahtarlar.reserve(m_satirlar.size());
    m_kovalar.clear();
    m_imzasiz = 0;
    m_okunanEnBuyukId = 0;
    for (const Satir &s : std::as_const(m_satirlar))
        kaydet(s);
    endResetModel();
}

int HareketModeli::konum(qint64 id) const
{
    // The index supplies the row's date and time, so a binary search finds it; -1 when the id is
    // not held.
    const auto anahtar = m_anahtarlar.constFind(id);
    if (anahtar == m_anahtarlar.cend())
        return -1;
    const auto it = std::lower_bound(
        m_satirlar.cbegin(), m_satirlar.cend(), id, [&](const Satir &a, qint64 aranan) {
            return once(a.tarih, a.saat, a.id, anahtar->tarih, anahtar->saat, aranan);
        });
    return it != m_satirlar.cend() && it->id == id ? int(it - m_satirlar.cbegin()) : -1;
}

bool HareketModeli::uyuyor(const Kovalar &sunucu) const
{
    // Any pushed row not yet read back makes the states differ even when the block summaries
    // agree.
    return m_imzasiz == 0 && sunucu == m_kovalar;
}

void HareketModeli::adlariTazele()
{
    KapiCihazAdlari adlar;
    // Nothing changes or is emitted when reading fails or the names are the same.
    if (!adlar.oku(m_datalar.baglanti) || adlar == m_adlar)
        return;
    m_adlar = std::move(adlar);
    // Only the Door and Device columns use the names, so only that range is repainted.
    if (!m_satirlar.isEmpty())
        Q_EMIT dataChanged(index(0, Door), index(int(m_satirlar.size()) - 1, Device));
}

bool HareketModeli::hata(const QString &message)
{
    // Returns false so callers can end with return hata(...).
    Q_EMIT hataOlustu(message);
    return false;
}
