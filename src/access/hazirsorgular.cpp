#include "hazirsorgular.h"

#include "database.h"

#include <QSqlDriver>

namespace {

// The client library's connection object: a new one after every reopen.
const void *surucuBaglantisi(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    return handle.isValid() ? *static_cast<void *const *>(handle.constData()) : nullptr;
}

} // namespace

HazirSorgular::HazirSorgular(Database &db, QObject *parent) : QObject(parent), m_db(db)
{
    connect(&m_db, &Database::reconnected, this, [this] { m_sorgular.clear(); });
}

QSqlQuery *HazirSorgular::calistir(const QString &sql, const QVariantList &values)
{
    if (!m_db.ensureOpen()) {
        if (!m_db.lastError().isValid())
            m_db.check(QSqlError(QStringLiteral("not connected"), QString(),
                                 QSqlError::ConnectionError));
        return nullptr;
    }
    const QSqlDatabase db = m_db.handle();
    if (const void *handle = surucuBaglantisi(db); handle != m_handle) {
        m_sorgular.clear();
        m_handle = handle;
    }
    auto it = m_sorgular.find(sql);
    if (it == m_sorgular.end()) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(sql)) {
            m_db.check(query.lastError());
            return nullptr;
        }
        it = m_sorgular.emplace(sql, query).first;
    }
    QSqlQuery &query = it->second;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        m_db.check(error);
        // Prepare a failed statement afresh next time. On a lost session the statements
        // wait for the reopen, which releases them all without talking to a dead server.
        if (!Database::isConnectionLost(error))
            m_sorgular.erase(it);
        return nullptr;
    }
    return &query;
}
