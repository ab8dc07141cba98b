/*
 * Runs the real station executable in headless mode against the MW simulator process. It uses a
 * test database filled by SQL and an ini file that points the station at the simulator's pty.
 * Cards are typed into the simulator's stdin, and its stdout shows the answers. The station's
 * stderr, with the access.mw debug category on, shows each poll and its time-out. The test then
 * reads the stored rows from two tables and, after stopping the station with SIGTERM, its stdout
 * lines.
 */
#include "testdatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// The headless device station against the MW bus simulator on a pty, with three
// controllers of which the third never replies: cards at the other two are decided,
// answered and stored, and the silent one ends up polled with the short time-out.
class TestMwHeadless : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_sim;
    QProcess m_station;
    // Both strings only grow; collect appends whatever each process has produced since the last
    // read.
    QString m_simOutput;
    QString m_stationErrors;

    void collect()
    {
        m_simOutput += QString::fromUtf8(m_sim.readAllStandardOutput());
        m_stationErrors += QString::fromUtf8(m_station.readAllStandardError());
    }

    // Waits until `output` (what the simulator or the station has printed) holds the
    // line `text`.
    bool says(const QString &text, const QString &output)
    {
        // output refers to one of the two members, so each call to collect updates the very text
        // being checked.
        const auto seen = [&] {
            collect();
            // Matching text followed by a newline requires a line that ends with text; output
            // still partway through a line does not count.
            return output.contains(text + u'\n');
        };
        if (QTest::qWaitFor(seen, 15000))
            return true;
        // On time-out, both logs are printed to show where things stopped.
        qWarning().noquote() << "no line" << text << "\nsimulator:\n"
                             << m_simOutput << "\nstation:\n" << m_stationErrors;
        return false;
    }

    static void stop(QProcess &process, int signalNumber)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        ::kill(process.processId(), signalNumber);
        // The process gets five seconds to exit after the signal and is then killed.
        if (!process.waitForFinished(5000))
            process.kill();
    }

private Q_SLOTS:
    void cleanup()
    {
        // Runs after each test, so neither process outlives a failed check.
        stop(m_station, SIGTERM);
        stop(m_sim, SIGTERM);
    }

    void cardsAreDecidedAndAnsweredWhileASilentControllerIsSkipped()
    {
        auto db = TestDatabase::create();
        QVERIFY(db);
        // Controllers 1 (entrance) and 2 (exit) answer, 3 is switched off at the door.
        // Ayşe's group may pass the entrance; Can's group may not use cards at the exit.
        const char *site[] = {
            "insert into users (kullanici, sifre, yetki, programyetkisi, sirketyetki, "
            "departmanyetki, bolumyetki, grupyetki) values ('mw', 'mw', 1, 1, 'All', 'All', "
            "'All', 'All')",
            "insert into kapi_gruplari (id, kapi_adi, antipassback) values (1, 'Ana Kapı', 0)",
            "insert into cihazlar (cihazno, cihazadi, giris_cikis, kapi_grubu) values "
            "(1, 'Giriş', 1, 1), (2, 'Çıkış', 2, 1), (3, 'Arşiv', 1, 1)",
            "insert into gruplar (id, grup_adi) values (1, 'Yönetim'), (2, 'Ziyaret')",
            "insert into kapi_yetkileri (cihazno, grup_id, herzamanyetki, parmakiziyetki, "
            "kartyetki, sifreyetki) values (1, 1, 1, 1, 1, 1), (2, 2, 1, 1, 0, 1)",
            "insert into personel_kartlari (id, kartno, adi, soyadi, grup_kod, giristarihi) "
            "values (1, '0012345678', 'Ayşe', 'Yılmaz', 1, '2015-01-05'), "
            "(2, '0000000255', 'Can', 'Polat', 2, '2015-01-05')",
        };
        for (const char *statement : site)
            QVERIFY(db->exec(QString::fromUtf8(statement)));

        // The simulator serves controllers 1, 2 and 3 and leaves 3 silent, as the class comment
        // describes.
        m_sim.start(QStringLiteral(MWSIM_PATH),
                    {QStringLiteral("--silent"), QStringLiteral("3"), QStringLiteral("1,2,3")});
        QVERIFY(m_sim.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(m_sim.canReadLine(), 10000);
        // The first line announces the pty; mid(4) drops "pty " and leaves the device path for
        // comport.
        const QString first = QString::fromUtf8(m_sim.readLine()).trimmed();
        QVERIFY2(first.startsWith(QLatin1String("pty /dev/")), qPrintable(first));

        const QString ini = db->writeIni(
            m_dir.path(),
            {QStringLiteral("[ayarlar]"), QStringLiteral("cihazmodel=2"),
             QStringLiteral("comport=") + first.mid(4), QStringLiteral("izinsizlerikaydet=1"),
             QStringLiteral("[kullanicilar]"), QStringLiteral("kullaniciadi=mw"),
             QStringLiteral("parolahatirla=1"), QStringLiteral("parola=mw")});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Turns on the debug output that the poll lines checked below are read from.
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("access.mw.debug=true"));
        m_station.setProcessEnvironment(env);
        m_station.start(QStringLiteral(ACCESS_EXECUTABLE),
                        {QStringLiteral("--headless"), QStringLiteral("--config"), ini});
        QVERIFY(m_station.waitForStarted());

        // Card 00bc614e is Ayşe's 0012345678, and her group may pass device 1. Card 000000ff is
        // Can's 0000000255, and his group has no card right at device 2, hence N.
        m_sim.write("card 1 00bc614e\n");
        QVERIFY(says(QStringLiteral("answer 001 00bc614e Y"), m_simOutput));
        m_sim.write("card 2 000000ff\n");
        QVERIFY(says(QStringLiteral("answer 002 000000ff N"), m_simOutput));

        // Three full time-outs, then the short one of an absent controller.
        QVERIFY(says(QStringLiteral("access.mw: poll 003 (100 ms)"),
                     m_stationErrors));
        // Exactly three 700 ms polls of 003 came before the first 100 ms one.
        QCOMPARE(m_stationErrors.count(QStringLiteral("poll 003 (700 ms)")), 3);

        // Both cards, the allowed one and the refused one, are stored in both tables, one row
        // each, in the order they were read.
        QCOMPARE(db->column(QStringLiteral(
                     "select concat_ws(',', personel_id, cihaz, giris_izin, mesaj, gecis_tip) "
                     "from personel_giriscikis order by id")),
                 (QStringList{QStringLiteral("1,1,1,1,2"), QStringLiteral("2,2,2,13,2")}));
        QCOMPARE(db->column(QStringLiteral("select concat_ws(',', kartno, cihaz, gecisdurum) "
                                           "from hareketler order by id")),
                 (QStringList{QStringLiteral("0012345678,1,1"),
                              QStringLiteral("0000000255,2,2")}));

        // SIGTERM must end the station normally with exit code 0 before its stdout is read.
        stop(m_station, SIGTERM);
        QCOMPARE(m_station.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_station.exitCode(), 0);
        const QString lines = QString::fromUtf8(m_station.readAllStandardOutput());
        QVERIFY2(lines.contains(QStringLiteral("allowed\t0012345678\tAyşe Yılmaz")),
                 qPrintable(lines));
        QVERIFY2(lines.contains(QStringLiteral("0000000255\tCan Polat")), qPrintable(lines));
    }
};

QTEST_GUILESS_MAIN(TestMwHeadless)
#include "tst_mwheadless.moc"
