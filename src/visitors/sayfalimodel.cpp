/*
 * A read-only table model that pages through a query. sorgula stores the SQL and bound values,
 * yenile rereads from the first page, and fetchMore appends the next page when a view asks.
 * sayfaOku appends a limit of kSayfa + 1 at an offset equal to the rows already loaded, and the
 * extra row sets m_sonu, which canFetchMore reports. The field names of a query's first result are
 * captured once into m_alanlar, along with each column's field position in m_alanSirasi. deger and
 * bul look fields up by name, and metin looks them up by column.
 */
#include "sayfalimodel.h"

#include "database.h"

#include <QSqlQuery>
#include <QSqlRecord>

SayfaliModel::SayfaliModel(Database &db, QList<Kolon> kolonlar, QObject *parent)
    : QAbstractTableModel(parent), m_db(db), m_kolonlar(std::move(kolonlar))
{
}

bool SayfaliModel::sorgula(const QString &sql, const QVariantList &degerler)
{
    m_sql = sql;
    m_degerler = degerler;
    // Emptying the field list makes the next page read take field names from the new query's
    // result.
    m_alanlar.clear();
    return yenile();
}

bool SayfaliModel::yenile()
{
    beginResetModel();
    m_satirlar.clear();
    // Set before reading, so a failed or missing query leaves no further pages on offer.
    m_sonu = true;
    // Reads straight into the cleared list, so the offset below comes out as 0.
    const bool ok = !m_sql.isEmpty() && sayfaOku(m_satirlar);
    endResetModel();
    return ok;
}

bool SayfaliModel::sayfaOku(QVector<QVariantList> &satirlar)
{
    // The offset is the number of rows already read, a number of our own.
    const QString sayfa = QStringLiteral(" limit %1 offset %2").arg(kSayfa + 1).arg(m_satirlar.size());
    QSqlQuery q;
    if (!m_db.exec(q, m_sql + sayfa, m_degerler)) {
        m_hata = m_db.lastError();
        // A failed later page stops further fetching; rows already loaded stay.
        m_sonu = true;
        return false;
    }
    m_hata = QSqlError();
    const QSqlRecord kayit = q.record();
    // Later pages reuse the names; a column whose field is not in the result gets position -1 and
    // shows nothing.
    if (m_alanlar.isEmpty()) {
        for (int i = 0; i < kayit.count(); ++i)
            m_alanlar << kayit.fieldName(i);
        m_alanSirasi.clear();
        for (const Kolon &k : m_kolonlar)
            m_alanSirasi << m_alanlar.indexOf(k.alan);
    }
    // One row more than a page tells whether another page follows.
    int okunan = 0;
    while (q.next()) {
        // The extra row is counted but not stored; the next page reads it again as its first row.
        if (++okunan > kSayfa)
            break;
        QVariantList satir;
        satir.reserve(kayit.count());
        for (int i = 0; i < kayit.count(); ++i)
            satir << q.value(i);
        satirlar << satir;
    }
    // Exactly 200 rows give 200 and no further request; 201 give 201 and leave another page to
    // fetch.
    m_sonu = okunan <= kSayfa;
    return true;
}

QVariant SayfaliModel::deger(int satir, const QString &alan) const
{
    // Field names are matched exactly as the result reports them.
    const int i = m_alanlar.indexOf(alan);
    if (satir < 0 || satir >= m_satirlar.size() || i < 0)
        return {};
    return m_satirlar[satir].value(i);
}

int SayfaliModel::bul(const QString &alan, const QVariant &aranan) const
{
    const int i = m_alanlar.indexOf(alan);
    if (i < 0)
        return -1;
    // Only loaded pages are searched, so a row beyond them is reported as missing.
    for (int satir = 0; satir < m_satirlar.size(); ++satir) {
        if (m_satirlar[satir].value(i) == aranan)
            return satir;
    }
    return -1;
}

int SayfaliModel::kolon(const QString &alan) const
{
    // The position in the column list, not in the result's fields.
    for (int i = 0; i < m_kolonlar.size(); ++i) {
        if (m_kolonlar[i].alan == alan)
            return i;
    }
    return -1;
}

int SayfaliModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

int SayfaliModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_kolonlar.size());
}

QVariant SayfaliModel::metin(int satir, int kolon) const
{
    // Columns past the list map to -1; the row is not checked here, as data checks it first.
    const int i = m_alanSirasi.value(kolon, -1);
    return i < 0 ? QVariant() : m_satirlar[satir].value(i);
}

QVariant SayfaliModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_satirlar.size() || role != Qt::DisplayRole)
        return {};
    return metin(index.row(), index.column());
}

QVariant SayfaliModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_kolonlar.size())
        return m_kolonlar[section].baslik;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool SayfaliModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_sonu;
}

void SayfaliModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    QVector<QVariantList> yeni;
    // An empty page inserts nothing; m_sonu already stops further fetching.
    if (!sayfaOku(yeni) || yeni.isEmpty())
        return;
    // Example: with 200 rows loaded and 150 new ones, rows 200 to 349 are announced.
    beginInsertRows(QModelIndex(), int(m_satirlar.size()), int(m_satirlar.size() + yeni.size()) - 1);
    m_satirlar += yeni;
    endInsertRows();
}
