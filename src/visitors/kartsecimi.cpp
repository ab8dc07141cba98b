/*
 * Holds the cards a visit can be given. yukle reads the free cards plus the visit's held card from
 * kartlar once, and filtrele then narrows that set in memory without querying again. m_kartlar
 * keeps the offered cards in kartno order, and m_gosterilen holds the positions of those the
 * search leaves, so each model row maps through m_gosterilen into m_kartlar. sunulur is the rule
 * both steps apply, and filtrele only sees what the last yukle read.
 */
#include "kartsecimi.h"

#include "database.h"

#include <QSqlQuery>

KartSecimi::KartSecimi(Database &db, QObject *parent) : QAbstractTableModel(parent), m_db(db) {}

bool KartSecimi::yukle(const QString &tutulanKart)
{
    // The reset spans the whole reload, so a failed query still leaves views on an empty,
    // consistent list.
    beginResetModel();
    m_tutulan = tutulanKart;
    m_kartlar.clear();
    m_gosterilen.clear();
    QSqlQuery q;
    // Only the candidates are read; which of them is offered is decided exactly (and
    // case-sensitively) below.
    const bool ok = m_db.exec(q,
                              QStringLiteral("select kartno, durum from kartlar "
                                             "where durum = 0 or kartno = ? order by kartno"),
                              {tutulanKart});
    // A failed read clears the previous error only on success; on failure hata() reports it and
    // the list stays empty.
    m_hata = ok ? QSqlError() : m_db.lastError();
    while (ok && q.next()) {
        const Kart kart{q.value(0).toString(), q.value(1).toInt()};
        // An empty search matches every number, so this keeps exactly the rows the query meant:
        // free cards, plus the held card only when one was named.
        if (sunulur(kart, m_tutulan, QString())) {
            // The position is taken before the append, so it is the index the card is about to
            // get.
            m_gosterilen << int(m_kartlar.size());
            m_kartlar << kart;
        }
    }
    endResetModel();
    return ok;
}

bool KartSecimi::sunulur(const Kart &kart, const QString &tutulanKart, const QString &arama)
{
    // Example: free A10, held A20 (durum 1) and free B5 with search "A" gives A10 and A20; with no
    // held card named, A20 is left out.
    return kart.kartno.startsWith(arama, Qt::CaseSensitive)
           && (kart.durum == 0 || (!tutulanKart.isEmpty() && kart.kartno == tutulanKart));
}

void KartSecimi::filtrele(const QString &arama)
{
    beginResetModel();
    m_gosterilen.clear();
    for (int i = 0; i < m_kartlar.size(); ++i) {
        if (sunulur(m_kartlar[i], m_tutulan, arama))
            m_gosterilen << i;
    }
    endResetModel();
}

QString KartSecimi::kartNo(int satir) const
{
    // Out-of-range rows give an empty number, which the selection dialog treats as no choice.
    return satir >= 0 && satir < m_gosterilen.size() ? m_kartlar[m_gosterilen[satir]].kartno
                                                     : QString();
}

int KartSecimi::satir(const QString &kartno) const
{
    // Searches only the listed cards, so a card hidden by the current search gives -1.
    for (int i = 0; i < m_gosterilen.size(); ++i) {
        if (m_kartlar[m_gosterilen[i]].kartno == kartno)
            return i;
    }
    return -1;
}

int KartSecimi::rowCount(const QModelIndex &parent) const
{
    // A flat table: nothing has children.
    return parent.isValid() ? 0 : int(m_gosterilen.size());
}

int KartSecimi::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant KartSecimi::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return kartNo(index.row());
}

QVariant KartSecimi::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 0)
        return QStringLiteral("Card Number");
    return QAbstractTableModel::headerData(section, orientation, role);
}
