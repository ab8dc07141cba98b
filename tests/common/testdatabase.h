#pragma once

#include "ayarlar.h"

#include <QString>
#include <QStringList>
#include <memory>

// A fresh database on the test server (ACCESS_TEST_DB_* from test.sh), created with
// the installation schema and dropped again when the object goes.
class TestDatabase
{
public:
    enum class Schema { Installation, Upgraded };

    // Fails the running test (and returns null) when the test server is not reachable.
    static std::unique_ptr<TestDatabase> create(Schema schema = Schema::Upgraded);
    ~TestDatabase();

    BaglantiAyarlari ayarlar() const;
    const QString &name() const { return m_name; }

    // Runs statements on the test database through a connection of its own.
    bool exec(const QString &sql);
    // Runs every statement of an SQL file (schema, demo site); "--" lines are comments.
    bool execFile(const QString &path);
    QVariant scalar(const QString &sql);
    QStringList column(const QString &sql);

    // Writes an access.ini into `dir` that points at this database; `extra` lines
    // ("[ayarlar]", "cihazmodel=1") follow the [login] section.
    QString writeIni(const QString &dir, const QStringList &extra = {}) const;

    static BaglantiAyarlari serverSettings();
    static QString schemaPath();
    static QString demoPath();

private:
    TestDatabase() = default;
    QString m_name;
    QString m_connection;
};
