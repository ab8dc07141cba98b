/*
 * Tests, against a fresh database seeded from kSite, that gecisBilgileriniOku gathers each fact a
 * passage decision needs: the device and door group, the person, a special permission, the group's
 * authority, the day-plan window, the last passage in the door group and the visitor card. It also
 * tests that GecisYazici::personelgecisyaz stores the passage row and the hareketler feed row
 * together, announces the feed row, and joins a transaction already open on its connection. Every
 * test runs twice through the global data, once over the client library and once over the SQL
 * driver, as chosen by HazirSorgular::setSurucuYolu. The tests write and query through m_db and
 * decide through m_baglanti, so m_db's counts show only what m_baglanti has committed.
 */
#include "ayarlar.h"
#include "database.h"
#include "gecisbilgisi.h"
#include "gecisyazici.h"
#include "hazirsorgular.h"
#include "testdatabase.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A Wednesday; access group 1 has day plan 1 on Wednesdays only.
const QDate kBugun(2024, 3, 6);

//   door group 1 without anti-passback: device 1 (in), device 2 (out); door group 2 with
//   anti-passback: device 3 (in), device 4 (out); device 5 names a door group that is gone;
//   group 1: device 1 by day plan 1, password not allowed; device 3 always;
//   day plan 1: window 1 08:00-12:00 unlimited, window 2 13:00-14:00 quota 5;
//   persons 1 (card 00001) and 2 (card 00002, leaving date set);
//   visit 1 open since 10:00 (card V1, may pass device 4 from 10:00 to 16:00), visit 2
//   finished (card V2), card V3 lent to no visit.
const char *const kSite[] = {
    "insert into kapi_gruplari (id, kapi_adi, antipassback) values (1, 'Lobby', 0), "
    "(2, 'Vault', 1)",
    "insert into cihazlar (cihazno, cihazadi, giris_cikis, kapi_grubu) values "
    "(1, 'Lobby in', 1, 1), (2, 'Lobby out', 2, 1), (3, 'Vault in', 1, 2), "
    "(4, 'Vault out', 2, 2), (5, 'Lost', 2, 7)",
    "insert into kapi_yetkileri (cihazno, grup_id, herzamanyetki, parmakiziyetki, kartyetki, "
    "sifreyetki, carsamba) values (1, 1, 0, 1, 1, 0, 1), (3, 1, 1, 1, 1, 1, 0)",
    "insert into gun_detay (id, gun_id, basla, bitis, adet) values "
    "(1, 1, '08:00:00', '12:00:00', 0), (2, 1, '13:00:00', '14:00:00', 5)",
    "insert into personel_kartlari (id, kartno, adi, soyadi, grup_kod, giristarihi, cikistarihi) "
    "values (1, '00001', 'Ali', 'Veli', 1, '2020-01-01', NULL), "
    "(2, '00002', 'Ayşe', 'Kaya', 1, '2021-02-03', '2024-12-31')",
    "insert into ziyaretci_bilgileri (id, adisoyadi) values (31, 'Zeynep Ak'), (32, 'Mert Su')",
    "insert into ziyaretci_kartlari (id, kartno, ziyaretci_id, tarih_basla, cikis_durum) values "
    "(1, 'V1', 31, '2024-03-06 10:00:00', 0), (2, 'V2', 32, '2024-03-06 08:00:00', 1)",
    "insert into kartlar (kartno, durum, ziyaretno) values ('V1', 1, 1), ('V2', 1, 2), "
    "('V3', 0, 0)",
    "insert into z_kapiyetkileri (ziyaret_id, cihazno, izin, basla, bitis) values "
    "(1, 4, 1, '10:00:00', '16:00:00')",
};

} // namespace

