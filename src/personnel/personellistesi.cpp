/*
 * Holds the persons a login may see as an in-memory table and filters them without another query.
 * PersonelListesi::yukle runs one select over personel_kartlari, copies each row into a Satir and
 * folds its search keys once with aramaAnahtari. PersonelFiltresi sits on top as a proxy model and
 * decides in filterAcceptsRow, row by row, whether its current mode lets a row through: none, a
 * prefix search or a SecimFiltresi. Rows are numbered differently in the list and in the filter,
 * so satir and siraBul translate through mapToSource and mapFromSource. The filter's mode and
 * search text live in the proxy, so a reloaded list is shown filtered the same way.
 */
#include "personellistesi.h"

#include "database.h"
#include "idlistesi.h"

namespace {

// Column names in the order of the Kolon enum; kolonAdi indexes this array by column number, so
// the two must stay aligned.
const char *const kKolonlar[] = {"id",     "kartno",    "adi",           "soyadi",
                                 "sirket_kod", "bolum_kod", "departman_kod", "hesap_kod"};

} // namespace

QString aramaAnahtari(const QString &metin)
{
    QString sonuc = metin;
    // Both the dotted capital İ and the dotless ı become a plain i before case folding, so "Işık",
    // "IŞIK" and "işik" all give the same key.
    sonuc.replace(QChar(0x0130), QLatin1Char('i')).replace(QChar(0x0131), QLatin1Char('i'));
    return sonuc.toCaseFolded();
}

PersonelListesi::PersonelListesi(QObject *parent) : QAbstractTableModel(parent) {}

QString PersonelListesi::kolonAdi(int kolon)
{
    // Any out-of-range column, KolonSayisi itself included, gives an empty string instead of
    // reading past the array.
    return kolon >= 0 && kolon < KolonSayisi ? QString::fromLatin1(kKolonlar[kolon]) : QString();
}

bool PersonelListesi::yukle(Database &db, const QString &kapsam)
{
    // The reset brackets the clear and the refill, so views and the filter never see rows that are
    // gone; endResetModel is also reached when the query fails, which leaves the list empty.
    beginResetModel();
    m_satirlar.clear();
    QSqlQuery q;
    // A blank kapsam adds no where clause, and any other kapsam is inserted as the condition as it
    // stands; ordering by kartno and then id keeps a stable order when card numbers repeat.
    const QString sql = QStringLiteral("select id, kartno, adi, soyadi, sirket_kod, bolum_kod, "
                                       "departman_kod, hesap_kod from personel_kartlari")
                        + (kapsam.trimmed().isEmpty() ? QString() : QStringLiteral(" where ") + kapsam)
                        + QStringLiteral(" order by kartno, id");
    const bool ok = db.exec(q, sql);
    if (ok) {
        // size() is -1 when the driver cannot report a row count, so only a positive count
        // reserves room.
        m_satirlar.reserve(q.size() > 0 ? q.size() : 0);
        while (q.next()) {
            Satir s;
            // Values are read by position, which works because the Kolon enum follows the order of
            // the select list.
            s.id = q.value(Id).toLongLong();
            s.kartno = q.value(Kartno).toString();
            s.adi = q.value(Adi).toString();
            s.soyadi = q.value(Soyadi).toString();
            s.sirket = q.value(SirketKod).toLongLong();
            s.bolum = q.value(BolumKod).toLongLong();
            s.departman = q.value(DepartmanKod).toLongLong();
            // hesap_kod stays a QVariant, so a NULL reaches the view as a null value, unlike the
            // other codes, where toLongLong turns NULL into 0.
            s.hesap = q.value(HesapKod);
            // The keys are folded here once, so each keystroke in the search box only compares
            // ready strings.
            s.kartAnahtari = aramaAnahtari(s.kartno);
            s.adAnahtari = aramaAnahtari(s.adi);
            s.soyadAnahtari = aramaAnahtari(s.soyadi);
            m_satirlar.append(std::move(s));
        }
    }
    endResetModel();
    return ok;
}

int PersonelListesi::satirBul(qint64 id) const
{
    // A linear scan that returns the first row with this id; its cost grows with the size of the
    // list.
    for (int i = 0; i < m_satirlar.size(); ++i) {
        if (m_satirlar.at(i).id == id)
            return i;
    }
    return -1;
}

int PersonelListesi::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

int PersonelListesi::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : KolonSayisi;
}

QVariant PersonelListesi::data(const QModelIndex &index, int role) const
{
    // EditRole gets the same values as DisplayRole; any other role, or an invalid index, gets an
    // empty QVariant.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const Satir &s = m_satirlar.at(index.row());
    switch (index.column()) {
    case Id: return s.id;
    case Kartno: return s.kartno;
    case Adi: return s.adi;
    case Soyadi: return s.soyadi;
    case SirketKod: return s.sirket;
    case BolumKod: return s.bolum;
    case DepartmanKod: return s.departman;
    case HesapKod: return s.hesap;
    default: return {};
    }
}

