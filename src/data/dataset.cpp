#include "dataset.h"

Dataset::Dataset(const QString &table, QString orderBy, const QSqlDatabase &db, QObject *parent)
    : QSqlTableModel(parent, db), m_orderBy(std::move(orderBy))
{
    setObjectName(table);
    setEditStrategy(QSqlTableModel::OnManualSubmit);
}

QString Dataset::orderByClause() const
{
    return m_orderBy.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + m_orderBy;
}
