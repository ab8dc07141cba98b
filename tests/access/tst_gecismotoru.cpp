/*
 * Exercises the access decision engine against a freshly built database. Each test seeds the site
 * fixture, sets the engine's clock through a lambda over m_simdi, and feeds reads through
 * gecisdenetle. It then checks the personnel and visitor passage tables, the hareketler feed, the
 * hareketYazildi signal and the answers captured by KayitliCevap. The helpers oku, gecisler and
 * mesajlar turn a read and its results into plain values, so data-driven rows can state outcomes
 * as message codes and plan ids. init builds a new database, ini, data layer and engine before
 * every test, and cleanup tears them down in reverse, so no test sees another's rows or settings.
 */
#include "accessini.h"
#include "gecismotoru.h"
#include "tdatalar.h"
#include "testdatabase.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The device link as the engine sees it: every answer is kept; a test may act on one.
class KayitliCevap : public CihazCevabi
{
public:
    // One recorded call of the link: the device, the permission code the engine sent (1 allows and
    // 2 refuses in every test below) and the feed movement passed with it.
    struct Cevap
    {
        int cihazno;
        int izin;
        Hareket hareket;
    };
    QList<Cevap> cevaplar;
    // Optional hook, run after each answer is appended and empty by default. Because it runs after
    // the append, an action it triggers, such as a nested read, records its own answer after the
    // outer one.
    std::function<void()> cevaptaSonra;

    // Records before running the hook, which keeps cevaplar in the order the engine decided rather
    // than the order the calls returned.
    void cihazagonder(int cihazno, int izin, const Hareket &hareket) override
    {
        cevaplar.append({cihazno, izin, hareket});
        if (cevaptaSonra)
            cevaptaSonra();
    }
};

// A Wednesday; the authority rows below give the site's plan on Wednesdays only.
const QDate kBugun(2024, 3, 6);

// The site every test starts from:
//   door group 1 "Lobby" without anti-passback: device 1 (in), device 2 (out);
//   door group 2 "Vault" with anti-passback: device 3 (in), device 4 (out);
//   access group 1: device 1 by day plan 1 (Wednesday) with every method; devices 3 and 4
//   always; device 2 has no authority row;
//   day plan 1: 08:00-12:00 unlimited (window 1), 13:00-14:00 quota 1 (window 2);
//   persons: 00001 Ali Veli, 00002 Ayşe Kaya (group 1), 00003 Can Er leaving yesterday.
const char *const kSite[] = {
    "insert into kapi_gruplari (id, kapi_adi, antipassback) values (1, 'Lobby', 0), "
    "(2, 'Vault', 1)",
    "insert into cihazlar (cihazno, cihazadi, giris_cikis, kapi_grubu) values "
    "(1, 'Lobby in', 1, 1), (2, 'Lobby out', 2, 1), (3, 'Vault in', 1, 2), (4, 'Vault out', 2, 2)",
    "insert into gruplar (id, grup_adi) values (1, 'Staff')",
    "insert into kapi_yetkileri (cihazno, grup_id, herzamanyetki, parmakiziyetki, kartyetki, "
    "sifreyetki, carsamba) values (1, 1, 0, 1, 1, 1, 1), (3, 1, 1, 1, 1, 1, 0), "
    "(4, 1, 1, 1, 1, 1, 0)",
    "insert into gunler (id, gun_adi) values (1, 'Weekday')",
    "insert into gun_detay (id, gun_id, basla, bitis, adet) values "
    "(1, 1, '08:00:00', '12:00:00', 0), (2, 1, '13:00:00', '14:00:00', 1)",
    "insert into personel_kartlari (id, kartno, adi, soyadi, grup_kod, giristarihi, cikistarihi) "
    "values (1, '00001', 'Ali', 'Veli', 1, '2020-01-01', NULL), "
    "(2, '00002', 'Ayşe', 'Kaya', 1, '2020-01-01', NULL), "
    "(3, '00003', 'Can', 'Er', 1, '2020-01-01', '2024-03-05')",
};

// One row of personel_giriscikis reduced to the five columns gecisler selects, in the same order.
// A planId of -1 shows up wherever no day-plan window or permission decided the read.
struct Gecis
{
    int personelId;
    int izin;
    int mesaj;
    int planTip;
    int planId;
};

} // namespace

// The decision of one presented credential against a real server: every step's outcome,
// what the writers store and show, the answer to the device, and database failures.
class TestGecisMotoru : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<AccessIni> m_ini;
    std::unique_ptr<Tdatalar> m_datalar;
    std::unique_ptr<GecisMotoru> m_motor;
    // Held by value and handed to the engine as a raw pointer in init, so it must outlive m_motor.
    // init replaces it with a fresh recorder before wiring it in.
    KayitliCevap m_cevap;
    // The engine's clock. init installs a lambda that returns this member, so assigning it before
    // a read sets the moment the engine decides at.
    QDateTime m_simdi;

    // Runs a fixture statement on the test's own connection and fails with the statement text as
    // the message, so a broken fixture row is named in the log.
    void sql(const QString &statement) { QVERIFY2(m_db->exec(statement), qPrintable(statement)); }

    // Decides a read at the given time of today.
    void oku(const QString &kimlik, int cihazno, const QTime &saat, int dogrulama = 2)
    {
        // Keeps the current date and replaces only the time, so a test can move to another day
        // first. dogrulama defaults to 2, which the methodFlags rows treat as card.
        m_simdi = QDateTime(m_simdi.date(), saat);
        m_motor->gecisdenetle(kimlik, cihazno, dogrulama);
    }

    // Reads the single value of a query as an integer, for example a count(*).
    int say(const QString &statement) { return m_db->scalar(statement).toInt(); }

    // The stored personnel passages, oldest first.
    QList<Gecis> gecisler()
    {
        QList<Gecis> result;
        // concat_ws packs the five columns into one string, so a single-column query returns one
        // entry per passage. The split below expects exactly five fields in that order.
        const QStringList rows = m_db->column(QStringLiteral(
            "select concat_ws(',', personel_id, giris_izin, mesaj, girisplan_tip, girisplan_id) "
            "from personel_giriscikis order by id"));
        for (const QString &row : rows) {
            const QStringList f = row.split(u',');
            result.append({f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt()});
        }
        return result;
    }

    // Message codes of the feed, oldest first.
    QStringList mesajlar()
    {
        return m_db->column(QStringLiteral("select durummesaj from hareketler order by id"));
    }

