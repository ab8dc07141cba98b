#pragma once

#include <QSqlTableModel>

// One shared dataset of the data module: a table with the order its screens expect,
// edited through the model and posted with submitAll().
class Dataset : public QSqlTableModel
{
    Q_OBJECT
public:
    Dataset(const QString &table, QString orderBy, const QSqlDatabase &db,
            QObject *parent = nullptr);

    // Narrows the rows, e.g. the personnel scope of the logged-in user.
    void setWhere(const QString &where) { setFilter(where); }
    QString orderBy() const { return m_orderBy; }
    // Index of a named column; -1 when the table has no such column.
    int col(const QString &name) const { return fieldIndex(name); }

protected:
    QString orderByClause() const override;

private:
    QString m_orderBy;
};
