#include "transport.h"
#include "zklineterminal.h"
#include "zksimprocess.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

// A pipe whose far end is a scripted terminal: each request written gets the bytes
// `answer` returns for it, delivered within the write.
class ScriptedTransport : public LoopbackTransport
{
    Q_OBJECT
public:
    using LoopbackTransport::LoopbackTransport;
    std::function<QByteArray(const zkprotocol::Request &)> answer;

    qint64 write(const QByteArray &bytes) override
    {
        const qint64 n = LoopbackTransport::write(bytes);
        if (n > 0 && answer) {
            const auto request = zkprotocol::decodeRequest(QByteArrayView(bytes).chopped(1));
            if (request)
                inject(answer(*request));
        }
        return n;
    }
};

// The terminal layer with its byte pipe handed in by the test.
class PipedTerminal : public ZkLineTerminal
{
    Q_OBJECT
public:
    PipedTerminal()
    {
        setObjectName(QStringLiteral("zkem1"));
        setLimits({100, 50});
        pipe->answer = [](const zkprotocol::Request &r) {
            return zkprotocol::encodeReply({r.seq, true, {}});
        };
    }

    ~PipedTerminal() override { delete pipe.data(); } // the one no open has taken

    QPointer<ScriptedTransport> pipe = new ScriptedTransport;
    QStringList opened;

protected:
    std::unique_ptr<Transport> networkTransport(const QString &address, int port) override
    {
        opened << QStringLiteral("network %1 %2").arg(address).arg(port);
        return take();
    }
    std::unique_ptr<Transport> serialTransport(int portNumber, int baudRate) override
    {
        opened << QStringLiteral("serial %1 %2").arg(portNumber).arg(baudRate);
        return take();
    }

private:
    std::unique_ptr<Transport> take()
    {
        // Each open gets a fresh pipe with the same far end.
        auto *next = new ScriptedTransport;
        next->answer = pipe->answer;
        std::unique_ptr<Transport> current(pipe.data());
        pipe = next;
        return current;
    }
};

// Runs `call` and tells whether it ran the event loop (a wait for a reply does).
static bool runsEventLoop(const std::function<void()> &call)
{
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    call();
    const bool result = ran;
    QCoreApplication::processEvents(); // the probe must not outlive `ran`
    return result;
}

