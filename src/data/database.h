#pragma once

#include "ayarlar.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

// The station's one connection to its MySQL server (`baglanti`). Every statement runs
// through it with its values bound; a lost connection is noticed on the failing
// statement and reopened, with the same session settings, by the next statement.
class Database : public QObject
{
    Q_OBJECT
public:
    // Without a name each instance gets its own ("baglanti", "baglanti-2", ...), so two
    // stations in one process (tests, a tool) do not close each other's connection.
    explicit Database(QString connectionName = {}, QObject *parent = nullptr);
    ~Database() override;

    bool open(const BaglantiAyarlari &ayarlar);
    void close();
    bool isOpen() const;
    // Reopens a connection that was lost; true when it is usable.
    bool ensureOpen();

    QSqlDatabase handle() const;
    const QString &connectionName() const { return m_name; }

    // Runs one statement with the values bound to its placeholders, in order.
    // On failure returns false and leaves the error in lastError().
    bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values = {});
    // For statements whose rows are not needed (the script runners `isci`, `ziyaret`).
    bool run(const QString &sql, const QVariantList &values = {});
    // First column of the first row, or an invalid value when there is none or it failed.
    QVariant scalar(const QString &sql, const QVariantList &values = {}, bool *ok = nullptr);

    // Checks a query that the caller ran itself (a model's select, a prepared statement).
    bool check(const QSqlError &error);

    QSqlError lastError() const { return m_lastError; }
    static bool isConnectionLost(const QSqlError &error);

Q_SIGNALS:
    void connectionLost(const QSqlError &error);
    void reconnected();

private:
    bool openHandle();

    QString m_name;
    BaglantiAyarlari m_ayarlar;
    bool m_lost = false;
    QSqlError m_lastError;
};
