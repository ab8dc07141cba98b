/*
 * Tests the door-authority statements of GecisYetkileri against a real server through a
 * KayitOrtami that init() sets up fresh for each test and cleanup() drops. Each test starts from
 * the same five kapi_yetkileri rows. The copy test builds its expectation from the table as it
 * stands and then compares the whole table, so a change to any other row also fails it. The
 * plan-count and device-name tests call their statements on the same connection.
 */
#include "gecisyetkileri.h"
#include "kayitortami.h"

// The statements of the authorities window against a real server: the "Copy from"
// update, the count of authorities that name a day plan, and the device names.
class TestGecisYetkileri : public QObject
{
    Q_OBJECT

    std::unique_ptr<KayitOrtami> m_ortam;

    // A failed statement fails the test with the statement as its message; QVERIFY2 returns only
    // from this helper, so the calling test runs on.
    void sql(const QString &komut) { QVERIFY2(m_ortam->db->exec(komut), qPrintable(komut)); }

    // Every authority row as "device:group:always,finger,card,password:mon..sun".
    QStringList yetkiler()
    {
        // Ordering by device and group keeps the list stable for whole-list comparisons; the
        // second inserted row reads "3:2:1,0,1,0:0,0,0,0,0,0,0".
        return m_ortam->db->column(QStringLiteral(
            "select concat(cihazno, ':', grup_id, ':', concat_ws(',', herzamanyetki, "
            "parmakiziyetki, kartyetki, sifreyetki), ':', concat_ws(',', pazartesi, sali, "
            "carsamba, persembe, cuma, cumartesi, pazar)) from kapi_yetkileri "
            "order by cihazno, grup_id"));
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<KayitOrtami>();
        QVERIFY(m_ortam->kur());
        // Groups 1 and 2 at devices 3, 7 and 12345, each row with its own settings.
        sql(QStringLiteral(
            "insert into kapi_yetkileri (cihazno, grup_id, herzamanyetki, parmakiziyetki, "
            "kartyetki, sifreyetki, pazartesi, sali, carsamba, persembe, cuma, cumartesi, "
            "pazar) values "
            "(3, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0), (3, 2, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0), "
            "(7, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0, 0), (7, 2, 0, 0, 1, 1, 2, 2, 2, 2, 2, 3, 3), "
            "(12345, 2, 0, 1, 1, 0, 4, 0, 4, 0, 4, 0, 4)"));
    }

    void cleanup() { m_ortam.reset(); }

    void copyTakesTheSameGroupAtTheSourceDevice_data()
    {
        QTest::addColumn<int>("hedef");
        QTest::addColumn<int>("kaynak");
        QTest::addColumn<int>("grup");
        QTest::addColumn<QString>("degisen"); // the changed row afterwards; empty: none
        QTest::newRow("device 7 onto device 3 of group 2") << 3 << 7 << 2
                                                           << "3:2:0,0,1,1:2,2,2,2,2,3,3";
        // Copying a device onto itself leaves every row as it was.
        QTest::newRow("own device") << 7 << 7 << 2 << "";
        // Device 12345 has no group 1 row, so the target keeps its own settings and the call still
        // reports success.
        QTest::newRow("source without the group's row") << 3 << 12345 << 1 << "";
        QTest::newRow("five-digit source") << 3 << 12345 << 2 << "3:2:0,1,1,0:4,0,4,0,4,0,4";
    }

    void copyTakesTheSameGroupAtTheSourceDevice()
    {
        QFETCH(int, hedef);
        QFETCH(int, kaynak);
        QFETCH(int, grup);
        QFETCH(QString, degisen);
        QStringList beklenen = yetkiler();
        if (!degisen.isEmpty()) {
            // For "3:2:0,0,1,1:..." the key is "3:2:"; the trailing colon stops it from matching a
            // row of a longer group number such as "3:20".
            const QString anahtar = degisen.section(u':', 0, 1) + u':';
            for (QString &satir : beklenen) {
                if (satir.startsWith(anahtar))
                    satir = degisen;
            }
        }
        QVERIFY(GecisYetkileri::yetkiKopyala(*m_ortam->datalar, hedef, kaynak, grup));
        QCOMPARE(yetkiler(), beklenen);
    }

    void planUseCountsRowsNotWeekdays()
    {
        // Plan 2 fills five weekdays of the 7/2 row but counts once, because rows are counted and
        // not days.
        QCOMPARE(GecisYetkileri::planKullanimi(m_ortam->datalar->baglanti, 2), 1);
        QCOMPARE(GecisYetkileri::planKullanimi(m_ortam->datalar->baglanti, 1), 1);
        QCOMPARE(GecisYetkileri::planKullanimi(m_ortam->datalar->baglanti, 4), 1);
        QCOMPARE(GecisYetkileri::planKullanimi(m_ortam->datalar->baglanti, 9), 0);
        // This sets Sunday to plan 1 on both device 3 rows, so plan 1 is then named by 7/1, 3/1
        // and 3/2.
        sql(QStringLiteral("update kapi_yetkileri set pazar=1 where cihazno=3"));
        QCOMPARE(GecisYetkileri::planKullanimi(m_ortam->datalar->baglanti, 1), 3);
    }

    void devicesByNumber()
    {
        sql(QStringLiteral("insert into cihazlar (cihazno, cihazadi) values (7, 'Vault'), "
                           "(3, 'Lobby'), (12345, 'Dock')"));
        QString hata;
        const auto cihazlar = GecisYetkileri::cihazlar(m_ortam->datalar->baglanti, &hata);
        QVERIFY2(cihazlar, qPrintable(hata));
        // The list follows device number and not name: it was inserted as 7, 3, 12345, and "Dock"
        // would come first by name.
        QCOMPARE(*cihazlar, (QList<QPair<QString, int>>{
                                {"Lobby", 3}, {"Vault", 7}, {"Dock", 12345}}));
    }
};

QTEST_GUILESS_MAIN(TestGecisYetkileri)
#include "tst_gecisyetkileri.moc"