// The one fetch of a decision against a real server: each kind of fact it reads, over the
// client library directly and over the SQL driver; and the one write, both ways.
class TestGecisBilgisi : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // The connection under test. writeJoinsAnOpenTransaction relies on it being a different
    // connection from m_db.
    std::unique_ptr<Database> m_baglanti;
    // Built on *m_baglanti, so it must not outlive that connection; cleanup resets it first.
    std::unique_ptr<HazirSorgular> m_sorgular;

    // QVERIFY2 returns only from this helper, so a failed statement marks the test failed but the
    // caller still runs on. The statement text is the failure message.
    void sql(const QString &statement) { QVERIFY2(m_db->exec(statement), qPrintable(statement)); }

    // Default verify method 2 is the card (see authority_data). On a failed fetch it logs the
    // connection's error and returns empty facts, so the test fails on its comparisons instead of
    // throwing from value().
    GecisBilgileri oku(const QString &kimlik, int cihazno, const QTime &saat, int dogrulama = 2,
                       const QDate &tarih = kBugun)
    {
        const std::optional<GecisBilgileri> b =
            gecisBilgileriniOku(*m_sorgular, {kimlik, cihazno, dogrulama, {tarih, saat}});
        if (!b)
            qWarning() << m_baglanti->lastError().text();
        return b.value_or(GecisBilgileri());
    }

    // A stored passage of person 1.
    void gecis(int cihaz, const QString &tarih, const QString &saat, int izin, int yon,
               int planTip = 0, int planId = 0)
    {
        // Always stored for person 1. izin is 1 for allowed and 2 for refused, and yon is 1 for in
        // and 2 for out. The defaults of plan type 0 and plan id 0 mean no special permission.
        sql(QStringLiteral("insert into personel_giriscikis (personel_id, tarih, saat, "
                           "giris_izin, cihaz, giris_cikis, girisplan_tip, girisplan_id) values "
                           "(1, '%1', '%2', %3, %4, %5, %6, %7)")
                .arg(tarih, saat)
                .arg(izin)
                .arg(cihaz)
                .arg(yon)
                .arg(planTip)
                .arg(planId));
    }

    // An allowed passage (message 1, result 1) of person 1 at device 1, at 09:05:30 on kBugun.
    static PersonelGecisi izinliGecis()
    {
        PersonelGecisi g;
        g.personelId = 1;
        g.kartno = QStringLiteral("00001");
        g.isim = QStringLiteral("Ali Veli");
        g.mesaj = 1;
        g.sonuc = 1;
        g.cihazno = 1;
        // The write tests expect the feed row's saat to be 09:05:00, so the seconds are not kept
        // there.
        g.zaman = QDateTime(kBugun, QTime(9, 5, 30));
        return g;
    }

