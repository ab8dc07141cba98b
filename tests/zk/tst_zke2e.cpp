#include "testdatabase.h"
#include "zksimprocess.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// The whole road of a ZK read: simulated terminals on loopback, the headless station on
// the demo site, the engine's decision, the stored rows and the answer on the right
// terminal; then supervision noticing a terminal that went away and came back.
class TestZkEndToEnd : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void readsAnswersAndSupervision()
    {
        auto db = TestDatabase::create();
        QVERIFY(db);
        QVERIFY(db->execFile(TestDatabase::demoPath()));

        // Devices 1 and 2 of the demo site on two simulators; device 3 is switched off.
        ZkSimProcess giris;
        ZkSimProcess cikis;
        QVERIFY(giris.start());
        QVERIFY(cikis.start());
        const QString portu = QStringLiteral("update cihazlar set ipport=%1 where cihazno=%2");
        QVERIFY(db->exec(portu.arg(giris.port()).arg(1)));
        QVERIFY(db->exec(portu.arg(cikis.port()).arg(2)));
        QVERIFY(db->exec(QStringLiteral("update cihazlar set aktif=0 where cihazno=3")));

        auto durum = [&db](int cihazno) {
            return db->scalar(QStringLiteral("select durum from cihazlar where cihazno=%1")
                                  .arg(cihazno))
                .toInt();
        };

        // A check every 2 ticks (half a second) keeps the supervision part short.
        const QString ini = db->writeIni(
            m_dir.path(),
            {"[ayarlar]", "cihazmodel=0", "beklemesuresi=2", "izinsizlerikaydet=1",
             "[kullanicilar]", "kullaniciadi=root", "parolahatirla=1", "parola=qzv"});
        QProcess station;
        station.start(QStringLiteral(ACCESS_EXECUTABLE),
                      {QStringLiteral("--headless"), QStringLiteral("--config"), ini});
        QVERIFY(station.waitForStarted());
        auto stopStation = qScopeGuard([&station] {
            if (station.state() != QProcess::NotRunning) {
                ::kill(station.processId(), SIGTERM);
                if (!station.waitForFinished(5000))
                    station.kill();
            }
        });
        QVERIFY2(giris.waitFor(QStringLiteral(": open")) >= 0, qPrintable(giris.output()));
        QVERIFY2(cikis.waitFor(QStringLiteral(": open")) >= 0, qPrintable(cikis.output()));
        QTRY_COMPARE_WITH_TIMEOUT(
            db->column(QStringLiteral("select durum from cihazlar order by cihazno")),
            (QStringList{"1", "1", "2"}), 10000);

        // Allowed: Ayşe Yılmaz (management, any time) with her card at the entrance.
        int from = giris.lines().size();
        giris.send(QStringLiteral("1 2"));
        QVERIFY2(giris.waitFor(QStringLiteral("display"), from) >= 0, qPrintable(giris.output()));
        QVERIFY(giris.waitFor(QStringLiteral("unlock 30"), from) >= 0);
        QVERIFY(giris.waitFor(QStringLiteral("sound 0"), from) >= 0);
        QVERIFY2(giris.waitFor(QStringLiteral("display \" Access Enabled\" | \"     00001\" | "
                                              "\"  Ayşe Yılmaz\" | \"\""),
                               from)
                     >= 0,
                 qPrintable(giris.output()));

        // Refused: a number nobody has, at the exit; then an unreadable finger there.
        from = cikis.lines().size();
        cikis.send(QStringLiteral("99 2"));
        QVERIFY2(cikis.waitFor(QStringLiteral("display"), from) >= 0, qPrintable(cikis.output()));
        QVERIFY(cikis.waitFor(QStringLiteral("sound 2"), from) >= 0);
        QVERIFY(cikis.waitFor(QStringLiteral("display \"Access Disabled\" | \"     00099\" | "
                                             "\"Tanımsız Personel\" | \"\""),
                              from)
                >= 0);
        from = cikis.lines().size();
        cikis.send(QStringLiteral("-1 1"));
        QVERIFY(cikis.waitFor(QStringLiteral("display \"Access Disabled\" | \"     ?????\""), from)
                >= 0);
        QCOMPARE(cikis.output().count(QStringLiteral("unlock")), 0);
        QCOMPARE(giris.output().count(QStringLiteral("display")), 1);

        QCOMPARE(db->column(QStringLiteral(
                     "select concat_ws(',', personel_id, cihaz, giris_izin, mesaj, gecis_tip, "
                     "giris_cikis) from personel_giriscikis order by id")),
                 (QStringList{"1,1,1,1,2,1", "0,2,2,5,2,2"}));
        QCOMPARE(db->column(QStringLiteral(
                     "select concat_ws(',', kartno, isim, cihaz, gecisdurum, durummesaj) "
                     "from hareketler order by id")),
                 (QStringList{"00001,Ayşe Yılmaz,1,1,1", "00099,Tanımsız Personel,2,2,5",
                              "?????,Tanımsız Personel,2,2,5"}));

        // The exit terminal goes away: marked "Not Connected", and connected again when
        // it is back on its port.
        const quint16 port = cikis.port();
        cikis.kill();
        QTRY_COMPARE_WITH_TIMEOUT(durum(2), 2, 10000);
        QCOMPARE(durum(1), 1);
        QVERIFY(cikis.start(port));
        QVERIFY2(cikis.waitFor(QStringLiteral(": open")) >= 0, qPrintable(cikis.output()));
        QTRY_COMPARE_WITH_TIMEOUT(durum(2), 1, 10000);
        const QString deneme = QStringLiteral("select denemesayisi from cihazlar where cihazno=2");
        QCOMPARE(db->scalar(deneme).toInt(), 0);

        // A terminal that stops answering is noticed as well.
        cikis.send(QStringLiteral("silent"));
        QTRY_COMPARE_WITH_TIMEOUT(durum(2), 2, 10000);
        cikis.send(QStringLiteral("answer"));
        QTRY_COMPARE_WITH_TIMEOUT(durum(2), 1, 10000);

        ::kill(station.processId(), SIGTERM);
        QVERIFY(station.waitForFinished(5000));
        QCOMPARE(station.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestZkEndToEnd)
#include "tst_zke2e.moc"
