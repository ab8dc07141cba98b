#pragma once

#include <QObject>
#include <QSqlQuery>
#include <QVariantList>
#include <map>

class Database;

// The decision's statements, each prepared once on the station's connection and run
// again with new bound values. Preparing costs a round trip to the server per statement
// and a decision runs up to nine of them: preparing each time doubled the time of a
// decision in the benchmark. The prepared statements belong to one connection, so they
// are dropped whenever the connection is reopened.
class HazirSorgular : public QObject
{
    Q_OBJECT
public:
    explicit HazirSorgular(Database &db, QObject *parent = nullptr);

    // Runs `sql` with `values` bound to its placeholders, in order. The rows stay in the
    // returned query until the same statement runs again, so a caller reads them before
    // anything that may decide another read. Null on failure (the error is in the
    // connection's lastError()).
    QSqlQuery *calistir(const QString &sql, const QVariantList &values);

private:
    Database &m_db;
    // A map keeps each query where it is while others are added.
    std::map<QString, QSqlQuery> m_sorgular;
    const void *m_handle = nullptr;
};
