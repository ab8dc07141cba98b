/*
 * Runs the windowless station two ways against a database loaded from the demo script. As a
 * separate process it is started with --headless and a generated ini. The tests either wait for
 * its login line on standard error and send a signal, expecting exit code 0, or expect a refusal
 * message, a nonzero code and empty standard output. In process, BasliksizIstasyon writes into
 * captured streams, and hareketYazildi is emitted on its engine by hand to check the exact line
 * written per read.
 */
#include "accessini.h"
#include "basliksiz.h"
#include "gecismotoru.h"
#include "testdatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <csignal>

// The device station without windows: as a process against the demo site (start, stop
// on a signal, refusals), and in process for what it writes per decided read.
class TestHeadless : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Null when the database cannot be made or the demo script fails, so callers check only the
    // pointer.
    std::unique_ptr<TestDatabase> demoSite()
    {
        auto db = TestDatabase::create();
        if (db && !db->execFile(TestDatabase::demoPath()))
            return nullptr;
        return db;
    }

    // The [kullanicilar] lines that make the station log in by itself with the given user and
    // password.
    static QStringList remembered(const QString &user, const QString &password)
    {
        return {QStringLiteral("[kullanicilar]"), QStringLiteral("kullaniciadi=") + user,
                QStringLiteral("parolahatirla=1"), QStringLiteral("parola=") + password};
    }

    static void start(QProcess &process, const QString &ini)
    {
        process.setProgram(QStringLiteral(ACCESS_EXECUTABLE));
        process.setArguments({QStringLiteral("--headless"), QStringLiteral("--config"), ini});
        process.start();
    }

    // Reads standard error until `text` appears or the process ends.
    static bool waitForError(QProcess &process, const QString &text, QString *seen)
    {
        QElapsedTimer timer;
        timer.start();
        // Polls every 200 ms for up to 15 seconds, leaving early once the process has ended; the
        // read after the loop picks up what a finished process left buffered.
        while (!seen->contains(text) && timer.elapsed() < 15000) {
            if (process.state() == QProcess::NotRunning)
                break;
            process.waitForReadyRead(200);
            *seen += QString::fromUtf8(process.readAllStandardError());
        }
        *seen += QString::fromUtf8(process.readAllStandardError());
        return seen->contains(text);
    }

