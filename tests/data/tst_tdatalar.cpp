/*
 * Tests the data module Tdatalar on a real database server set up through TestDatabase. Each test
 * creates a database in a chosen schema state, writes an access.ini that points at it, and calls
 * baglantikur. It then checks the tables directly through the TestDatabase handle, apart from the
 * connection under test. The data-driven failure test spoils the server settings or drops a table
 * before connecting. It checks that the connection ends closed with an error text.
 */
#include "accessini.h"
#include "tdatalar.h"
#include "testdatabase.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

// The data module against a real server: first user, schema upgrade, feed emptying,
// and the failures that must end in a refused connection rather than a half-open one.
class TestTdatalar : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // When the users table is empty, connecting adds one user made from the connection's own user
    // name and password, with program authority 1.
    void emptyUsersGetsTheConnectionUser()
    {
        auto db = TestDatabase::create(TestDatabase::Schema::Installation);
        QVERIFY(db);
        AccessIni ini(db->writeIni(m_dir.path()));
        Tdatalar datalar(ini);
        // The error text is shown when the connection fails, so a broken test server is told apart
        // from a failure of the code under test.
        QVERIFY2(datalar.baglantikur(), qPrintable(datalar.baglantiHatasi()));
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from users")).toInt(), 1);
        QCOMPARE(db->scalar(QStringLiteral("select kullanici from users")).toString(),
                 TestDatabase::serverSettings().user);
        QCOMPARE(db->scalar(QStringLiteral("select sifre from users")).toString(),
                 TestDatabase::serverSettings().password);
        QCOMPARE(db->scalar(QStringLiteral("select programyetkisi from users")).toInt(), 1);
    }

    // The first connection to an installation schema adds the new columns and writes the version
    // marker; later connections must leave the schema alone.
    void upgradeRunsOnceAndOnlyOnce()
    {
        auto db = TestDatabase::create(TestDatabase::Schema::Installation);
        QVERIFY(db);
        // A row that exists before the upgrade shows which values the new columns give to old
        // rows.
        QVERIFY(db->exec(QStringLiteral("insert into cihazlar (cihazno, cihazadi) values (1, 'A')")));
        AccessIni ini(db->writeIni(m_dir.path()));
        {
            Tdatalar datalar(ini);
            QVERIFY(datalar.baglantikur());
            // The device table model must already see the added column after this same connection.
            QVERIFY(datalar.cihaztable->col(QStringLiteral("aktif")) >= 0);
        }
        QCOMPARE(db->scalar(QStringLiteral("select aktif from cihazlar")).toInt(), 1);
        QCOMPARE(db->scalar(QStringLiteral("select denemesayisi from cihazlar")).toInt(), 0);
        // The version row is the marker that stops a second upgrade; all five of its fields are
        // compared as one joined string.
        QCOMPARE(db->column(QStringLiteral("select concat_ws(',', id, v1, v2, v3, v4) from version")),
                 QStringList{QStringLiteral("1,3,0,0,6")});
        QCOMPARE(db->scalar(QStringLiteral("select column_default from information_schema.columns "
                                           "where table_schema=database() and table_name='cihazlar' "
                                           "and column_name='aktif'")).toString(),
                 QStringLiteral("1"));

        // With the marker present the next start must not upgrade: a column dropped by
        // hand stays dropped.
        QVERIFY(db->exec(QStringLiteral("alter table cihazlar drop column denemesayisi")));
        {
            Tdatalar datalar(ini);
            QVERIFY(datalar.baglantikur());
        }
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from information_schema.columns "
                                           "where table_schema=database() and table_name='cihazlar' "
                                           "and column_name='denemesayisi'")).toInt(), 0);
    }

    void updateDatabaseOnUpToDateSchemaChangesNothing()
    {
        // Starts from a schema that is already upgraded, so any change seen here comes from
        // veritabani_update itself.
        auto db = TestDatabase::create(TestDatabase::Schema::Upgraded);
        QVERIFY(db);
        AccessIni ini(db->writeIni(m_dir.path()));
        Tdatalar datalar(ini);
        QVERIFY(datalar.baglantikur());
        // Lists every column with its default, in table and position order, plus the version row,
        // so any added column, changed default or rewritten marker changes the list.
        auto snapshot = [&] {
            return db->column(QStringLiteral("select concat_ws(',', table_name, column_name, column_default) "
                                             "from information_schema.columns where table_schema=database() "
                                             "order by table_name, ordinal_position"))
                   + db->column(QStringLiteral("select concat_ws(',', id, v1, v2, v3, v4) from version"));
        };
        const QStringList before = snapshot();
        // Called directly with argument 1 after the connection has already done its own checks.
        datalar.veritabani_update(1);
        QCOMPARE(snapshot(), before);
    }

    // A database upgraded by an older program has `version` but not the report and desk
    // indexes: the next connection builds the missing ones and keeps the others.
    void connectionBuildsMissingIndexes()
    {
        auto db = TestDatabase::create(TestDatabase::Schema::Upgraded);
        QVERIFY(db);
        // Drops two of the three indexes checked below; the third, rapor_kisi, is kept to show
        // that existing indexes are left alone.
        QVERIFY(db->exec(QStringLiteral("alter table personel_giriscikis drop index rapor_gun")));
        QVERIFY(db->exec(QStringLiteral("alter table ziyaretci_kartlari drop index durum_basla")));
        AccessIni ini(db->writeIni(m_dir.path()));
        Tdatalar datalar(ini);
        QVERIFY(datalar.baglantikur());
        QCOMPARE(db->column(QStringLiteral("select distinct index_name from "
                                           "information_schema.statistics where "
                                           "table_schema=database() and index_name in "
                                           "('rapor_kisi','rapor_gun','durum_basla') "
                                           "order by index_name")),
                 (QStringList{"durum_basla", "rapor_gun", "rapor_kisi"}));
    }

    // The movement feed table hareketler is emptied by every successful connection, even while
    // another connection is still open.
    void everyStartEmptiesTheFeed()
    {
        auto db = TestDatabase::create();
        QVERIFY(db);
        AccessIni ini(db->writeIni(m_dir.path()));
        Tdatalar first(ini);
        QVERIFY(first.baglantikur());
        QVERIFY(db->exec(QStringLiteral("insert into hareketler (kartno) values ('00001'), ('00002')")));
        // The rows inserted after the first start must be gone once this second connection is
        // made.
        Tdatalar second(ini); // another station starting while the first runs
        QVERIFY(second.baglantikur());
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from hareketler")).toInt(), 0);
    }

    // An empty string given for the id column must get the next auto number, and the text values
    // must be bound as parameters so quotes and backslashes are stored as written.
    void insertWithEmptyIdIsNumbered()
    {
        auto db = TestDatabase::create();
        QVERIFY(db);
        AccessIni ini(db->writeIni(m_dir.path()));
        Tdatalar datalar(ini);
        QVERIFY(datalar.baglantikur());
        // Two inserts with the same empty id prove the value is numbered each time and not stored
        // twice as one key.
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(datalar.isci(QStringLiteral("insert into hareketler (id, kartno, isim) values (?, ?, ?)"),
                                  {QString(""), QStringLiteral("0000\"1'\\"), QStringLiteral("Ayşe")}),
                     qPrintable(datalar.baglanti.lastError().text()));
        }
        QCOMPARE(db->column(QStringLiteral("select id from hareketler order by id")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(db->scalar(QStringLiteral("select kartno from hareketler where id=1")).toString(),
                 QStringLiteral("0000\"1'\\"));
    }

    // A row added through the device table model with only cihazno set must take the server's
    // column defaults for aktif and denemesayisi.
    void newRowsTakeColumnDefaults()
    {
        auto db = TestDatabase::create();
        QVERIFY(db);
        AccessIni ini(db->writeIni(m_dir.path()));
        Tdatalar datalar(ini);
        QVERIFY(datalar.baglantikur());
        // record() gives an empty row with the model's fields; only cihazno is filled.
        QSqlRecord row = datalar.cihaztable->record();
        row.setValue(QStringLiteral("cihazno"), 4);
        QVERIFY(datalar.cihaztable->insertRecord(-1, row));
        QVERIFY2(datalar.cihaztable->submitAll(), qPrintable(datalar.cihaztable->lastError().text()));
        QCOMPARE(db->scalar(QStringLiteral("select aktif from cihazlar where cihazno=4")).toInt(), 1);
        QCOMPARE(db->scalar(QStringLiteral("select denemesayisi from cihazlar where cihazno=4")).toInt(), 0);
    }

    // Each row spoils the setup in one way: login lines to write into access.ini, or a table to
    // drop before connecting.
    void failuresEndInARefusedConnection_data()
    {
        QTest::addColumn<QStringList>("loginLines");
        QTest::addColumn<QString>("dropTable");
        const BaglantiAyarlari s = TestDatabase::serverSettings();
        // Port 1 on the local host is used so the connection attempt is refused.
        QTest::newRow("no server") << QStringList{QStringLiteral("[login]"), QStringLiteral("server=127.0.0.1"),
                                                  QStringLiteral("port=1")}
                                   << QString();
        QTest::newRow("wrong password")
            << QStringList{QStringLiteral("[login]"), QStringLiteral("password=wrong")} << QString();
        // A missing data table has to make the connection fail as a whole, not leave it open with
        // that table unusable.
        QTest::newRow("missing table") << QStringList() << QStringLiteral("kartlar");
        QTest::newRow("missing users table") << QStringList() << QStringLiteral("users");
    }

    // Whatever goes wrong, baglantikur must return false, give a non-empty error text and leave
    // the shared connection closed.
    void failuresEndInARefusedConnection()
    {
        QFETCH(QStringList, loginLines);
        QFETCH(QString, dropTable);
        auto db = TestDatabase::create();
        QVERIFY(db);
        if (!dropTable.isEmpty())
            QVERIFY(db->exec(QStringLiteral("drop table ") + dropTable));
        AccessIni ini(db->writeIni(m_dir.path()));
        for (const QString &line : loginLines) {
            // The line naming the section has no equals sign and is skipped; the rest is split at
            // the first equals sign, so a value may itself contain one.
            if (line.contains(u'='))
                ini.writeString(QStringLiteral("login"), line.section(u'=', 0, 0), line.section(u'=', 1));
        }
        Tdatalar datalar(ini);
        QVERIFY(!datalar.baglantikur());
        QVERIFY(!datalar.baglantiHatasi().isEmpty());
        QVERIFY(!datalar.baglanti.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestTdatalar)
#include "tst_tdatalar.moc"