QVariant PersonelListesi::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and roles other than display go to the base class; Id has no caption of its
    // own and falls through to kolonAdi, showing "id".
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Kartno: return QStringLiteral("Card No");
    case Adi: return QStringLiteral("Name");
    case Soyadi: return QStringLiteral("Surname");
    case SirketKod: return QStringLiteral("Company");
    case BolumKod: return QStringLiteral("Part");
    case DepartmanKod: return QStringLiteral("Department");
    case HesapKod: return QStringLiteral("Group");
    default: return kolonAdi(section);
    }
}

QSet<qint64> SecimFiltresi::kodlar(const QString &listeMetni)
{
    QSet<qint64> sonuc;
    // "All" means no restriction and gives an empty set, which uyar treats as matching any code.
    if (listeMetni == QLatin1String("All"))
        return sonuc;
    const int adet = parcasayisi(listeMetni, QStringLiteral(","));
    for (int i = 0; i < adet; ++i) {
        bool sayi = false;
        const qint64 kod = parcaal(listeMetni, QStringLiteral(","), i).toLongLong(&sayi);
        // Parts that do not parse as an integer are skipped, not reported.
        if (sayi)
            sonuc.insert(kod);
    }
    return sonuc;
}

bool SecimFiltresi::uyar(const PersonelListesi::Satir &satir) const
{
    // The range applies only when both ends are set, and QString compares as text: with kartBas
    // "100" and kartSon "200" the card "1500" passes, while "25" does not, because it sorts after
    // "200".
    if (!kartBas.isEmpty() && !kartSon.isEmpty()
        && (satir.kartno < kartBas || satir.kartno > kartSon)) {
        return false;
    }
    // Each empty set lets every value through; a row must pass every restriction that is set.
    if (!departmanlar.isEmpty() && !departmanlar.contains(satir.departman))
        return false;
    if (!sirketler.isEmpty() && !sirketler.contains(satir.sirket))
        return false;
    return bolumler.isEmpty() || bolumler.contains(satir.bolum);
}

PersonelFiltresi::PersonelFiltresi(PersonelListesi &liste, QObject *parent)
    : QSortFilterProxyModel(parent), m_liste(liste)
{
    setSourceModel(&liste);
}

void PersonelFiltresi::uygula(Tur tur)
{
    // The mode is stored before invalidate, because invalidate calls filterAcceptsRow again for
    // every row, and that reads m_tur.
    m_tur = tur;
    // One layout change: a filter that hides rows here and there would otherwise tell
    // the view of every run of rows removed, thousands of times over a long list.
    invalidate();
}

void PersonelFiltresi::setArama(const QString &metin)
{
    // The search text is folded the same way as the list's keys; an empty text turns the filter
    // off instead of searching with an empty prefix.
    m_arama = aramaAnahtari(metin);
    uygula(metin.isEmpty() ? Tur::Yok : Tur::Arama);
}

void PersonelFiltresi::setSecim(const SecimFiltresi &secim)
{
    // A selection replaces any search as the mode, but m_arama is kept as it was.
    m_secim = secim;
    uygula(Tur::Secim);
}

void PersonelFiltresi::temizle()
{
    uygula(Tur::Yok);
}

QList<qint64> PersonelFiltresi::kimlikler() const
{
    QList<qint64> ids;
    ids.reserve(rowCount());
    // Goes through satir, so the ids come in the proxy's row order, not the list's.
    for (int i = 0; i < rowCount(); ++i)
        ids << satir(i).id;
    return ids;
}

const PersonelListesi::Satir &PersonelFiltresi::satir(int proxyRow) const
{
    // Only the row matters for the mapping, so column 0 is used.
    return m_liste.satir(mapToSource(index(proxyRow, 0)).row());
}

int PersonelFiltresi::siraBul(qint64 id) const
{
    const int kaynak = m_liste.satirBul(id);
    // A person the list holds but the filter hides maps to an invalid index, whose row is -1, so
    // both an absent and a hidden person give -1.
    return kaynak < 0 ? -1 : mapFromSource(m_liste.index(kaynak, 0)).row();
}

bool PersonelFiltresi::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const PersonelListesi::Satir &s = m_liste.satir(sourceRow);
    switch (m_tur) {
    case Tur::Yok: return true;
    case Tur::Arama:
        // The folded search must begin one of the three keys: "ay" finds kartno "AY12" and adi
        // "Ayşe", but not soyadi "Kaya".
        return s.kartAnahtari.startsWith(m_arama) || s.adAnahtari.startsWith(m_arama)
               || s.soyadAnahtari.startsWith(m_arama);
    case Tur::Secim: return m_secim.uyar(s);
    }
    // Reached by none of the three enum values; it only keeps the function returning a value.
    return true;
}
