/*
 * Checks two start-up pieces: a second SingleInstance on the same key fails to claim it and makes
 * the first emit activationRequested, and KomutSatiri::coz turns an argument list into a config
 * path, a headless flag and an error text.
 */
#include "baslangic.h"
#include "singleinstance.h"

#include <QSignalSpy>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondStartReachesTheFirst()
    {
        // The process id keeps the key apart from other test runs on the same machine.
        const QString key = QStringLiteral("tst-access-single-%1").arg(QCoreApplication::applicationPid());
        SingleInstance first(key);
        QVERIFY(first.claim());
        QSignalSpy spy(&first, &SingleInstance::activationRequested);
        SingleInstance second(key);
        QVERIFY(!second.claim());
        // The signal arrives asynchronously, so spy.wait runs the event loop for up to 2000 ms.
        QVERIFY(spy.wait(2000));
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("config");
        QTest::addColumn<bool>("headless");
        QTest::addColumn<bool>("error");
        // Without --config the path is access.ini in the directory passed to coz.
        QTest::newRow("none") << QStringList{"access"} << "/opt/st/access.ini" << false << false;
        QTest::newRow("config") << QStringList{"access", "--config", "/tmp/a.ini"} << "/tmp/a.ini" << false
                                << false;
        QTest::newRow("headless") << QStringList{"access", "--headless", "--config=/tmp/b.ini"}
                                  << "/tmp/b.ini" << true << false;
        // An unknown option fills hata and keeps the default path.
        QTest::newRow("unknown") << QStringList{"access", "--bogus"} << "/opt/st/access.ini" << false << true;
    }

    void commandLine()
    {
        QFETCH(QStringList, args);
        const KomutSatiri k = KomutSatiri::coz(args, QStringLiteral("/opt/st"));
        QTEST(k.configPath, "config");
        QTEST(k.headless, "headless");
        QTEST(!k.hata.isEmpty(), "error");
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