private Q_SLOTS:
    // Gives each test a new database loaded with kSite, an ini pointing at it and an open data
    // connection. It sets device model 1, whose repeated reads are never ignored (see
    // repeatedRead), and wires the engine to the recorder and to a clock fixed at 09:00 on kBugun.
    void init()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        for (const char *statement : kSite)
            sql(QString::fromUtf8(statement));
        m_ini = std::make_unique<AccessIni>(m_db->writeIni(m_dir.path()));
        m_datalar = std::make_unique<Tdatalar>(*m_ini);
        QVERIFY(m_datalar->baglanti.open(m_db->ayarlar()));
        m_datalar->ayarlar.cihazmodel = 1;
        m_cevap = KayitliCevap();
        m_motor = std::make_unique<GecisMotoru>(*m_datalar);
        m_motor->setCihazCevabi(&m_cevap);
        m_simdi = QDateTime(kBugun, QTime(9, 0));
        m_motor->setSaat([this] { return m_simdi; });
    }

    // Destroys the engine first and the database last, the reverse of init. The engine uses the
    // data layer, which is built from the ini written for that database.
    void cleanup()
    {
        m_motor.reset();
        m_datalar.reset();
        m_ini.reset();
        m_db.reset();
    }

    // An allowed read at 09:15:42 on device 1 with method 1. Because 09:15 lies in window 1, the
    // stored passage names plan type 0, plan 1, door 1, direction in and method 1, and keeps the
    // seconds. The feed row keeps only the minute (09:15:00).
    void allowedPassageIsStoredShownAndAnswered()
    {
        QSignalSpy spy(m_motor.get(), &GecisMotoru::hareketYazildi);
        oku(QStringLiteral("00001"), 1, QTime(9, 15, 42, 870), 1);

        QCOMPARE(gecisler().size(), 1);
        QCOMPARE(m_db->column(QStringLiteral(
                     "select concat_ws(',', personel_id, tarih, saat, giris_izin, cihaz, kapi, "
                     "giris_cikis, girisplan_tip, girisplan_id, ellegiris, mesaj, gecis_tip) "
                     "from personel_giriscikis")),
                 QStringList{QStringLiteral("1,2024-03-06,09:15:42,1,1,1,1,0,1,0,1,1")});
        QCOMPARE(m_db->column(QStringLiteral(
                     "select concat_ws(',', kartno, isim, tarih, saat, kapi_id, cihaz, "
                     "gecisdurum, durummesaj, giris_cikis, gecis_tip) from hareketler")),
                 QStringList{QStringLiteral("00001,Ali Veli,2024-03-06,09:15:00,1,1,1,1,1,1")});

        // The signal carries the same movement that was written, identified by the feed row's id,
        // and the device answer repeats it with permission 1.
        QCOMPARE(spy.size(), 1);
        const Hareket h = spy.at(0).at(0).value<Hareket>();
        QCOMPARE(h.id, m_db->scalar(QStringLiteral("select id from hareketler")).toLongLong());
        QCOMPARE(h.kartno, QStringLiteral("00001"));
        QCOMPARE(h.isim, QStringLiteral("Ali Veli"));
        QCOMPARE(h.saat, QTime(9, 15));

        QCOMPARE(m_cevap.cevaplar.size(), 1);
        QCOMPARE(m_cevap.cevaplar[0].cihazno, 1);
        QCOMPARE(m_cevap.cevaplar[0].izin, 1);
        QCOMPARE(m_cevap.cevaplar[0].hareket.id, h.id);
        QCOMPARE(m_cevap.cevaplar[0].hareket.isim, QStringLiteral("Ali Veli"));
    }

    // Model 0 ignores a second read of the same card at the same device within pespesegecisaraligi
    // seconds. With 5 s, a read 3 s later is dropped and one 5 s or more later is decided. An
    // ignored read does not restart the gap, so reads at 0, 3 and 6 give two decisions. A read at
    // another device in between replaces the remembered read, so 0:1, 1:3, 3:1 are all decided.
    void repeatedRead_data()
    {
        QTest::addColumn<int>("model");
        // Reads of card 00001 as "seconds:device", in order.
        QTest::addColumn<QStringList>("reads");
        QTest::addColumn<int>("decided");
        QTest::newRow("zk 3 s later ignored") << 0 << QStringList{"0:1", "3:1"} << 1;
        QTest::newRow("zk 6 s later decided") << 0 << QStringList{"0:1", "6:1"} << 2;
        QTest::newRow("zk exactly the gap decided") << 0 << QStringList{"0:1", "5:1"} << 2;
        QTest::newRow("zk ignored read leaves the memory")
            << 0 << QStringList{"0:1", "3:1", "6:1"} << 2;
        QTest::newRow("zk other device clears it") << 0 << QStringList{"0:1", "1:3", "3:1"} << 3;
        QTest::newRow("egs never ignored") << 1 << QStringList{"0:1", "3:1"} << 2;
        QTest::newRow("mw never ignored") << 2 << QStringList{"0:1", "3:1"} << 2;
    }

    void repeatedRead()
    {
        QFETCH(int, model);
        QFETCH(QStringList, reads);
        m_datalar->ayarlar.cihazmodel = model;
        m_datalar->ayarlar.pespesegecisaraligi = 5;
        const QDateTime start(kBugun, QTime(9, 0));
        for (const QString &read : reads) {
            // Each read string is seconds after 09:00, then the device; for example "3:1" is
            // device 1 at 09:00:03.
            m_simdi = start.addSecs(read.section(u':', 0, 0).toInt());
            m_motor->gecisdenetle(QStringLiteral("00001"), read.section(u':', 1).toInt(), 2);
        }
        // An ignored read leaves neither a device answer nor a feed row, so both counts equal the
        // number of decided reads.
        QTEST(int(m_cevap.cevaplar.size()), "decided");
        QTEST(say(QStringLiteral("select count(*) from hareketler")), "decided");
    }

    // An unknown card refused with code 5 at 09:00:00 still becomes the last read. Its repeat 2 s
    // later on model 0 is therefore ignored, and the feed holds one row.
    void refusedReadAlsoCountsAsLastRead()
    {
        m_datalar->ayarlar.cihazmodel = 0;
        oku(QStringLiteral("77777"), 1, QTime(9, 0, 0));
        oku(QStringLiteral("77777"), 1, QTime(9, 0, 2));
        QCOMPARE(mesajlar(), QStringList{QStringLiteral("5")});
    }

    // Each method checks one flag of the authority row: 0 password, 1 fingerprint, 2 card, and any
    // other value falls back to the card flag. A cleared flag refuses with 11, 12, 13 or 14
    // according to the method. Clearing another method's flag leaves the read allowed.
    void methodFlags_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("clearedFlag");
        QTest::addColumn<int>("message");
        QTest::newRow("password") << 0 << "sifreyetki" << 11;
        QTest::newRow("fingerprint") << 1 << "parmakiziyetki" << 12;
        QTest::newRow("card") << 2 << "kartyetki" << 13;
        QTest::newRow("other method reads the card flag") << 3 << "kartyetki" << 14;
        QTest::newRow("password flag does not stop a card") << 2 << "sifreyetki" << 1;
    }

    void methodFlags()
    {
        QFETCH(int, method);
        QFETCH(QString, clearedFlag);
        // Device 3 allows the group at any time; the method flag is still tested first.
        sql(QStringLiteral("update kapi_yetkileri set %1=0 where cihazno=3").arg(clearedFlag));
        oku(QStringLiteral("00001"), 3, QTime(20, 0), method);
        const QList<Gecis> g = gecisler();
        QFETCH(int, message);
        // An allowed read through device 3's always row is stored with plan -1. Refusals are not
        // stored because izinsizlerikaydet is not turned on here. Either way the device is
        // answered once: 1 for allowed, 2 for refused.
        if (message == 1) {
            QCOMPARE(g.size(), 1);
            QCOMPARE(g[0].planId, -1);
        } else {
            QVERIFY(g.isEmpty());
        }
        QCOMPARE(mesajlar(), QStringList{QString::number(message)});
        QCOMPARE(m_cevap.cevaplar.size(), 1);
        QCOMPARE(m_cevap.cevaplar[0].izin, message == 1 ? 1 : 2);
    }

    // Device 2 has no authority row for the group, and a fingerprint read there gets 12, the same
    // code as a cleared fingerprint flag.
    void missingAuthorityRowRefusesByMethod()
    {
        oku(QStringLiteral("00001"), 2, QTime(9, 0), 1);
        QCOMPARE(mesajlar(), QStringList{QStringLiteral("12")});
    }

    // A window's end minute counts in full: 12:00:59 is inside 08:00-12:00, but 12:01 is not.
    // Outside every window, or on a day the authority row does not mark, the code is 3 with no
    // plan id. Plan type stays 0 for day plans.
    void dayPlanWindows_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("planId");
        QTest::newRow("inside") << kBugun << QTime(8, 0) << 1 << 1;
        QTest::newRow("end minute still inside") << kBugun << QTime(12, 0, 59) << 1 << 1;
        QTest::newRow("between windows") << kBugun << QTime(12, 1) << 3 << -1;
        QTest::newRow("no plan on thursday") << kBugun.addDays(1) << QTime(9, 0) << 3 << -1;
    }

    void dayPlanWindows()
    {
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        m_simdi = QDateTime(date, time);
        // Turned on so refused reads are stored too, and every row yields one passage to check.
        m_datalar->ayarlar.izinsizlerikaydet = true;
        m_motor->gecisdenetle(QStringLiteral("00001"), 1, 2);
        const QList<Gecis> g = gecisler();
        QCOMPARE(g.size(), 1);
        QTEST(g[0].mesaj, "message");
        QTEST(g[0].planId, "planId");
        QCOMPARE(g[0].planTip, 0);
    }

    // Window 2 allows one passage a day, and the passages of both persons count against it.
    // Personnel 1's read at 13:20 takes the slot, then personnel 2 at 13:30 and personnel 1 at
    // 13:40 are refused with 4, still naming plan 2.
    void windowQuotaIsSharedAndCountsTodayOnly()
    {
        // Allowed passages through window 2 yesterday and a refused one today don't count.
        sql(QStringLiteral("insert into personel_giriscikis (personel_id, tarih, saat, "
                           "giris_izin, girisplan_tip, girisplan_id) values "
                           "(2, '2024-03-05', '13:10:00', 1, 0, 2), "
                           "(2, '2024-03-06', '13:05:00', 2, 0, 2)"));
        m_datalar->ayarlar.izinsizlerikaydet = true;
        oku(QStringLiteral("00001"), 1, QTime(13, 20));
        oku(QStringLiteral("00002"), 1, QTime(13, 30));
        oku(QStringLiteral("00001"), 1, QTime(13, 40));
        // mid(2) drops the two seeded rows. Each expected list is personnel, izin, mesaj, plan
        // type and plan id.
        const QList<Gecis> g = gecisler().mid(2);
        QCOMPARE(g.size(), 3);
        const QList<QList<int>> expected = {{1, 1, 1, 0, 2}, {2, 2, 4, 0, 2}, {1, 2, 4, 0, 2}};
        for (int i = 0; i < g.size(); ++i) {
            QCOMPARE((QList<int>{g[i].personelId, g[i].izin, g[i].mesaj, g[i].planTip,
                                 g[i].planId}),
                     expected[i]);
        }
    }

    // Reads allowed by the permission are stored with plan type 1, while the group window uses
    // type 0. The two quotas are counted apart: window 2 still has its slot after the permission's
    // two reads.
    void specialPermissionQuotaThenGroupAuthority()
    {
        // Permission 7: device 2 (no group authority) 13:00-15:00 today, twice.
        sql(QStringLiteral("insert into ozel_izinler (id, personel_id, cihaz, tarih, basla_saat, "
                           "bitis_saat, adet) values (7, 1, 2, '2024-03-06', '13:00:00', "
                           "'15:00:00', 2)"));
        sql(QStringLiteral("insert into kapi_yetkileri (cihazno, grup_id, parmakiziyetki, "
                           "kartyetki, sifreyetki, carsamba) values (2, 1, 1, 1, 1, 1)"));
        m_datalar->ayarlar.izinsizlerikaydet = true;
        oku(QStringLiteral("00001"), 2, QTime(13, 10));
        oku(QStringLiteral("00001"), 2, QTime(13, 11));
        // Exhausted: the group's plan has window 2 with room left.
        oku(QStringLiteral("00001"), 2, QTime(13, 12));
        // Exhausted, and no window covers 14:30: code 4 with the permission as plan.
        oku(QStringLiteral("00001"), 2, QTime(14, 30));
        // Exhausted, and the method is not allowed: the permission is the plan too.
        sql(QStringLiteral("update kapi_yetkileri set parmakiziyetki=0 where cihazno=2"));
        oku(QStringLiteral("00001"), 2, QTime(14, 31), 1);
        const QList<Gecis> g = gecisler();
        QCOMPARE(g.size(), 5);
        const QList<QList<int>> expected = {
            {1, 1, 1, 7}, {1, 1, 1, 7}, {1, 1, 0, 2}, {2, 4, 0, 7}, {2, 12, 0, 7}};
        for (int i = 0; i < g.size(); ++i) {
            QCOMPARE((QList<int>{g[i].izin, g[i].mesaj, g[i].planTip, g[i].planId}), expected[i]);
        }
    }

    // A read at 14:00:30 on device 2, which has no group authority, is allowed only by a
    // permission for that device and date whose window holds the minute. For example, 13:00-14:00
    // counts because the end minute is inclusive. Quota 0 means unlimited. When no permission
    // matches, the card read falls through to the missing authority row and gets 13 with plan type
    // 0.
    void specialPermissionLimits_data()
    {
        QTest::addColumn<QString>("permission"); // device, date, start, end, quota
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("planTip");
        QTest::newRow("unlimited") << "2,2024-03-06,13:00:00,15:00:00,0" << 1 << 1;
        QTest::newRow("end minute inside") << "2,2024-03-06,13:00:00,14:00:00,0" << 1 << 1;
        QTest::newRow("other day") << "2,2024-03-07,13:00:00,15:00:00,0" << 13 << 0;
        QTest::newRow("other device") << "1,2024-03-06,13:00:00,15:00:00,0" << 13 << 0;
        QTest::newRow("starts later") << "2,2024-03-06,14:01:00,15:00:00,0" << 13 << 0;
        QTest::newRow("unknown device number") << "99,2024-03-06,13:00:00,15:00:00,0" << 1 << 1;
    }

    void specialPermissionLimits()
    {
        QFETCH(QString, permission);
        const QStringList p = permission.split(u',');
        sql(QStringLiteral("insert into ozel_izinler (personel_id, cihaz, tarih, basla_saat, "
                           "bitis_saat, adet) values (1, %1, '%2', '%3', '%4', %5)")
                .arg(p[0], p[1], p[2], p[3], p[4]));
        m_datalar->ayarlar.izinsizlerikaydet = true;
        // Reads at device 99 only for the unknown-device row, so that permission matches a device
        // absent from cihazlar.
        oku(QStringLiteral("00001"), p[0] == QLatin1String("99") ? 99 : 2, QTime(14, 0, 30));
        const QList<Gecis> g = gecisler();
        QCOMPARE(g.size(), 1);
        QTEST(g[0].mesaj, "message");
        QTEST(g[0].planTip, "planTip");
    }

    // A device absent from cihazlar is stored with door -1 and direction 1 (in). With no authority
    // row for it, the card read gets 13.
    void unknownDeviceIsAnEntryWithoutDoorGroup()
    {
        m_datalar->ayarlar.izinsizlerikaydet = true;
        oku(QStringLiteral("00001"), 99, QTime(9, 0));
        QCOMPARE(m_db->column(QStringLiteral(
                     "select concat_ws(',', kapi, giris_cikis, mesaj) from personel_giriscikis")),
                 QStringList{QStringLiteral("-1,1,13")});
    }

    // Vault reads are refused with 6 when the person's previous passage at that door group went
    // the same direction. A first passage in either direction is allowed, and the lobby has no
    // such check. Only stored passages set the previous direction, so a refused out read (card
    // flag cleared on device 4, code 13) counts only when izinsizlerikaydet stores it.
    void antiPassback_data()
    {
        QTest::addColumn<QStringList>("devices"); // vault devices 3 in, 4 out, in order
        QTest::addColumn<bool>("storeRefused");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("in in") << QStringList{"3", "3"} << false << QStringList{"1", "6"};
        QTest::newRow("in out in") << QStringList{"3", "4", "3"} << false
                                   << QStringList{"1", "1", "1"};
        QTest::newRow("first passage out") << QStringList{"4"} << false << QStringList{"1"};
        QTest::newRow("first passage in") << QStringList{"3"} << false << QStringList{"1"};
        QTest::newRow("in in in") << QStringList{"3", "3", "3"} << true
                                  << QStringList{"1", "6", "6"};
        // A refused passage out that is stored becomes the last direction.
        QTest::newRow("stored refusal counts") << QStringList{"3", "4:card-off", "3"} << true
                                               << QStringList{"1", "13", "1"};
        QTest::newRow("unstored refusal does not") << QStringList{"3", "4:card-off", "3"} << false
                                                   << QStringList{"1", "13", "6"};
        QTest::newRow("lobby has none") << QStringList{"1", "1"} << false
                                        << QStringList{"1", "1"};
    }

    void antiPassback()
    {
        QFETCH(QStringList, devices);
        QFETCH(bool, storeRefused);
        m_datalar->ayarlar.izinsizlerikaydet = storeRefused;
        QTime time(9, 0);
        for (const QString &device : devices) {
            const bool cardOff = device.endsWith(QLatin1String(":card-off"));
            // Every read resets device 4's card flag, so only the read marked card-off is refused
            // by method.
            sql(QStringLiteral("update kapi_yetkileri set kartyetki=%1 where cihazno=4")
                    .arg(cardOff ? 0 : 1));
            oku(QStringLiteral("00001"), device.section(u':', 0, 0).toInt(), time);
            // A minute between reads keeps each read at a distinct time.
            time = time.addSecs(60);
        }
        QTEST(mesajlar(), "messages");
    }

    // The latest passage is chosen by date and time first, then by storage order within one
    // second. Yesterday's 23:00 out row was stored last but is older. Of the two 08:00:00 rows,
    // the in row stored second wins, so the 09:00 in read is refused with 6. That refusal is not
    // stored, so the 09:01 out read still follows an in and is allowed.
    void antiPassbackTakesTheLatestRowOfTheSameSecond()
    {
        // Two stored passages at the same moment: the one stored last is the latest.
        sql(QStringLiteral("insert into personel_giriscikis (personel_id, tarih, saat, "
                           "giris_izin, cihaz, giris_cikis) values "
                           "(1, '2024-03-06', '08:00:00', 1, 4, 2), "
                           "(1, '2024-03-06', '08:00:00', 1, 3, 1), "
                           "(1, '2024-03-05', '23:00:00', 1, 4, 2)"));
        oku(QStringLiteral("00001"), 3, QTime(9, 0));
        oku(QStringLiteral("00001"), 4, QTime(9, 1));
        QCOMPARE(mesajlar(), (QStringList{"6", "1"}));
    }

    void antiPassbackWindowPlans()
    {
        // Device 3 by window 1 instead of always: a refusal by anti-passback has no plan
        // when the window is unlimited, and the window when it has a quota.
        sql(QStringLiteral("update kapi_yetkileri set herzamanyetki=0, carsamba=1 "
                           "where cihazno=3"));
        m_datalar->ayarlar.izinsizlerikaydet = true;
        oku(QStringLiteral("00001"), 3, QTime(9, 0));
        oku(QStringLiteral("00001"), 3, QTime(9, 1));
        sql(QStringLiteral("update gun_detay set adet=5 where id=1"));
        oku(QStringLiteral("00001"), 3, QTime(9, 2));
        const QList<Gecis> g = gecisler();
        QCOMPARE(g.size(), 3);
        QCOMPARE((QList<int>{g[0].mesaj, g[0].planId}), (QList<int>{1, 1}));
        // The second read inside unlimited window 1 is refused by anti-passback and stored with
        // plan -1. After window 1 gets quota 5, the same refusal names plan 1.
        QCOMPARE((QList<int>{g[1].mesaj, g[1].planId}), (QList<int>{6, -1}));
        QCOMPARE((QList<int>{g[2].mesaj, g[2].planId}), (QList<int>{6, 1}));
    }

    // Start and leaving dates are both inclusive against kBugun: leaving today or starting today
    // still passes, while having left yesterday or starting tomorrow gives 9. A missing start date
    // passes, and a leaving date before 1900-01-09 is treated as no leaving date.
    void employmentDates_data()
    {
        QTest::addColumn<QString>("giris");
        QTest::addColumn<QString>("cikis");
        QTest::addColumn<int>("message");
        QTest::newRow("leaving today") << "2020-01-01" << "2024-03-06" << 1;
        QTest::newRow("left yesterday") << "2020-01-01" << "2024-03-05" << 9;
        QTest::newRow("starts tomorrow") << "2024-03-07" << "NULL" << 9;
        QTest::newRow("starts today") << "2024-03-06" << "NULL" << 1;
        QTest::newRow("no leaving date") << "2020-01-01" << "NULL" << 1;
        QTest::newRow("leaving date before 1900-01-09 is none") << "2020-01-01" << "1900-01-08"
                                                                << 1;
        QTest::newRow("no starting date") << "NULL" << "NULL" << 1;
    }

    void employmentDates()
    {
        QFETCH(QString, giris);
        QFETCH(QString, cikis);
        // Quotes a date for the statement but passes NULL bare, so the column gets a real null.
        auto quoted = [](const QString &v) {
            return v == QLatin1String("NULL") ? v : u'\'' + v + u'\'';
        };
        sql(QStringLiteral("update personel_kartlari set giristarihi=%1, cikistarihi=%2 "
                           "where id=1")
                .arg(quoted(giris), quoted(cikis)));
        m_datalar->ayarlar.izinsizlerikaydet = true;
        oku(QStringLiteral("00001"), 1, QTime(9, 0));
        QFETCH(int, message);
        QCOMPARE(mesajlar(), QStringList{QString::number(message)});
        // A refusal by date stores no plan (-1). An allowed read at 09:00 names window 1.
        QCOMPARE(gecisler().at(0).planId, message == 9 ? -1 : 1);
    }

    void refusedPassageStoredOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("storeRefused");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }

    // Refused reads are always answered and always reach the feed; izinsizlerikaydet decides only
    // whether they are also stored in personel_giriscikis. An unknown card is stored with
    // personnel 0 and plan -1.
    void refusedPassageStoredOnlyWhenAsked()
    {
        QFETCH(bool, storeRefused);
        m_datalar->ayarlar.izinsizlerikaydet = storeRefused;
        oku(QStringLiteral("00003"), 1, QTime(9, 0));    // left yesterday: 9
        oku(QStringLiteral("55555"), 1, QTime(9, 1));    // nobody: 5
        oku(QStringLiteral("00001"), 1, QTime(9, 2));    // allowed
        QCOMPARE(mesajlar(), (QStringList{"9", "5", "1"}));
        QCOMPARE(m_cevap.cevaplar.size(), 3);
        const QStringList stored = m_db->column(QStringLiteral(
            "select concat_ws(',', personel_id, giris_izin, mesaj, girisplan_id) "
            "from personel_giriscikis order by id"));
        if (storeRefused)
            QCOMPARE(stored, (QStringList{"3,2,9,-1", "0,2,5,-1", "1,1,1,1"}));
        else
            QCOMPARE(stored, QStringList{"1,1,1,1"});
        // A credential matching no person is written to the feed under this fixed name.
        QCOMPARE(m_db->scalar(QStringLiteral("select isim from hareketler where durummesaj=5"))
                     .toString(),
                 QStringLiteral("Tanımsız Personel"));
    }

    // This credential is refused with 5 and reaches only the feed, even with refused reads stored.
    // Its door, direction and method stay null there, and its time keeps only the minute (09:00:30
    // becomes 09:00:00). The device still gets a refusal.
    void unreadableCredentialOnlyInTheFeed()
    {
        m_datalar->ayarlar.izinsizlerikaydet = true;
        oku(QStringLiteral("?????"), 3, QTime(9, 0, 30), 1);
        QCOMPARE(gecisler().size(), 0);
        QCOMPARE(m_db->column(QStringLiteral(
                     "select concat_ws('|', kartno, isim, saat, cihaz, gecisdurum, durummesaj, "
                     "ifnull(kapi_id, 'null'), ifnull(giris_cikis, 'null'), "
                     "ifnull(gecis_tip, 'null')) from hareketler")),
                 QStringList{QStringLiteral(
                     "?????|Tanımsız Personel|09:00:00|3|2|5|null|null|null")});
        QCOMPARE(m_cevap.cevaplar.size(), 1);
        QCOMPARE(m_cevap.cevaplar[0].izin, 2);
    }

    // Each row is one read with method 1. Visit 5 is open from 10:00, so 09:59:59 gives 15 with no
    // visitor. Device 1 is listed with izin 0 and gives 3. The door window 09:00-16:00 includes
    // its end minute. Visit 6 has ended (15), and V3 has no visit (16).
    void visitorCard_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("device");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("feed"); // isim|gecisdurum|durummesaj
        QTest::addColumn<QString>("stored"); // ziyaret_id,ziyaretci_id,giris_izin,mesaj
        // Feed names are the visitor's name, three spaces and a fixed visitor mark. Visitor feed
        // times keep their seconds, unlike personnel feed rows.
        QTest::newRow("allowed") << "V1" << 4 << QTime(10, 30, 15)
                                 << "Zeynep O'Brien   (Ziyaretçi)|1|1|10:30:15" << "5,9,1,1";
        QTest::newRow("visit starts at 10:00, read 09:59") << "V1" << 4 << QTime(9, 59, 59)
                                                           << "   (Ziyaretçi)|2|15|09:59:59"
                                                           << "5,0,2,15";
        QTest::newRow("start minute counts") << "V1" << 4 << QTime(10, 0, 0)
                                             << "Zeynep O'Brien   (Ziyaretçi)|1|1|10:00:00"
                                             << "5,9,1,1";
        QTest::newRow("no permission at the device") << "V1" << 1 << QTime(10, 30)
                                                     << "Zeynep O'Brien   (Ziyaretçi)|2|3|10:30:00"
                                                     << "5,9,2,3";
        QTest::newRow("end minute of the door window")
            << "V1" << 4 << QTime(16, 0, 59) << "Zeynep O'Brien   (Ziyaretçi)|1|1|16:00:59"
            << "5,9,1,1";
        QTest::newRow("outside the door window") << "V1" << 4 << QTime(16, 1, 5)
                                                 << "Zeynep O'Brien   (Ziyaretçi)|2|3|16:01:05"
                                                 << "5,9,2,3";
        QTest::newRow("visitor has left") << "V2" << 4 << QTime(10, 30)
                                          << "   (Ziyaretçi)|2|15|10:30:00" << "6,0,2,15";
        QTest::newRow("card lent to no visit") << "V3" << 4 << QTime(10, 30)
                                               << "Tanımsız Ziyaretçi   (Ziyaretçi)|2|16|10:30:00"
                                               << "0,0,2,16";
    }

    void visitorCard()
    {
        // Visit 5 (open, from 10:00) of visitor 9 may pass device 4 from 09:00 to 16:00;
        // visit 6 has ended.
        sql(QStringLiteral("insert into ziyaretci_bilgileri (id, adisoyadi) values "
                           "(9, 'Zeynep O''Brien')"));
        sql(QStringLiteral("insert into ziyaretci_kartlari (id, kartno, ziyaretci_id, "
                           "tarih_basla, cikis_durum) values "
                           "(5, 'V1', 9, '2024-03-06 10:00:00', 0), "
                           "(6, 'V2', 9, '2024-03-06 08:00:00', 1)"));
        sql(QStringLiteral("insert into kartlar (kartno, durum, ziyaretno) values ('V1', 1, 5), "
                           "('V2', 1, 6), ('V3', 0, 0)"));
        sql(QStringLiteral("insert into z_kapiyetkileri (ziyaret_id, cihazno, izin, basla, bitis) "
                           "values (5, 4, 1, '09:00:00', '16:00:00'), (5, 1, 0, '00:00:00', "
                           "'23:59:00')"));
        m_datalar->ayarlar.izinsizlerikaydet = true;
        QFETCH(QString, card);
        QFETCH(int, device);
        QFETCH(QTime, time);
        oku(card, device, time, 1);

        QTEST(m_db->column(QStringLiteral("select concat_ws('|', isim, gecisdurum, durummesaj, "
                                          "saat) from hareketler")).value(0),
              "feed");
        // Device 4 is the out device of door group 2, and device 1 the in device of group 1.
        // Visitor feed rows carry method 2 although every read here uses method 1.
        QCOMPARE(m_db->scalar(QStringLiteral("select concat_ws(',', kartno, kapi_id, cihaz, "
                                             "giris_cikis, gecis_tip) from hareketler"))
                     .toString(),
                 QStringLiteral("%1,%2,%3,%4,2").arg(card).arg(device == 4 ? 2 : 1).arg(device)
                     .arg(device == 4 ? 2 : 1));
        // The stored visit id comes from the card's kartlar row, so V2 records visit 6 and V3
        // records 0. A refusal on visit timing or card state records visitor 0.
        QTEST(m_db->column(QStringLiteral("select concat_ws(',', ziyaret_id, ziyaretci_id, "
                                          "giris_izin, mesaj) from ziyaretci_giriscikis"))
                  .value(0),
              "stored");
        // Stored visitor passages keep the full read time with ellegiris 0. No personnel passage
        // is written, and the device gets one answer.
        QCOMPARE(m_db->scalar(QStringLiteral("select concat_ws(',', kartno, saat, ellegiris) "
                                             "from ziyaretci_giriscikis")).toString(),
                 QStringLiteral("%1,%2,0").arg(card, time.toString(QStringLiteral("HH:mm:ss"))));
        QCOMPARE(gecisler().size(), 0);
        QCOMPARE(m_cevap.cevaplar.size(), 1);
    }

    // With izinsizlerikaydet left off, a refused visitor card (16) reaches the feed but not
    // ziyaretci_giriscikis.
    void refusedVisitorNotStoredByDefault()
    {
        sql(QStringLiteral("insert into kartlar (kartno, durum, ziyaretno) values ('V3', 0, 0)"));
        oku(QStringLiteral("V3"), 4, QTime(10, 30));
        QCOMPARE(say(QStringLiteral("select count(*) from ziyaretci_giriscikis")), 0);
        QCOMPARE(mesajlar(), QStringList{QStringLiteral("16")});
    }

    // Card and name texts with quotes and backslashes must come back unchanged in the feed, where
    // the name is adi, a space and soyadi. The unknown credential shaped like a condition must
    // match no card and be refused with 5.
    void textsReachTheDatabaseUnchanged()
    {
        const QString card = QStringLiteral("1\"2'3\\4");
        const QString name = QStringLiteral("O'Neil \"Bob\"");
        const QString surname = QStringLiteral("Back\\slash");
        // Inserts through the data layer's connection with bound values, so the literal quoting
        // used by sql() plays no part.
        QSqlQuery q(QSqlDatabase::database(m_datalar->baglanti.connectionName()));
        q.prepare(QStringLiteral("insert into personel_kartlari (kartno, adi, soyadi, grup_kod) "
                                 "values (?, ?, ?, 1)"));
        q.addBindValue(card);
        q.addBindValue(name);
        q.addBindValue(surname);
        QVERIFY(q.exec());
        oku(card, 1, QTime(9, 0));
        const QString unknown = QStringLiteral("x\" or \"1\"=\"1");
        oku(unknown, 1, QTime(9, 1));
        QCOMPARE(m_db->column(QStringLiteral("select concat_ws('|', kartno, isim, durummesaj) "
                                             "from hareketler order by id")),
                 (QStringList{card + u'|' + name + u' ' + surname + QStringLiteral("|1"),
                              unknown + QStringLiteral("|Tanımsız Personel|5")}));
    }

    void nestedDecisionLeavesBothPassagesCorrect()
    {
        // A link that reports the next read while it answers the first one.
        bool nested = false;
        // Fires only once: the flag stops the nested read's own answer from starting yet another
        // read.
        m_cevap.cevaptaSonra = [&] {
            if (nested)
                return;
            nested = true;
            // Moves the shared clock to 09:00:20 inside the first decision. The first passage
            // still stores 09:00:10, and each answer names its own card and device.
            oku(QStringLiteral("00002"), 4, QTime(9, 0, 20));
        };
        oku(QStringLiteral("00001"), 3, QTime(9, 0, 10));
        // The first read's row comes first, so it was stored before its answer started the nested
        // read.
        QCOMPARE(m_db->column(QStringLiteral("select concat_ws(',', personel_id, cihaz, saat, "
                                             "giris_izin) from personel_giriscikis order by id")),
                 (QStringList{"1,3,09:00:10,1", "2,4,09:00:20,1"}));
        QCOMPARE(m_cevap.cevaplar.size(), 2);
        QCOMPARE(m_cevap.cevaplar[0].hareket.kartno, QStringLiteral("00001"));
        QCOMPARE(m_cevap.cevaplar[0].cihazno, 3);
        QCOMPARE(m_cevap.cevaplar[1].hareket.kartno, QStringLiteral("00002"));
        QCOMPARE(m_cevap.cevaplar[1].cihazno, 4);
    }

    // Kills the engine's database session from the test's connection. The next read logs the lost
    // connection and that it was not decided, sends no answer and writes no feed row. The read
    // after it is decided again.
    void lostConnectionEndsTheDecisionAndTheNextReadWorks()
    {
        // Asked on the data layer's connection, so the id is the session the engine uses.
        const QVariant session =
            m_datalar->baglanti.scalar(QStringLiteral("select connection_id()"));
        oku(QStringLiteral("00001"), 1, QTime(9, 0)); // statements are prepared on this session
        QVERIFY(m_db->exec(QStringLiteral("KILL %1").arg(session.toLongLong())));

        const QRegularExpression notDecided(QStringLiteral("^read 00002 at device 1 not decided"));
        // Each ignoreMessage both expects and silences a warning; QTest fails the test if an
        // expected warning is not printed.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^database connection lost")));
        QTest::ignoreMessage(QtWarningMsg, notDecided);
        oku(QStringLiteral("00002"), 1, QTime(9, 1));
        QCOMPARE(m_cevap.cevaplar.size(), 1);
        QCOMPARE(say(QStringLiteral("select count(*) from hareketler")), 1);

        oku(QStringLiteral("00002"), 1, QTime(9, 2));
        QCOMPARE(m_cevap.cevaplar.size(), 2);
        QCOMPARE(mesajlar(), (QStringList{"1", "1"}));
    }

    // A missing feed table makes the decision fail partway: the read is logged as not decided, and
    // the device gets no answer.
    void statementErrorEndsTheDecisionWithoutAnswer()
    {
        oku(QStringLiteral("00001"), 1, QTime(9, 0));
        sql(QStringLiteral("rename table hareketler to hareketler_yok"));
        const QRegularExpression notDecided(QStringLiteral("^read 00002 at device 1 not decided"));
        QTest::ignoreMessage(QtWarningMsg, notDecided);
        oku(QStringLiteral("00002"), 1, QTime(9, 1));
        QCOMPARE(m_cevap.cevaplar.size(), 1);
        // The device got no answer, so the door stayed shut: no passage of that read is left
        // to count against a quota or for anti-passback.
        QCOMPARE(gecisler().size(), 1);

        // Restoring the table lets the next read be decided and answered.
        sql(QStringLiteral("rename table hareketler_yok to hareketler"));
        oku(QStringLiteral("00002"), 1, QTime(9, 2));
        QCOMPARE(m_cevap.cevaplar.size(), 2);
    }

    // Without a link the engine still decides and writes the feed, and the unwired recorder sees
    // nothing.
    void noLinkNoAnswer()
    {
        m_motor->setCihazCevabi(nullptr);
        oku(QStringLiteral("00001"), 1, QTime(9, 0));
        QCOMPARE(mesajlar(), QStringList{QStringLiteral("1")});
        QVERIFY(m_cevap.cevaplar.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGecisMotoru)
#include "tst_gecismotoru.moc"
