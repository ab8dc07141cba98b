/*
 * Wraps one named Qt SQL connection to a MySQL server. open stores the settings and opens the
 * handle. Each later statement goes through exec, which calls ensureOpen to reopen a handle that
 * is closed or marked lost, then runs the statement plain or prepared. A failure passes through
 * check, which records the error; the first error that looks like a lost connection sets m_lost
 * and emits connectionLost. A successful reopen clears m_lost and emits reconnected.
 */
#include "database.h"

#include <QAtomicInt>
#include <QSqlDriver>

namespace {

// The program's inserts pass "" for the auto-increment id and for other integer columns;
// that needs a session without strict mode. The connection is set up again after
// every reopen, since a new session starts with the server's defaults.
const char *const kSessionSetup[] = {
    "SET NAMES utf8mb4",
    "SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION'",
};

} // namespace

Database::Database(QString connectionName, QObject *parent)
    : QObject(parent), m_name(std::move(connectionName))
{
    // The counter is shared by all instances and counts only unnamed ones, so the third unnamed
    // instance gets "baglanti-3" whatever named ones exist.
    static QAtomicInt instances;
    if (m_name.isEmpty()) {
        const int n = instances.fetchAndAddRelaxed(1) + 1;
        m_name = n == 1 ? QStringLiteral("baglanti") : QStringLiteral("baglanti-%1").arg(n);
    }
}

Database::~Database()
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Database::handle() const
{
    // Looks the connection up without opening it.
    return QSqlDatabase::database(m_name, false);
}

bool Database::open(const BaglantiAyarlari &ayarlar)
{
    m_ayarlar = ayarlar;
    // Closed first so that the new settings are used by the open that follows.
    close();
    return openHandle();
}

bool Database::openHandle()
{
    // A registered connection is reused under the same name; host, user and options are set again
    // on each open.
    QSqlDatabase db = QSqlDatabase::contains(m_name)
                          ? QSqlDatabase::database(m_name, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
    db.setHostName(m_ayarlar.server);
    db.setPort(m_ayarlar.port);
    db.setUserName(m_ayarlar.user);
    db.setPassword(m_ayarlar.password);
    db.setDatabaseName(m_ayarlar.database);
    // Never the client's own reconnect: it would come back in a strict session.
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=3;MYSQL_OPT_READ_TIMEOUT=30;"
                                        "MYSQL_OPT_WRITE_TIMEOUT=30"));
    if (!db.open()) {
        m_lastError = db.lastError();
        return false;
    }
    // Each session statement must succeed; otherwise the handle is closed and the open fails with
    // that statement's error.
    for (const char *statement : kSessionSetup) {
        QSqlQuery q(db);
        if (!q.exec(QString::fromLatin1(statement))) {
            m_lastError = q.lastError();
            db.close();
            return false;
        }
    }
    m_lost = false;
    return true;
}

void Database::close()
{
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
}

bool Database::isOpen() const
{
    // m_lost makes the connection count as closed even while Qt still reports it open, so the next
    // statement reopens it.
    return !m_lost && handle().isOpen();
}

bool Database::ensureOpen()
{
    if (isOpen())
        return true;
    // With neither a server nor a database set there is nothing to reconnect to.
    if (m_ayarlar.server.isEmpty() && m_ayarlar.database.isEmpty())
        return false;
    close();
    if (!openHandle())
        return false;
    // Emitted only on a reopen here, not by open().
    Q_EMIT reconnected();
    return true;
}

bool Database::isConnectionLost(const QSqlError &error)
{
    // A connection-type error always counts as lost; any other error counts only with one of the
    // listed server codes.
    if (error.type() == QSqlError::ConnectionError)
        return true;
    static const QStringList lostCodes = {
        QStringLiteral("2002"), QStringLiteral("2003"), QStringLiteral("2006"),
        QStringLiteral("2013"), QStringLiteral("2055"), QStringLiteral("4031"),
    };
    return lostCodes.contains(error.nativeErrorCode());
}

bool Database::check(const QSqlError &error)
{
    if (!error.isValid())
        return true;
    m_lastError = error;
    // m_lost makes connectionLost fire once per loss; only a successful openHandle clears it.
    if (isConnectionLost(error) && !m_lost) {
        m_lost = true;
        Q_EMIT connectionLost(error);
    }
    return false;
}

bool Database::exec(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!ensureOpen()) {
        // The error of a failed reopen is kept; a generic connection error is supplied only when
        // none was recorded.
        if (!m_lastError.isValid())
            m_lastError = QSqlError(QStringLiteral("not connected"), QString(),
                                    QSqlError::ConnectionError);
        return false;
    }
    // The caller's query is replaced by one on this handle, so it holds the rows afterwards.
    query = QSqlQuery(handle());
    bool ok;
    // Without values the text runs as it is; with values it is prepared and each value is bound
    // positionally.
    if (values.isEmpty()) {
        ok = query.exec(sql);
    } else {
        ok = query.prepare(sql);
        if (ok) {
            for (const QVariant &v : values)
                query.addBindValue(v);
            ok = query.exec();
        }
    }
    if (!ok)
        return check(query.lastError());
    return true;
}

bool Database::run(const QString &sql, const QVariantList &values)
{
    QSqlQuery q;
    return exec(q, sql, values);
}

QVariant Database::scalar(const QString &sql, const QVariantList &values, bool *ok)
{
    QSqlQuery q;
    const bool done = exec(q, sql, values);
    if (ok)
        *ok = done;
    // *ok reports only whether the statement ran, so a query with no rows gives true and an
    // invalid value.
    if (done && q.next())
        return q.value(0);
    return {};
}