// The terminal layer: the requests each operation sends, which ones wait, time-outs,
// late answers and events, and the same over TCP against the simulator.
class TestZkTerminal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void operationsSendTheirRequests()
    {
        PipedTerminal t;
        ScriptedTransport *pipe = t.pipe;
        QVERIFY(t.openNetworkLink(QStringLiteral("10.0.0.5"), 4370));
        QCOMPARE(t.opened, QStringList{QStringLiteral("network 10.0.0.5 4370")});
        QVERIFY(t.checkLink(1));
        QVERIFY(t.unlockDoor(1, 30));
        QVERIFY(t.playSound(2));
        QVERIFY(t.clearDisplay());
        QVERIFY(t.writeDisplayLine(0, 0, QStringLiteral(" Access Enabled")));
        QVERIFY(t.writeDisplayLine(3, 0, QString()));
        QVERIFY(t.finishAnswer(1));
        QCOMPARE(pipe->written,
                 QByteArray("1 OPEN\n2 CHECK 1\n3 UNLOCK 1 30\n4 SOUND 2\n5 CLEAR\n"
                            "6 LINE 0 0  Access Enabled\n7 LINE 3 0 \n8 FINISH 1\n"));
    }

    void serialOpen_data()
    {
        QTest::addColumn<int>("baud");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("115200") << 115200 << true
                                << QStringList{QStringLiteral("serial 3 115200")};
        QTest::newRow("no speed") << 0 << false << QStringList();
    }

    void serialOpen()
    {
        QFETCH(int, baud);
        QFETCH(bool, opens);
        QFETCH(QStringList, opened);
        PipedTerminal t;
        ScriptedTransport *pipe = t.pipe;
        QCOMPARE(t.openSerialLink(3, 7, baud), opens);
        QCOMPARE(t.opened, opened);
        if (opens)
            QCOMPARE(pipe->written, QByteArray("1 OPEN 7\n"));
    }

    void openFails_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("port does not open") << QStringLiteral("closed");
        QTest::newRow("terminal refuses") << QStringLiteral("refuses");
        QTest::newRow("terminal silent") << QStringLiteral("silent");
    }

    void openFails()
    {
        QFETCH(QString, how);
        PipedTerminal t;
        ScriptedTransport *pipe = t.pipe;
        if (how == QLatin1String("closed"))
            pipe->setOpenFails(true);
        pipe->answer = [how](const zkprotocol::Request &r) {
            return how == QLatin1String("refuses") ? zkprotocol::encodeReply({r.seq, false, {}})
                                                   : QByteArray();
        };
        QVERIFY(!t.openNetworkLink(QStringLiteral("127.0.0.1"), 4370));
        // A link that did not open carries nothing.
        QVERIFY(!t.unlockDoor(1, 30));
        QVERIFY(!t.checkLink(1));
    }

    void onlyOpenAndCheckWait()
    {
        PipedTerminal t;
        ScriptedTransport *pipe = t.pipe;
        QVERIFY(t.openNetworkLink(QStringLiteral("127.0.0.1"), 4370));
        pipe->answer = {}; // the terminal stops answering
        bool result = false;
        QVERIFY(!runsEventLoop([&] {
            result = t.unlockDoor(1, 30) && t.playSound(0) && t.clearDisplay()
                     && t.writeDisplayLine(1, 0, QStringLiteral("x")) && t.finishAnswer(1);
        }));
        QVERIFY2(result, "answers leave the station even when nobody replies");
        QVERIFY(runsEventLoop([&] { result = t.checkLink(1); }));
        QVERIFY(!result);
    }

    void lateAnswerDoesNotCountForTheNextRequest()
    {
        PipedTerminal t;
        ScriptedTransport *pipe = t.pipe;
        QVERIFY(t.openNetworkLink(QStringLiteral("127.0.0.1"), 4370));
        pipe->answer = {};
        QVERIFY(!t.checkLink(1)); // request 2 times out
        pipe->answer = [](const zkprotocol::Request &r) {
            // The late "OK" for request 2 arrives just before the refusal of request 3.
            return zkprotocol::encodeReply({2, true, {}})
                   + zkprotocol::encodeReply({r.seq, false, {}});
        };
        QVERIFY(!t.checkLink(1));
    }

    void eventsWaitForAWaitingCaller()
    {
        PipedTerminal t;
        ScriptedTransport *pipe = t.pipe;
        QVERIFY(t.openNetworkLink(QStringLiteral("127.0.0.1"), 4370));
        QSignalSpy events(&t, &ZkTerminal::attTransaction);

        pipe->inject("ATT 7 0 0 2 2024 3 5 8 5 59\n");
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0][0].value<ZkTransaction>().enrollNumber, 7);

        pipe->answer = [](const zkprotocol::Request &r) {
            return QByteArray("ATT 8 0 0 1 2024 3 5 8 6 0\n")
                   + zkprotocol::encodeReply({r.seq, true, {}});
        };
        QVERIFY(t.checkLink(1));
        QCOMPARE(events.size(), 1);
        QTRY_COMPARE(events.size(), 2);
        QCOMPARE(events[1][0].value<ZkTransaction>().enrollNumber, 8);
        QCOMPARE(events[1][0].value<ZkTransaction>().verifyMethod, 1);
    }

    void lostLinkFailsAtOnce()
    {
        PipedTerminal t;
        ScriptedTransport *pipe = t.pipe;
        QVERIFY(t.openNetworkLink(QStringLiteral("127.0.0.1"), 4370));
        Q_EMIT pipe->failed(QStringLiteral("peer gone"));
        bool result = true;
        QVERIFY(!runsEventLoop([&] { result = t.checkLink(1); }));
        QVERIFY(!result);
        QVERIFY(!t.playSound(0));
        // Opening again starts a new link.
        QVERIFY(t.openNetworkLink(QStringLiteral("127.0.0.1"), 4370));
        QVERIFY(t.checkLink(1));
    }

    void noiseFromTheTerminalIsIgnored()
    {
        PipedTerminal t;
        ScriptedTransport *pipe = t.pipe;
        QVERIFY(t.openNetworkLink(QStringLiteral("127.0.0.1"), 4370));
        QSignalSpy events(&t, &ZkTerminal::attTransaction);
        pipe->inject("garbage\nATT 1 2\n" + QByteArray(5000, '\x01')
                     + "\nATT 9 0 0 2 2024 1 1 0 0 0\n");
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0][0].value<ZkTransaction>().enrollNumber, 9);
        QVERIFY(t.checkLink(1));
    }

    void overTcpAgainstTheSimulator()
    {
        ZkSimProcess sim;
        QVERIFY(sim.start());
        ZkLineTerminal t;
        t.setObjectName(QStringLiteral("zkem1"));
        t.setLimits({1000, 300});
        QSignalSpy events(&t, &ZkTerminal::attTransaction);

        QVERIFY(t.openNetworkLink(QStringLiteral("127.0.0.1"), sim.port()));
        QVERIFY(sim.waitFor(QStringLiteral(": open")) > 0);
        QVERIFY(t.checkLink(1));

        QVERIFY(t.unlockDoor(1, 30));
        QVERIFY(t.playSound(0));
        QVERIFY(t.clearDisplay());
        const QStringList lines{QStringLiteral(" Access Enabled"), QStringLiteral("     00001"),
                                QStringLiteral("  Ayşe Yılmaz"), QString()};
        for (int row = 0; row < lines.size(); ++row)
            QVERIFY(t.writeDisplayLine(row, 0, lines[row]));
        QVERIFY(t.finishAnswer(1));
        QVERIFY2(sim.waitFor(QStringLiteral("unlock 30")) > 0, qPrintable(sim.output()));
        QVERIFY(sim.waitFor(QStringLiteral("sound 0")) > 0);
        QVERIFY2(sim.waitFor(QStringLiteral(
                     "display \" Access Enabled\" | \"     00001\" | \"  Ayşe Yılmaz\" | \"\""))
                     > 0,
                 qPrintable(sim.output()));

        sim.send(QStringLiteral("7 1"));
        QVERIFY(events.wait(5000));
        const auto event = events[0][0].value<ZkTransaction>();
        QCOMPARE(event.enrollNumber, 7);
        QCOMPARE(event.verifyMethod, 1);

        // A terminal that stops answering fails the check and cannot be reopened
        // until it answers again.
        sim.send(QStringLiteral("silent"));
        QVERIFY(sim.waitFor(QStringLiteral("silent:")) > 0);
        QVERIFY(!t.checkLink(1));
        QVERIFY(!t.openNetworkLink(QStringLiteral("127.0.0.1"), sim.port()));
        sim.send(QStringLiteral("answer"));
        QVERIFY(sim.waitFor(QStringLiteral("answering requests again")) > 0);
        QVERIFY(t.openNetworkLink(QStringLiteral("127.0.0.1"), sim.port()));
        QVERIFY(t.checkLink(1));

        // A terminal that is gone: the check fails and so does opening.
        const quint16 port = sim.port();
        sim.kill();
        QVERIFY(!t.checkLink(1));
        QVERIFY(!t.openNetworkLink(QStringLiteral("127.0.0.1"), port));
        QVERIFY(sim.start(port));
        QVERIFY(t.openNetworkLink(QStringLiteral("127.0.0.1"), port));
    }
};

QTEST_GUILESS_MAIN(TestZkTerminal)
#include "tst_zkterminal.moc"
