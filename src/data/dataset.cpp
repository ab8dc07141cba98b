#include "dataset.h"

#include <QSqlQuery>

Dataset::Dataset(const QString &table, QString orderBy, const QSqlDatabase &db, QObject *parent)
    : QSqlTableModel(parent, db), m_orderBy(std::move(orderBy))
{
    setObjectName(table);
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    // A window's model is ready to select as soon as it is made; the table's columns can
    // only be read over an open connection.
    if (db.isOpen())
        setTable(table);
}

QString Dataset::orderByClause() const
{
    return m_orderBy.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + m_orderBy;
}

bool Dataset::insertRowIntoTable(const QSqlRecord &values)
{
    // Fields a new row leaves empty take the column defaults (a device is active, a
    // visit is open), not NULL.
    QSqlRecord posted = values;
    for (int i = 0; i < posted.count(); ++i) {
        if (posted.isNull(i))
            posted.setGenerated(i, false);
    }
    if (!QSqlTableModel::insertRowIntoTable(posted))
        return false;
    const int idField = posted.indexOf(QStringLiteral("id"));
    if (idField >= 0 && (posted.isNull(idField) || posted.value(idField).toString().isEmpty()
                         || posted.value(idField).toLongLong() == 0)) {
        // The model's own insert statement is not reachable; the id the server gave
        // belongs to this connection's last insert.
        QSqlQuery last(database());
        if (last.exec(QStringLiteral("select last_insert_id()")) && last.next()) {
            posted.setValue(idField, last.value(0));
            posted.setGenerated(idField, true);
        }
    }
    Q_EMIT rowInserted(posted);
    return true;
}

bool Dataset::updateRowInTable(int row, const QSqlRecord &values)
{
    if (!QSqlTableModel::updateRowInTable(row, values))
        return false;
    Q_EMIT rowUpdated(values);
    return true;
}

bool Dataset::deleteRowFromTable(int row)
{
    const QSqlRecord values = record(row);
    Q_EMIT rowAboutToBeDeleted(values);
    if (!QSqlTableModel::deleteRowFromTable(row))
        return false;
    Q_EMIT rowDeleted(values);
    return true;
}
