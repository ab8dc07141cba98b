/*
 * Sits over a Dataset without reordering it and, for the source columns named in its KolonTanimi
 * list, rewrites what the view sees: captions, check states, list and door-group names, icons,
 * alignment and edit flags. setSourceModel maps each description's field name to its dataset
 * column in m_tanimlar, and every other method goes through tanim, so no column is described until
 * a Dataset source is set. Door-group names are read live from the door-groups dataset, and that
 * dataset's resets and data changes re-emit dataChanged over the Kapi columns so that the grid
 * repaints them.
 */
#include "kolonmodeli.h"

#include "dataset.h"
#include "simgeler.h"

#include <QDateTime>

KolonModeli::KolonModeli(QList<KolonTanimi> kolonlar, Dataset *kapiGruplari, QObject *parent)
    : QIdentityProxyModel(parent), m_kolonlar(std::move(kolonlar)), m_kapiGruplari(kapiGruplari)
{
    // Because m_kapiGruplari is a QPointer, it becomes null if the door-groups dataset is
    // destroyed, and secenekler checks for that.
    if (m_kapiGruplari) {
        // Names renamed in the door-groups window show at once in the device grid.
        connect(m_kapiGruplari, &QAbstractItemModel::modelReset, this,
                &KolonModeli::kapiAdlariDegisti);
        connect(m_kapiGruplari, &QAbstractItemModel::dataChanged, this,
                &KolonModeli::kapiAdlariDegisti);
    }
}

void KolonModeli::setSourceModel(QAbstractItemModel *kaynak)
{
    QIdentityProxyModel::setSourceModel(kaynak);
    // Old mappings are dropped first, so a null or non-Dataset source leaves every column
    // undescribed.
    m_tanimlar.clear();
    auto *veri = qobject_cast<Dataset *>(kaynak);
    for (int i = 0; veri && i < m_kolonlar.size(); ++i) {
        const int kolon = veri->col(m_kolonlar[i].alan);
        // Fields the dataset lacks are skipped; when two descriptions name the same field, the
        // later one overwrites the earlier in the hash.
        if (kolon >= 0)
            m_tanimlar.insert(kolon, i);
    }
}

const KolonTanimi *KolonModeli::tanim(int kolon) const
{
    const auto it = m_tanimlar.constFind(kolon);
    return it == m_tanimlar.constEnd() ? nullptr : &m_kolonlar[*it];
}

QList<int> KolonModeli::gosterilenKolonlar() const
{
    QList<int> kolonlar;
    // The list follows the order of the descriptions, not the dataset's column order, and leaves
    // out fields that have no column.
    for (const KolonTanimi &t : m_kolonlar) {
        const int k = kolon(t.alan);
        if (k >= 0)
            kolonlar << k;
    }
    return kolonlar;
}

int KolonModeli::kolon(const QString &alan) const
{
    // A linear search over the mapped columns; a field with no mapped column gives -1.
    for (auto it = m_tanimlar.constBegin(); it != m_tanimlar.constEnd(); ++it) {
        if (m_kolonlar[it.value()].alan == alan)
            return it.key();
    }
    return -1;
}

QList<QPair<QString, int>> KolonModeli::secenekler(int kolon) const
{
    const KolonTanimi *t = tanim(kolon);
    if (!t)
        return {};
    // Every kind except Kapi returns the description's fixed pairs; only Kapi reads the
    // door-groups dataset.
    if (t->tur != KolonTanimi::Tur::Kapi)
        return t->secenekler;
    QList<QPair<QString, int>> kapilar;
    if (m_kapiGruplari) {
        const int id = m_kapiGruplari->col(QStringLiteral("id"));
        const int ad = m_kapiGruplari->col(QStringLiteral("kapi_adi"));
        // Builds one pair per door-group row, name then id, in row order; without a door-groups
        // dataset the list is empty.
        for (int satir = 0; satir < m_kapiGruplari->rowCount(); ++satir) {
            kapilar.append({m_kapiGruplari->index(satir, ad).data().toString(),
                            m_kapiGruplari->index(satir, id).data().toInt()});
        }
    }
    return kapilar;
}

