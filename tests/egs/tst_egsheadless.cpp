#include "testdatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// The headless device station against the EGS bus simulator on a pty: the start-up
// sequence tells the bus its size, an allowed and a refused card get their answers, and
// the passages are stored.
class TestEgsHeadless : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_sim;
    QProcess m_station;
    QString m_simOutput;
    QString m_stationErrors;

    // Waits until the simulator has printed a line that ends with `text`.
    bool simulatorSays(const QString &text)
    {
        const auto seen = [&] {
            m_simOutput += QString::fromUtf8(m_sim.readAllStandardOutput());
            m_stationErrors += QString::fromUtf8(m_station.readAllStandardError());
            return m_simOutput.contains(text + u'\n');
        };
        if (QTest::qWaitFor(seen, 15000))
            return true;
        qWarning().noquote() << "simulator did not say" << text << "\nsimulator:\n"
                             << m_simOutput << "\nstation:\n" << m_stationErrors;
        return false;
    }

    static void stop(QProcess &process, int signalNumber)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        ::kill(process.processId(), signalNumber);
        if (!process.waitForFinished(5000))
            process.kill();
    }

private Q_SLOTS:
    void cleanup()
    {
        stop(m_station, SIGTERM);
        stop(m_sim, SIGTERM);
    }

    void cardsAreDecidedAnsweredAndStored()
    {
        auto db = TestDatabase::create();
        QVERIFY(db);
        // Two controllers at 5 and 9; Ayşe's group may pass the entrance at any time with
        // the readers' verify method, Can's group has no authority at the exit.
        const char *site[] = {
            "insert into users (kullanici, sifre, yetki, programyetkisi, sirketyetki, "
            "departmanyetki, bolumyetki, grupyetki) values ('egs', 'egs', 1, 1, 'All', 'All', "
            "'All', 'All')",
            "insert into kapi_gruplari (id, kapi_adi, antipassback) values (1, 'Ana Kapı', 0)",
            "insert into cihazlar (cihazno, cihazadi, cihazadres, giris_cikis, kapi_grubu) values "
            "(1, 'Giriş', 5, 1, 1), (2, 'Çıkış', 9, 2, 1)",
            "insert into gruplar (id, grup_adi) values (1, 'Yönetim'), (2, 'Ziyaret')",
            "insert into kapi_yetkileri (cihazno, grup_id, herzamanyetki, parmakiziyetki, "
            "kartyetki, sifreyetki) values (1, 1, 1, 1, 1, 1), (2, 2, 1, 0, 1, 1)",
            "insert into personel_kartlari (id, kartno, adi, soyadi, grup_kod, giristarihi) "
            "values (1, '0001234567', 'Ayşe', 'Yılmaz', 1, '2015-01-05'), "
            "(2, '0007654321', 'Can', 'Polat', 2, '2015-01-05')",
        };
        for (const char *statement : site)
            QVERIFY(db->exec(QString::fromUtf8(statement)));

        m_sim.start(QStringLiteral(EGSSIM_PATH),
                    {QStringLiteral("--address"), QStringLiteral("5"), QStringLiteral("--address"),
                     QStringLiteral("9")});
        QVERIFY(m_sim.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(m_sim.canReadLine(), 10000);
        const QString first = QString::fromUtf8(m_sim.readLine()).trimmed();
        QVERIFY2(first.startsWith(QLatin1String("pty /dev/")), qPrintable(first));

        const QString ini = db->writeIni(
            m_dir.path(),
            {QStringLiteral("[ayarlar]"), QStringLiteral("cihazmodel=1"),
             QStringLiteral("comport=") + first.mid(4), QStringLiteral("izinsizlerikaydet=1"),
             QStringLiteral("[kullanicilar]"), QStringLiteral("kullaniciadi=egs"),
             QStringLiteral("parolahatirla=1"), QStringLiteral("parola=egs")});
        m_station.start(QStringLiteral(ACCESS_EXECUTABLE),
                        {QStringLiteral("--headless"), QStringLiteral("--config"), ini});
        QVERIFY(m_station.waitForStarted());

        QVERIFY(simulatorSays(QStringLiteral("<- 01 00 02 01 01 FF FF 09  device count 2")));
        m_sim.write("card 5 1234567\n");
        QVERIFY(simulatorSays(QStringLiteral("<- 05 01 02 01 01 FF FF 09  answer to 5: allow")));
        m_sim.write("card 9 7654321\n");
        QVERIFY(simulatorSays(QStringLiteral("<- 09 02 02 01 01 FF FF 09  answer to 9: refuse")));

        QCOMPARE(db->column(QStringLiteral(
                     "select concat_ws(',', personel_id, cihaz, giris_izin, mesaj, gecis_tip) "
                     "from personel_giriscikis order by id")),
                 (QStringList{QStringLiteral("1,1,1,1,1"), QStringLiteral("2,2,2,12,1")}));
        QCOMPARE(db->column(QStringLiteral("select concat_ws(',', kartno, cihaz, gecisdurum) "
                                           "from hareketler order by id")),
                 (QStringList{QStringLiteral("0001234567,1,1"),
                              QStringLiteral("0007654321,2,2")}));

        stop(m_station, SIGTERM);
        QCOMPARE(m_station.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_station.exitCode(), 0);
        const QString lines = QString::fromUtf8(m_station.readAllStandardOutput());
        QVERIFY2(lines.contains(QStringLiteral("allowed\t0001234567\tAyşe Yılmaz")),
                 qPrintable(lines));
        QVERIFY2(lines.contains(QStringLiteral("0007654321\tCan Polat")), qPrintable(lines));
    }
};

QTEST_GUILESS_MAIN(TestEgsHeadless)
#include "tst_egsheadless.moc"
