/*
 * Covers the rules Tdatalar attaches to a users dataset, the refusal to strip or delete the last
 * user who has both full authority and device control, and what KullaniciTablosu reads about the
 * users columns. Every test gets a fresh TestDatabase in init. baglan then writes an ini file for
 * it, builds Tdatalar over that file and connects, and kullanicilar opens the dataset the way a
 * window does. The Tdatalar flag duzenlemede and its four list buffers in secim_tamponu are the
 * state the rules share with the rows being posted.
 */
#include "accessini.h"
#include "kullanicikayitlari.h"
#include "tdatalar.h"
#include "testdatabase.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

// The rule of every users post, the protection of the last user who can run the site,
// and what the users table says about its columns.
class TestKullaniciKayitlari : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Released in cleanup in reverse order of creation, so Tdatalar goes before the AccessIni it
    // was built over, and both go before the database.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<AccessIni> m_ini;
    std::unique_ptr<Tdatalar> m_datalar;

    // Order matters: Tdatalar is built over the ini, and the ini is written from the current test
    // database, so init must have run first.
    void baglan()
    {
        m_ini = std::make_unique<AccessIni>(m_db->writeIni(m_dir.path()));
        m_datalar = std::make_unique<Tdatalar>(*m_ini);
        QVERIFY2(m_datalar->baglantikur(), qPrintable(m_datalar->baglantiHatasi()));
    }

    // A users dataset with the table rules, as a window makes it.
    std::unique_ptr<Dataset> kullanicilar()
    {
        // Keyed on id and bound to the Tdatalar connection handle, so its posts go through the
        // connection the rules use.
        auto d = std::make_unique<Dataset>(QStringLiteral("users"), QStringLiteral("id"),
                                           m_datalar->baglanti.handle());
        d->setTable(QStringLiteral("users"));
        // From here on the rules watch this dataset; the tests see their effect through
        // duzenlemede and the stored list columns.
        m_datalar->kurallar.izle(d.get());
        d->select();
        return d;
    }

    static int satiri(const Dataset &d, const QString &kullanici)
    {
        for (int r = 0; r < d.rowCount(); ++r) {
            if (d.record(r).value(QStringLiteral("kullanici")).toString() == kullanici)
                return r;
        }
        // -1 when no row has that name.
        return -1;
    }