private Q_SLOTS:
    void stopsCleanlyOnSignal_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("demo site, SIGTERM") << 0 << int(SIGTERM);
        QTest::newRow("demo site, SIGINT") << 0 << int(SIGINT);
        QTest::newRow("model without link, SIGTERM") << 7 << int(SIGTERM);
    }

    void stopsCleanlyOnSignal()
    {
        QFETCH(int, model);
        QFETCH(int, signalNumber);
        auto db = demoSite();
        QVERIFY(db);
        const QString ini
            = db->writeIni(m_dir.path(), QStringList{QStringLiteral("[ayarlar]"),
                                                     QStringLiteral("cihazmodel=%1").arg(model)}
                                             + remembered("root", "qzv"));
        QProcess station;
        start(station, ini);
        QVERIFY(station.waitForStarted());
        QString errors;
        // Waiting for the login line makes the signal reach a station that has finished starting;
        // the collected text is printed if the line never comes.
        QVERIFY2(waitForError(station, QStringLiteral("logged in as \"root\""), &errors),
                 qPrintable(errors));
        QCOMPARE(station.state(), QProcess::Running);

        ::kill(station.processId(), signalNumber);
        // The limit only catches a station that ignores the signal; a loaded machine
        // stops it well within.
        QVERIFY2(station.waitForFinished(10000), "the station did not stop on the signal");
        // A process killed by the signal's default action is reported by QProcess as a crash exit,
        // so NormalExit with code 0 shows the station handled the signal and shut down itself.
        QCOMPARE(station.exitStatus(), QProcess::NormalExit);
        QCOMPARE(station.exitCode(), 0);
    }

    // The izleyici user added below has yetki 1 but programyetkisi 0, and its row expects a
    // refusal for lacking device control authority.
    void refusesToRun_data()
    {
        QTest::addColumn<QStringList>("iniLines");
        QTest::addColumn<bool>("missingDatabase");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password")
            << remembered("root", "QZV") << false << "Wrong Password...";
        QTest::newRow("unknown user")
            << remembered("nobody", "qzv") << false << "Cannot found User...";
        QTest::newRow("no remembered password")
            << QStringList{"[kullanicilar]", "kullaniciadi=root", "parolahatirla=0", "parola=qzv"}
            << false << "holds no remembered login";
        QTest::newRow("no login section") << QStringList{} << false << "holds no remembered login";
        QTest::newRow("watching user")
            << remembered("izleyici", "1234") << false << "has no device control authority";
        QTest::newRow("device link that cannot open its port")
            << (QStringList{"[ayarlar]", "cihazmodel=1", "comport=/nonexistent/ttyX"}
                + remembered("root", "qzv"))
            << false << "Warning: Couldn't connect CommPort.";
        QTest::newRow("no database")
            << remembered("root", "qzv") << true
            << "Cannot connect to MySql Database. Please check the connection settings in "
               "access.ini file.";
    }

    void refusesToRun()
    {
        QFETCH(QStringList, iniLines);
        QFETCH(bool, missingDatabase);
        QFETCH(QString, message);
        auto db = demoSite();
        QVERIFY(db);
        QVERIFY(
            db->exec(QStringLiteral("insert into users (kullanici, sifre, yetki, programyetkisi) "
                                    "values ('izleyici', '1234', 1, 0)")));
        const QString ini = db->writeIni(m_dir.path(), iniLines);
        // Rewrites only the database= line to a name that does not exist, so the connection fails
        // while every other setting stays as written.
        if (missingDatabase) {
            QFile file(ini);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(file.readAll());
            file.close();
            text.replace(QStringLiteral("database=") + db->name(),
                         QStringLiteral("database=no_such_database_here"));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text.toUtf8());
        }
        QProcess station;
        start(station, ini);
        // A refused station exits by itself, so waiting for it to finish is enough.
        QVERIFY(station.waitForFinished(15000));
        const QString errors = QString::fromUtf8(station.readAllStandardError());
        QVERIFY2(errors.contains(message), qPrintable(errors));
        QVERIFY(station.exitCode() != 0);
        QVERIFY(station.readAllStandardOutput().isEmpty());
    }

    void writesOneLinePerDecidedRead()
    {
        auto db = demoSite();
        QVERIFY(db);
        AccessIni ini(db->writeIni(m_dir.path(), QStringList{"[ayarlar]", "cihazmodel=7"}
                                                     + remembered("root", "qzv")));
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        BasliksizIstasyon station(ini, outStream, errStream);
        QVERIFY2(station.baslat(), qPrintable(err));
        QVERIFY(station.istasyon().motor());

        Hareket allowed;
        allowed.id = 7;
        allowed.kartno = QStringLiteral("0000012345");
        allowed.isim = QStringLiteral("Ayşe Yılmaz");
        allowed.tarih = QDate(2024, 3, 5);
        allowed.saat = QTime(8, 5);
        allowed.kapiId = 1;
        allowed.cihaz = 2;
        allowed.gecisdurum = 1;
        allowed.durummesaj = 1;
        allowed.girisCikis = 2;
        allowed.gecisTip = 2;
        // Starts as a copy of the allowed read, then changes device, door, status and codes, so
        // each column of its line differs.
        Hareket unknownDevice = allowed;
        unknownDevice.id = 8;
        unknownDevice.cihaz = 99;
        unknownDevice.kapiId = 0;
        unknownDevice.gecisdurum = 3;
        unknownDevice.durummesaj = 10;
        unknownDevice.gecisTip = 1;
        unknownDevice.girisCikis = 1;
        Q_EMIT station.istasyon().motor()->hareketYazildi(allowed);
        Q_EMIT station.istasyon().motor()->hareketYazildi(unknownDevice);
        // One tab-separated line per emission: date, time, id, decision, card, name, door, device,
        // In/Out, verify method and explanation. The second read's door 0 and device 99 have no
        // names, so they print as raw numbers.
        QCOMPARE(out, QStringLiteral(
                          "2024-03-05\t08:05:00\t7\tallowed\t0000012345\tAyşe Yılmaz\tAna Giriş\t"
                          "2 Ana Çıkış Turnike\tOut\tCard\tAccess allowed\n"
                          "2024-03-05\t08:05:00\t8\trefused Tanımsız Cihaz\t0000012345\t"
                          "Ayşe Yılmaz\t0\t99\tIn\tFinger Print\tUnknown Device\n"));
        // After durdur, datalar() is null.
        station.durdur();
        QVERIFY(!station.istasyon().datalar());
    }
};

QTEST_GUILESS_MAIN(TestHeadless)
#include "tst_headless.moc"
