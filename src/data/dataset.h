#pragma once

#include <QSqlRecord>
#include <QSqlTableModel>

// A table with the order its screens expect, shared by the data module or made by a window,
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

Q_SIGNALS:
    // Around each posted change, so that the rules of a table hold whichever screen
    // or link edits its rows. `values` is the row as posted (with the server's id
    // after an insert).
    void rowInserted(const QSqlRecord &values);
    void rowUpdated(const QSqlRecord &values);
    void rowAboutToBeDeleted(const QSqlRecord &values);
    void rowDeleted(const QSqlRecord &values);

protected:
    QString orderByClause() const override;
    bool insertRowIntoTable(const QSqlRecord &values) override;
    bool updateRowInTable(int row, const QSqlRecord &values) override;
    bool deleteRowFromTable(int row) override;

private:
    QString m_orderBy;
};
