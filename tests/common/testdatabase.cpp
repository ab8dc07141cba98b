/*
 * create() names the database from the process id and a random tag, creates it through a separate
 * connection with no database selected, and then registers the named connection used by every
 * later query. It loads the schema and, for Schema::Upgraded, runs veritabaniniGuncelle over a
 * further connection. The destructor drops the database and removes the connection.
 */
#include "testdatabase.h"

#include "database.h"
#include "sema.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTextStream>

namespace {

// The handle is returned even when opening fails, so callers must check isOpen().
QSqlDatabase connect(const QString &name, const QString &database)
{
    const BaglantiAyarlari s = TestDatabase::serverSettings();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    db.setHostName(s.server);
    db.setPort(s.port);
    db.setUserName(s.user);
    db.setPassword(s.password);
    db.setDatabaseName(database);
    db.open();
    return db;
}

} // namespace

BaglantiAyarlari TestDatabase::serverSettings()
{
    BaglantiAyarlari s;
    s.server = qEnvironmentVariable("ACCESS_TEST_DB_HOST", QStringLiteral("127.0.0.1"));
    s.port = qEnvironmentVariableIntValue("ACCESS_TEST_DB_PORT");
    // An unset or non-numeric variable reads as 0, which selects the default port.
    if (s.port == 0)
        s.port = 33069;
    s.user = qEnvironmentVariable("ACCESS_TEST_DB_USER", QStringLiteral("root"));
    s.password = qEnvironmentVariable("ACCESS_TEST_DB_PASSWORD", QStringLiteral("qzv"));
    return s;
}

QString TestDatabase::schemaPath()
{
    return QStringLiteral(ACCESS_SOURCE_DIR "/db/schema.sql");
}

QString TestDatabase::demoPath()
{
    return QStringLiteral(ACCESS_SOURCE_DIR "/db/demo.sql");
}

std::unique_ptr<TestDatabase> TestDatabase::create(Schema schema)
{
    std::unique_ptr<TestDatabase> t(new TestDatabase);
    const quint32 tag = QRandomGenerator::global()->generate();
    // Pid 4242 with tag 0x1a2b gives "t_4242_00001a2b".
    t->m_name = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(tag, 8, 16,
                                                                                      QLatin1Char('0'));
    t->m_connection = QStringLiteral("testdb_") + t->m_name;
    {
        QSqlDatabase admin = connect(t->m_connection + QStringLiteral("_admin"), QString());
        if (!admin.isOpen()) {
            // qFail only records the failure, so the return below is still needed.
            QTest::qFail(qPrintable(QStringLiteral("test MariaDB not reachable (run ./test.sh): ")
                                    + admin.lastError().text()),
                         __FILE__, __LINE__);
            return nullptr;
        }
        QSqlQuery q(admin);
        q.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(t->m_name));
    }
    QSqlDatabase::removeDatabase(t->m_connection + QStringLiteral("_admin"));
    // The connection stays registered under m_connection for exec, scalar and column, so the
    // returned handle can be dropped.
    connect(t->m_connection, t->m_name);

    if (!t->execFile(schemaPath()))
        return nullptr;
    if (schema == Schema::Upgraded) {
        Database db(t->m_connection + QStringLiteral("_upgrade"));
        db.open(t->ayarlar());
        veritabaniniGuncelle(db);
    }
    return t;
}

TestDatabase::~TestDatabase()
{
    {
        // false: the connection is looked up without being opened again.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        QSqlQuery q(db);
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_name));
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

BaglantiAyarlari TestDatabase::ayarlar() const
{
    BaglantiAyarlari s = serverSettings();
    s.database = m_name;
    return s;
}

bool TestDatabase::exec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(sql)) {
        qWarning().noquote() << "test database:" << q.lastError().text() << "in" << sql;
        return false;
    }
    return true;
}

bool TestDatabase::execFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "test database: cannot read" << path;
        return false;
    }
    QString text;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Whole-line "--" comments go before the split, so a ';' in them cannot cut a statement.
        if (!line.trimmed().startsWith(QLatin1String("--")))
            text += line + u'\n';
    }
    // Every ';' ends a statement, so the file may hold ';' only between statements.
    for (const QString &statement : text.split(u';')) {
        if (!statement.trimmed().isEmpty() && !exec(statement))
            return false;
    }
    return true;
}

QVariant TestDatabase::scalar(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Gives the first column of the first row, or a null QVariant when the query fails or returns
    // no rows.
    if (q.exec(sql) && q.next())
        return q.value(0);
    return {};
}

QStringList TestDatabase::column(const QString &sql)
{
    QStringList values;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // A failed query gives an empty list, the same as no rows.
    if (q.exec(sql)) {
        while (q.next())
            values << q.value(0).toString();
    }
    return values;
}

QString TestDatabase::writeIni(const QString &dir, const QStringList &extra) const
{
    const BaglantiAyarlari s = ayarlar();
    const QString path = dir + QStringLiteral("/access.ini");
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream out(&file);
    // The [login] section comes first, and the extra lines follow it in the order given.
    out << "[login]\nserver=" << s.server << "\nport=" << s.port << "\nuser=" << s.user
        << "\npassword=" << s.password << "\ndatabase=" << s.database << "\n";
    for (const QString &line : extra)
        out << line << "\n";
    return path;
}