private Q_SLOTS:
    void init()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
    }

    void cleanup()
    {
        m_datalar.reset();
        m_ini.reset();
        m_db.reset();
    }

    // The users table is empty, so connecting creates the first user: root with password qzv and
    // programyetkisi 1. Its list columns come from the buffers set beforehand, with index 2
    // landing in bolumyetki.
    void firstUserTakesTheListsOfTheRule()
    {
        m_ini = std::make_unique<AccessIni>(m_db->writeIni(m_dir.path()));
        m_datalar = std::make_unique<Tdatalar>(*m_ini);
        m_datalar->secim_tamponu = {"All", "All", "\"4\"", "All"};
        m_datalar->duzenlemede = true;
        QVERIFY(m_datalar->baglantikur());
        QCOMPARE(m_db->column(QStringLiteral("select concat_ws('|', kullanici, sifre, "
                                             "programyetkisi, sirketyetki, bolumyetki) "
                                             "from users")),
                 QStringList{"root|qzv|1|All|\"4\""});
        // Connecting also clears the editing flag that was set before it.
        QVERIFY(!m_datalar->duzenlemede);
    }

    // Editing any column sets duzenlemede. The buffers filled afterwards are what the post writes
    // into all four list columns, replacing ali's stored "9" even though only sifre was edited.
    void everyPostWritesTheListBuffers()
    {
        QVERIFY(m_db->exec(QStringLiteral("insert into users (kullanici, sifre, sirketyetki) "
                                          "values ('ali', 'a', '\"9\"')")));
        baglan();
        auto users = kullanicilar();
        const int satir = satiri(*users, QStringLiteral("ali"));
        QVERIFY(!m_datalar->duzenlemede);
        QVERIFY(users->setData(users->index(satir, users->col(QStringLiteral("sifre"))), "b"));
        QVERIFY(m_datalar->duzenlemede);

        // Buffer index 0 goes to sirketyetki, 1 to departmanyetki and 3 to grupyetki.
        m_datalar->secim_tamponu = {"\"1\",\"1234\"", "All", "All", "\"2\""};
        QVERIFY(users->submitAll());
        QVERIFY(!m_datalar->duzenlemede);
        QCOMPARE(m_db->column(QStringLiteral("select concat_ws('|', sifre, sirketyetki, "
                                             "departmanyetki, grupyetki) from users "
                                             "where kullanici='ali'")),
                 QStringList{"b|\"1\",\"1234\"|All|\"2\""});
    }

    void lastFullUser_data()
    {
        QTest::addColumn<QString>("others");   // further users: "name:yetki:programyetkisi"
        QTest::addColumn<QString>("islem");    // what is done to user "son"
        QTest::addColumn<bool>("refused");

        QTest::newRow("full authority taken") << "" << "yetki=0" << true;
        QTest::newRow("device control taken") << "" << "programyetkisi=0" << true;
        QTest::newRow("deleted") << "" << "delete" << true;
        QTest::newRow("only the name changes") << "" << "kullanici=yeni" << false;
        // yarim has yetki 1 but programyetkisi 0, so it does not count as a second full user and
        // son stays protected.
        QTest::newRow("a full user without device control does not count")
            << "yarim:1:0" << "yetki=0" << true;
        QTest::newRow("another full user remains (taken)") << "diger:1:1" << "yetki=0" << false;
        QTest::newRow("another full user remains (deleted)") << "diger:1:1" << "delete" << false;
    }

    void lastFullUser()
    {
        QFETCH(QString, others);
        QFETCH(QString, islem);
        QFETCH(bool, refused);
        QVERIFY(m_db->exec(QStringLiteral("insert into users (kullanici, yetki, programyetkisi) "
                                          "values ('son', 1, 1)")));
        // Each further user is inserted from its three colon-separated fields.
        if (!others.isEmpty()) {
            const QStringList p = others.split(u':');
            QVERIFY(m_db->exec(QStringLiteral("insert into users (kullanici, yetki, "
                                              "programyetkisi) values ('%1', %2, %3)")
                                   .arg(p[0], p[1], p[2])));
        }
        baglan();
        auto users = kullanicilar();
        const int satir = satiri(*users, QStringLiteral("son"));
        QString hata;
        KullaniciKayitlari::Sonuc sonuc;
        if (islem == QLatin1String("delete")) {
            sonuc = KullaniciKayitlari::sil(*users, satir, m_datalar->baglanti, &hata);
        } else {
            // For example "yetki=0" sets column yetki of son's row to "0", and then the whole
            // dataset is posted.
            const QStringList p = islem.split(u'=');
            QVERIFY(users->setData(users->index(satir, users->col(p[0])), p[1]));
            sonuc = KullaniciKayitlari::kaydet(*users, m_datalar->baglanti, &hata);
        }
        QCOMPARE(sonuc, refused ? KullaniciKayitlari::Sonuc::SonTamKullanici
                                : KullaniciKayitlari::Sonuc::Tamam);
        // When refused, son is still stored with both rights. When allowed, no row named son keeps
        // both, whether it lost a right, was renamed or was deleted.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from users where kullanici='son' "
                                             "and yetki=1 and programyetkisi=1")).toInt(),
                 refused ? 1 : 0);
        // No transaction is left open: the rows it locked can be written elsewhere.
        QVERIFY(m_db->exec(QStringLiteral("set session innodb_lock_wait_timeout=1")));
        // This touches every row, and the one-second wait set just before makes a leftover lock
        // fail this statement quickly instead of stalling the run.
        QVERIFY(m_db->exec(QStringLiteral("update users set sifre='x'")));
    }

    void tableFacts()
    {
        baglan();
        KullaniciTablosu t = KullaniciTablosu::oku(m_datalar->baglanti);
        // Column defaults are read as values: yetki's as the number 1 and sirketyetki's as the
        // text All, while id has no entry.
        QCOMPARE(t.varsayilanlar.value(QStringLiteral("yetki")).toInt(), 1);
        QCOMPARE(t.varsayilanlar.value(QStringLiteral("sirketyetki")).toString(),
                 QStringLiteral("All"));
        QVERIFY(!t.varsayilanlar.contains(QStringLiteral("id")));
        // Sixty copies of a seven-character quoted id and comma, plus one final id, give 423
        // characters, which the installed list columns hold.
        const QString uzun = QStringLiteral("\"1234\",").repeated(60) + QStringLiteral("\"1\"");
        QVERIFY(t.listeSigmiyor({uzun, uzun, uzun, uzun}).isEmpty());

        // An installation whose list columns still hold 255 characters refuses a longer
        // list instead of storing it cut.
        QVERIFY(m_db->exec(QStringLiteral("alter table users modify grupyetki varchar(255) "
                                          "default 'All'")));
        t = KullaniciTablosu::oku(m_datalar->baglanti);
        QCOMPARE(t.uzunluklar.value(QStringLiteral("grupyetki")), 255);
        // The message names the fourth list as access group and carries the list's length of 423
        // and the column's limit of 255.
        QCOMPARE(t.listeSigmiyor({"All", "All", "All", uzun}),
                 KullaniciMesaji::listeCokUzun.arg(QStringLiteral("access group"))
                     .arg(uzun.size())
                     .arg(255));
        // Exactly 255 characters still fits, so the limit is inclusive.
        QVERIFY(t.listeSigmiyor({"All", "All", "All", uzun.left(255)}).isEmpty());
    }

    void columnDefaults_data()
    {
        QTest::addColumn<QVariant>("shown");
        QTest::addColumn<QVariant>("value");
        // The shown value is the SQL text of the column default: outer quotes are stripped and a
        // doubled quote inside becomes one.
        QTest::newRow("quoted text") << QVariant("'All'") << QVariant("All");
        QTest::newRow("quote inside") << QVariant("'it''s'") << QVariant("it's");
        // A bare number comes back as a qlonglong, and both a NULL default and no default give an
        // invalid QVariant.
        QTest::newRow("number") << QVariant("1") << QVariant(qlonglong(1));
        QTest::newRow("NULL") << QVariant("NULL") << QVariant();
        QTest::newRow("no default") << QVariant() << QVariant();
    }

    void columnDefaults()
    {
        QFETCH(QVariant, shown);
        QFETCH(QVariant, value);
        QCOMPARE(varsayilanDeger(shown), value);
    }
};

QTEST_GUILESS_MAIN(TestKullaniciKayitlari)
#include "tst_kullanicikayitlari.moc"