private Q_SLOTS:
    // Global data: each test function and each of its data rows runs once per row here, first with
    // the client library and then with the SQL driver.
    void initTestCase_data()
    {
        QTest::addColumn<bool>("surucuYolu");
        QTest::newRow("client library") << false;
        QTest::newRow("SQL driver") << true;
    }

    // A new database for every run keeps the passages inserted by one test out of every other.
    void init()
    {
        QFETCH_GLOBAL(bool, surucuYolu);
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        for (const char *statement : kSite)
            sql(QString::fromUtf8(statement));
        m_baglanti = std::make_unique<Database>(QStringLiteral("bilgi"));
        QVERIFY(m_baglanti->open(m_db->ayarlar()));
        m_sorgular = std::make_unique<HazirSorgular>(*m_baglanti);
        // true sends the fetch and the write through the SQL driver, false through the client
        // library.
        m_sorgular->setSurucuYolu(surucuYolu);
    }

    // Reverse order of creation: the prepared queries go before the connection they use, and the
    // connection before the test database.
    void cleanup()
    {
        m_sorgular.reset();
        m_baglanti.reset();
        m_db.reset();
    }

    // kapi is -1 both for a device that does not exist and for device 5, whose door group 7 is
    // missing. Device 5 is stored as an exit (2) yet reads girisCikis 1, so a missing door group
    // reads like an unknown device.
    void device_data()
    {
        QTest::addColumn<int>("cihazno");
        QTest::addColumn<int>("girisCikis");
        QTest::addColumn<int>("kapi");
        QTest::addColumn<bool>("antipassback");
        QTest::newRow("entry") << 1 << 1 << 1 << false;
        QTest::newRow("exit with anti-passback") << 4 << 2 << 2 << true;
        QTest::newRow("unknown device") << 99 << 1 << -1 << false;
        QTest::newRow("door group gone") << 5 << 1 << -1 << false;
    }

    void device()
    {
        QFETCH(int, cihazno);
        // The time has no bearing on device facts.
        const GecisBilgileri b = oku(QStringLiteral("00001"), cihazno, QTime(9, 0));
        QTEST(b.girisCikis, "girisCikis");
        QTEST(b.kapi, "kapi");
        QTEST(b.antipassback, "antipassback");
    }

    // Person 2 has a leaving date and a card with no visit, so ziyaretNo stays unset.
    void person()
    {
        GecisBilgileri b = oku(QStringLiteral("00002"), 1, QTime(9, 0));
        QVERIFY(b.personel);
        QCOMPARE(b.personel->id, 2);
        QCOMPARE(b.personel->kartno, QStringLiteral("00002"));
        QCOMPARE(b.personel->adi, QStringLiteral("Ayşe"));
        QCOMPARE(b.personel->soyadi, QStringLiteral("Kaya"));
        QCOMPARE(b.personel->giris, QDate(2021, 2, 3));
        QCOMPARE(b.personel->cikis, QDate(2024, 12, 31));
        QCOMPARE(b.personel->grup, 1);
        QVERIFY(!b.ziyaretNo);

        b = oku(QStringLiteral("00001"), 1, QTime(9, 0));
        QVERIFY(b.personel);
        // A NULL cikistarihi reads as an invalid QDate, not as a date.
        QVERIFY(!b.personel->cikis.isValid());

        // A card found in neither personnel nor kartlar gives neither a person nor a visit number.
        b = oku(QStringLiteral("77777"), 1, QTime(9, 0));
        QVERIFY(!b.personel);
        QVERIFY(!b.ziyaretNo);
    }

    // Permission 8 holds at device 2 from 08:00 to 10:00. The four stored passages give 2 used:
    // yesterday's allowed one and the 08:30 one count, the refused 08:40 one does not, and the
    // 08:50 one has plan type 0. The end minute is inclusive, so 10:00:30 still matches and 10:01
    // does not. With adet 0 the permission is unlimited and reports 0 used.
    void specialPermission_data()
    {
        QTest::addColumn<int>("cihazno");
        QTest::addColumn<QTime>("saat");
        QTest::addColumn<int>("adet");
        QTest::addColumn<int>("kullanilan"); // -1: none found
        QTest::newRow("quota, two used") << 2 << QTime(9, 30, 59) << 3 << 2;
        QTest::newRow("end minute inside") << 2 << QTime(10, 0, 30) << 3 << 2;
        QTest::newRow("unlimited is not counted") << 2 << QTime(9, 30) << 0 << 0;
        QTest::newRow("after its end") << 2 << QTime(10, 1) << 3 << -1;
        QTest::newRow("other device") << 1 << QTime(9, 30) << 3 << -1;
    }

    void specialPermission()
    {
        QFETCH(int, cihazno);
        QFETCH(QTime, saat);
        QFETCH(int, adet);
        QFETCH(int, kullanilan);
        sql(QStringLiteral("insert into ozel_izinler (id, personel_id, cihaz, tarih, basla_saat, "
                           "bitis_saat, adet) values (8, 1, 2, '2024-03-06', '08:00:00', "
                           "'10:00:00', %1)")
                .arg(adet));
        // Allowed passages through permission 8 count, on any day; refused ones do not.
        gecis(2, QStringLiteral("2024-03-05"), QStringLiteral("09:00:00"), 1, 2, 1, 8);
        // Allowed, plan type 1, permission 8: counted.
        gecis(2, QStringLiteral("2024-03-06"), QStringLiteral("08:30:00"), 1, 2, 1, 8);
        // Refused (izin 2): not counted.
        gecis(2, QStringLiteral("2024-03-06"), QStringLiteral("08:40:00"), 2, 2, 1, 8);
        // Plan type 0, even with id 8: not counted.
        gecis(2, QStringLiteral("2024-03-06"), QStringLiteral("08:50:00"), 1, 2, 0, 8);
        const GecisBilgileri b = oku(QStringLiteral("00001"), cihazno, saat);
        if (kullanilan < 0) {
            QVERIFY(!b.ozelIzin);
            return;
        }
        QVERIFY(b.ozelIzin);
        QCOMPARE(b.ozelIzin->id, 8);
        QCOMPARE(b.ozelIzin->adet, adet);
        QCOMPARE(b.ozelIzin->kullanilan, kullanilan);
    }

    // Device 1's row for group 1 allows fingerprint and card but not password. Method 3 reads the
    // card flag, so it gives 1. Device 3's row has herzamanyetki set. Device 2 has no row, so both
    // values read 0.
    void authority_data()
    {
        QTest::addColumn<int>("cihazno");
        QTest::addColumn<int>("dogrulama");
        QTest::addColumn<int>("yontemYetkisi");
        QTest::addColumn<int>("herzaman");
        QTest::newRow("password") << 1 << 0 << 0 << 0;
        QTest::newRow("fingerprint") << 1 << 1 << 1 << 0;
        QTest::newRow("card") << 1 << 2 << 1 << 0;
        QTest::newRow("method 3 reads the card flag") << 1 << 3 << 1 << 0;
        QTest::newRow("always") << 3 << 2 << 1 << 1;
        QTest::newRow("no authority row") << 2 << 2 << 0 << 0;
    }

    void authority()
    {
        QFETCH(int, cihazno);
        QFETCH(int, dogrulama);
        const GecisBilgileri b = oku(QStringLiteral("00001"), cihazno, QTime(9, 0), dogrulama);
        QTEST(b.yontemYetkisi, "yontemYetkisi");
        QTEST(b.herzaman, "herzaman");
    }

    // Device 1's Wednesday column holds day plan 1, whose window 1 is 08:00-12:00 unlimited and
    // window 2 is 13:00-14:00 with quota 5. End minutes are inclusive. Thursday has no plan, and a
    // refused method (password) skips the window read.
    void window_data()
    {
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<QTime>("saat");
        QTest::addColumn<int>("dogrulama");
        QTest::addColumn<int>("pencere"); // 0: none
        QTest::addColumn<int>("kullanilan");
        QTest::newRow("unlimited window") << kBugun << QTime(8, 0) << 2 << 1 << 0;
        QTest::newRow("end minute inside") << kBugun << QTime(12, 0, 59) << 2 << 1 << 0;
        QTest::newRow("between windows") << kBugun << QTime(12, 1) << 2 << 0 << 0;
        // Window 2's usage is today's allowed passages under plan id 2: the 13:05 row at device 1
        // and the 13:06 row at device 2, so 2. The refused 13:07 row and yesterday's row do not
        // count, and the device is not filtered.
        QTest::newRow("quota: today's allowed passages") << kBugun << QTime(13, 30) << 2 << 2
                                                         << 2;
        QTest::newRow("no plan on thursday") << kBugun.addDays(1) << QTime(9, 0) << 2 << 0 << 0;
        QTest::newRow("not read for a refused method") << kBugun << QTime(9, 0) << 0 << 0 << 0;
    }

    void window()
    {
        QFETCH(QDate, tarih);
        QFETCH(QTime, saat);
        QFETCH(int, dogrulama);
        QFETCH(int, pencere);
        // All four rows use plan type 0 and plan id 2, the quota window.
        gecis(1, QStringLiteral("2024-03-06"), QStringLiteral("13:05:00"), 1, 1, 0, 2);
        gecis(2, QStringLiteral("2024-03-06"), QStringLiteral("13:06:00"), 1, 2, 0, 2);
        gecis(1, QStringLiteral("2024-03-06"), QStringLiteral("13:07:00"), 2, 1, 0, 2);
        gecis(1, QStringLiteral("2024-03-05"), QStringLiteral("13:05:00"), 1, 1, 0, 2);
        const GecisBilgileri b = oku(QStringLiteral("00001"), 1, saat, dogrulama, tarih);
        if (pencere == 0) {
            QVERIFY(!b.pencere);
            return;
        }
        QVERIFY(b.pencere);
        QCOMPARE(b.pencere->id, pencere);
        QTEST(b.pencere->kullanilan, "kullanilan");
    }

    // Only door group 2 (devices 3 and 4) has anti-passback, so devices 3 and 1 are read there.
    // sonYon is the direction of the latest passage at any device of the same door group, whether
    // allowed or refused.
    void latestPassageInTheDoorGroup_data()
    {
        QTest::addColumn<QStringList>("gecisler"); // device,date,time,result,direction
        QTest::addColumn<int>("cihazno");
        QTest::addColumn<int>("sonYon");
        QTest::newRow("none") << QStringList{} << 3 << 0;
        // The group's latest is device 4's 07:00 exit (2). Device 1's 08:00 entry is later but in
        // door group 1.
        QTest::newRow("latest of the group")
            << QStringList{"3,2024-03-05,18:00:00,1,1", "4,2024-03-06,07:00:00,1,2",
                           "1,2024-03-06,08:00:00,1,1"}
            << 3 << 2;
        QTest::newRow("refused ones count") << QStringList{"4,2024-03-06,07:00:00,2,2"} << 3
                                            << 2;
        // Both rows share a second, and the one inserted last wins: device 3's entry gives 1.
        QTest::newRow("same second: the row stored last")
            << QStringList{"4,2024-03-06,07:00:00,1,2", "3,2024-03-06,07:00:00,1,1"} << 3 << 1;
        QTest::newRow("not read without anti-passback")
            << QStringList{"1,2024-03-06,07:00:00,1,1"} << 1 << 0;
    }

    void latestPassageInTheDoorGroup()
    {
        QFETCH(QStringList, gecisler);
        QFETCH(int, cihazno);
        // Each entry is device, date, time, result and direction, stored with plan type 0 and plan
        // id 0.
        for (const QString &g : gecisler) {
            const QStringList f = g.split(u',');
            gecis(f[0].toInt(), f[1], f[2], f[3].toInt(), f[4].toInt());
        }
        QTEST(oku(QStringLiteral("00001"), cihazno, QTime(9, 0)).sonYon, "sonYon");
    }

    // Read at device 4, where visit 1 may pass from 10:00 to 16:00. The visit counts as open only
    // once its start has been reached and while it is not finished: V2 has cikis_durum 1. Outside
    // the door window the visit stays open but has no permission. V3's kartlar row carries visit
    // number 0.
    void visitorCard_data()
    {
        QTest::addColumn<QString>("kart");
        QTest::addColumn<QTime>("saat");
        QTest::addColumn<int>("ziyaretNo");
        QTest::addColumn<bool>("acik");
        QTest::addColumn<bool>("yetki");
        QTest::newRow("open visit, door permission") << "V1" << QTime(10, 30, 15) << 1 << true
                                                     << true;
        QTest::newRow("start minute counts") << "V1" << QTime(10, 0, 40) << 1 << true << true;
        QTest::newRow("before the visit starts") << "V1" << QTime(9, 59, 59) << 1 << false
                                                 << false;
        QTest::newRow("outside the door window") << "V1" << QTime(16, 1) << 1 << true << false;
        QTest::newRow("visitor has left") << "V2" << QTime(10, 30) << 2 << false << false;
        QTest::newRow("card lent to no visit") << "V3" << QTime(10, 30) << 0 << false << false;
    }

    void visitorCard()
    {
        QFETCH(QString, kart);
        QFETCH(QTime, saat);
        QFETCH(bool, acik);
        const GecisBilgileri b = oku(kart, 4, saat);
        // A visitor card never yields a person, and ziyaretNo is present even when it is 0.
        QVERIFY(!b.personel);
        QVERIFY(b.ziyaretNo);
        QTEST(*b.ziyaretNo, "ziyaretNo");
        QCOMPARE(bool(b.acikZiyaret), acik);
        if (acik) {
            QCOMPARE(b.acikZiyaret->ziyaretciId, 31);
            QCOMPARE(b.acikZiyaret->adisoyadi, QStringLiteral("Zeynep Ak"));
        }
        QTEST(b.ziyaretciYetkisi, "yetki");
    }

    // A refused passage reaches personel_giriscikis only when izinsizlerikaydet is set. The feed
    // row is written in every case.
    void writeStoresPassageAndFeedRow_data()
    {
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<bool>("izinsizlerikaydet");
        QTest::addColumn<int>("gecisler");
        QTest::newRow("allowed") << 1 << false << 1;
        QTest::newRow("refused, not stored") << 2 << false << 0;
        QTest::newRow("refused, stored") << 2 << true << 1;
    }

    void writeStoresPassageAndFeedRow()
    {
        QFETCH(int, sonuc);
        QFETCH(bool, izinsizlerikaydet);
        Ayarlar ayarlar;
        ayarlar.izinsizlerikaydet = izinsizlerikaydet;
        GecisYazici yazici(*m_sorgular, ayarlar);
        QSignalSpy duyurulan(&yazici, &GecisYazici::hareketYazildi);
        // An existing feed row 40 makes the new row 41, checked both in the table and in the
        // announced Hareket.
        sql(QStringLiteral("insert into hareketler (id, kartno) values (40, 'old')"));

        PersonelGecisi g = izinliGecis();
        // 3 is the refusal message used for no open window.
        g.mesaj = sonuc == 1 ? 1 : 3;
        g.sonuc = sonuc;
        QVERIFY(yazici.personelgecisyaz(g));
        QTEST(m_db->scalar(QStringLiteral("select count(*) from personel_giriscikis")).toInt(),
              "gecisler");
        // concat_ws joins the feed row's columns into one string, so one comparison checks id,
        // card, time and result.
        QCOMPARE(m_db->column(QStringLiteral("select concat_ws('|', id, kartno, saat, "
                                             "gecisdurum) from hareketler where id > 40")),
                 QStringList{QStringLiteral("41|00001|09:05:00|%1").arg(sonuc)});
        QCOMPARE(duyurulan.size(), 1);
        QCOMPARE(duyurulan[0][0].value<Hareket>().id, 41);
    }

    // A trigger makes the feed insert fail.
    void writeStoresBothRowsOrNeither()
    {
        Ayarlar ayarlar;
        GecisYazici yazici(*m_sorgular, ayarlar);
        QSignalSpy duyurulan(&yazici, &GecisYazici::hareketYazildi);
        sql(QStringLiteral("create trigger hareket_yok before insert on hareketler for each row "
                           "signal sqlstate '45000' set message_text = 'feed refused'"));
        const PersonelGecisi g = izinliGecis();
        // The write fails, the trigger's text reaches the connection's lastError, no passage row
        // remains, and nothing is announced.
        QVERIFY(!yazici.personelgecisyaz(g));
        QVERIFY(m_baglanti->lastError().text().contains(QStringLiteral("feed refused")));
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from personel_giriscikis")).toInt(),
                 0);
        QCOMPARE(duyurulan.size(), 0);

        // Nothing is left open: the next write is committed where other connections see it.
        sql(QStringLiteral("drop trigger hareket_yok"));
        // After the trigger is dropped, the same writer succeeds, and m_db sees one row in each
        // table.
        QVERIFY(yazici.personelgecisyaz(g));
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from personel_giriscikis")).toInt(),
                 1);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from hareketler")).toInt(), 1);
    }

    // A read decided while a window holds a transaction open neither commits nor ends it.
    void writeJoinsAnOpenTransaction()
    {
        Ayarlar ayarlar;
        GecisYazici yazici(*m_sorgular, ayarlar);
        // The transaction is opened on the writer's own connection before the write.
        QVERIFY(m_baglanti->run(QStringLiteral("start transaction")));
        QVERIFY(m_baglanti->run(QStringLiteral("insert into gruplar (grup_adi) values ('new')")));
        QVERIFY(yazici.personelgecisyaz(izinliGecis()));
        // The write succeeded but m_db sees no feed row, so the writer did not commit the open
        // transaction.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from hareketler")).toInt(), 0);
        QVERIFY(m_baglanti->run(QStringLiteral("rollback")));
        // The rollback removes the writer's rows together with the unrelated gruplar insert, so
        // the write had joined that transaction.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from gruplar")).toInt(), 0);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from hareketler")).toInt(), 0);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from personel_giriscikis")).toInt(),
                 0);
    }

    // surucununKutuphanesi inspects the SQL driver's native handle. It must name the same client
    // library that HazirSorgular itself uses, with a non-empty file name and a positive version.
    void sqlDriverAndEngineShareTheClientLibrary()
    {
        // Here both are bound to the same library, so the engine hands the handle over.
        const auto surucu = HazirSorgular::surucununKutuphanesi(m_baglanti->handle());
        QVERIFY(surucu);
        QCOMPARE(*surucu, HazirSorgular::kendiKutuphanesi());
        QVERIFY(!surucu->dosya.isEmpty());
        QVERIFY(surucu->surum > 0);
    }

    void databaseErrorGivesNoFacts()
    {
        // Renaming the personnel table makes the person query fail.
        sql(QStringLiteral("rename table personel_kartlari to yok"));
        // A failed fetch yields no value at all, not partial facts, and leaves the error on the
        // connection.
        QVERIFY(!gecisBilgileriniOku(*m_sorgular, {QStringLiteral("00001"), 1, 2,
                                                   {kBugun, QTime(9, 0)}}));
        QVERIFY(m_baglanti->lastError().isValid());
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestGecisBilgisi)
#include "tst_gecisbilgisi.moc"