QString KolonModeli::kapiAdi(const QVariant &id) const
{
    bool sayi = false;
    const int aranan = id.toInt(&sayi);
    // A null or non-numeric id shows as an empty name.
    if (!sayi)
        return {};
    // Searches the column of field kapi_grubu; if that column is absent, secenekler(-1) returns
    // nothing and the name stays empty.
    for (const auto &[ad, kapi] : secenekler(kolon(QStringLiteral("kapi_grubu")))) {
        if (kapi == aranan)
            return ad;
    }
    return {};
}

void KolonModeli::kapiAdlariDegisti()
{
    for (auto it = m_tanimlar.constBegin(); it != m_tanimlar.constEnd(); ++it) {
        // Emits only when rows exist, since index(rowCount() - 1, ...) would be invalid on an
        // empty model.
        if (m_kolonlar[it.value()].tur == KolonTanimi::Tur::Kapi && rowCount() > 0)
            Q_EMIT dataChanged(index(0, it.key()), index(rowCount() - 1, it.key()));
    }
}

QVariant KolonModeli::data(const QModelIndex &index, int role) const
{
    const KolonTanimi *t = tanim(index.column());
    if (!t)
        return QIdentityProxyModel::data(index, role);
    using Tur = KolonTanimi::Tur;
    // Every role below is derived from the raw EditRole value of the source.
    const QVariant deger = QIdentityProxyModel::data(index, Qt::EditRole);
    switch (role) {
    case Qt::DisplayRole:
        switch (t->tur) {
        // Flags show no text; their state comes through CheckStateRole.
        case Tur::Onay: return {};
        case Tur::Liste:
        case Tur::Durum: return t->secenekMetni(deger);
        case Tur::Kapi: return kapiAdi(deger);
        case Tur::Tarih: return deger.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case Tur::Saat: return saatDakika(deger);
        default: return deger;
        }
    case Qt::CheckStateRole:
        if (t->tur == Tur::Onay)
            return deger.toInt() == 1 ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        // A value of 1 gets the connected lamp and 2 the not-connected lamp; any other value has
        // no icon.
        if (t->tur == Tur::Durum && (deger.toInt() == 1 || deger.toInt() == 2))
            return Simgeler::baglantiDurumu(deger.toInt() == 1);
        return {};
    case Qt::TextAlignmentRole:
        if (t->tur == Tur::Sayi)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (t->tur == Tur::Onay)
            return QVariant::fromValue(Qt::AlignCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

bool KolonModeli::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const KolonTanimi *t = tanim(index.column());
    // A check-box toggle is written as 1 or 0 into the source's EditRole, which is what data reads
    // back for CheckStateRole.
    if (t && t->tur == KolonTanimi::Tur::Onay && role == Qt::CheckStateRole) {
        const int isaretli = value.value<Qt::CheckState>() == Qt::Checked ? 1 : 0;
        return QIdentityProxyModel::setData(index, isaretli, Qt::EditRole);
    }
    return QIdentityProxyModel::setData(index, value, role);
}

Qt::ItemFlags KolonModeli::flags(const QModelIndex &index) const
{
    Qt::ItemFlags bayraklar = QIdentityProxyModel::flags(index);
    const KolonTanimi *t = tanim(index.column());
    // Undescribed, read-only and status columns cannot be edited; flag columns also lose
    // ItemIsEditable but become checkable, so only the delegate's toggle changes them.
    if (!t || t->saltOkunur || t->tur == KolonTanimi::Tur::Durum)
        return bayraklar & ~Qt::ItemIsEditable;
    if (t->tur == KolonTanimi::Tur::Onay)
        return (bayraklar & ~Qt::ItemIsEditable) | Qt::ItemIsUserCheckable;
    return bayraklar;
}

QVariant KolonModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        // Described columns show their own caption; all others keep the source header.
        if (const KolonTanimi *t = tanim(section))
            return t->baslik;
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}
