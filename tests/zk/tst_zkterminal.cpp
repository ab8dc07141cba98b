/*
 * Exercises ZkLineTerminal, which turns operations into zkprotocol request lines and reports
 * results through Done callbacks. PipedTerminal overrides both transport factories, so each open
 * receives a ScriptedTransport whose scripted replies are injected straight back. All time limits
 * run on a FakeClock that the tests advance by hand. Operations are started, then deliver() or
 * run() processes events once so results can arrive, and runsEventLoop shows that no call waits
 * inside itself for a reply. The last test repeats the main paths over TCP against the simulator
 * process, with real time.
 */
#include "fakeclock.h"
#include "loopbacktransport.h"
#include "zklineterminal.h"
#include "zksimprocess.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

// A pipe whose far end is a scripted terminal: each request written gets the bytes
// `answer` returns for it, delivered within the write. A `connecting` pipe is on its
// way until connectNow(), as a TCP connection is.
class ScriptedTransport : public LoopbackTransport
{
    Q_OBJECT
public:
    using LoopbackTransport::LoopbackTransport;
    // Called for every decodable request written, and the returned bytes become the terminal's
    // reply. An empty function means the terminal never answers. openFails returns no bytes for a
    // silent terminal.
    std::function<QByteArray(const zkprotocol::Request &)> answer;
    // While true, isOpen reports false even after opening, like a TCP connect still under way.
    // Only connectNow ends this.
    bool connecting = false;

    bool isOpen() const override { return !connecting && LoopbackTransport::isOpen(); }
    void connectNow()
    {
        connecting = false;
        Q_EMIT opened();
    }

    // Each write is assumed to hold exactly one request line, decoded without its final newline. A
    // write LoopbackTransport refuses (n <= 0) gets no reply, and neither do undecodable bytes.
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

// The terminal layer with its byte pipe handed in by the test and time from a clock the
// test moves.
class PipedTerminal : public ZkLineTerminal
{
    Q_OBJECT
public:
    // With no parent, the given FakeClock drives the terminal's timers. setLimits({100, 50}) gives
    // a 100 ms connect limit and a 50 ms reply limit, the waits openFails checks. The default
    // answer replies OK with the request's own sequence number.
    explicit PipedTerminal(FakeClock &clock) : ZkLineTerminal(nullptr, clock)
    {
        setObjectName(QStringLiteral("zkem1"));
        setLimits({100, 50});
        pipe->answer = [](const zkprotocol::Request &r) {
            return zkprotocol::encodeReply({r.seq, true, {}});
        };
    }

    ~PipedTerminal() override { delete pipe.data(); } // the one no open has taken

    // Always the pipe the next open will take. Tests copy it to a raw pointer before opening so
    // they keep the pipe the link actually uses, while `pipe` moves on to a fresh one.
    QPointer<ScriptedTransport> pipe = new ScriptedTransport;
    // Records each factory call as "network address port" or "serial port baud", so tests can see
    // which transport was asked for and with what.
    QStringList opened;

protected:
    // Both factories record the call and hand over the waiting pipe. Ownership passes to the
    // terminal through the unique_ptr.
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
    // The fresh pipe copies `answer` and `connecting`. The old pointer is wrapped before `pipe` is
    // reassigned, so the destructor deletes only the pipe no open has taken.
    std::unique_ptr<Transport> take()
    {
        // Each open gets a fresh pipe with the same far end.
        auto *next = new ScriptedTransport;
        next->answer = pipe->answer;
        next->connecting = pipe->connecting;
        std::unique_ptr<Transport> current(pipe.data());
        pipe = next;
        return current;
    }
};

// The result of one operation, as its `done` reports it.
struct Outcome
{
    // Stays empty until `done` runs, so tests can tell "not reported yet" from a false result.
    // `calls` catches a second report.
    std::optional<bool> ok;
    int calls = 0;
    // The lambda captures `this`, so the Outcome must outlive any report still pending on the
    // terminal.
    ZkTerminal::Done done()
    {
        return [this](bool result) {
            ok = result;
            ++calls;
        };
    }
};

// Runs `call` and tells whether it ran the event loop (a wait for a reply would).
static bool runsEventLoop(const std::function<void()> &call)
{
    // A zero-delay single-shot timer fires only when events are processed. If call() spins the
    // event loop, for example to wait for a reply, `ran` becomes true before call() returns.
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    call();
    const bool result = ran;
    QCoreApplication::processEvents(); // the probe must not outlive `ran`
    return result;
}

// Lets the event loop deliver what the terminal has to report.
static void deliver()
{
    QCoreApplication::processEvents();
}

// Starts an operation, lets its result be delivered and returns it.
static std::optional<bool> run(const std::function<void(ZkTerminal::Done)> &operation)
{
    // The result is read after one round of event processing. Anything that still needs the clock
    // to move, or a later connect, comes back as an empty optional.
    Outcome o;
    operation(o.done());
    deliver();
    return o.ok;
}

// The terminal layer: the requests each operation sends, that nothing waits, time-outs
// on the link's clock, late answers, events, lost links, and the same over TCP against
// the simulator.
class TestZkTerminal : public QObject
{
    Q_OBJECT

    FakeClock m_clock;

    // Opens a network link with whatever answer the next pipe holds, which by default always
    // replies OK. The OPEN uses sequence number 1 on the new link.
    bool open(PipedTerminal &t)
    {
        return run([&](auto done) {
                   t.openNetworkLink(QStringLiteral("127.0.0.1"), 4370, done);
               })
               == true;
    }

private Q_SLOTS:
    // Sequence numbers start at 1 with OPEN and rise by one per request, for checks and answers
    // alike. Answer operations return true once their line is written, without waiting for a
    // reply. pendingOperations is 0 because the check's reply has already arrived.
    void operationsSendTheirRequests()
    {
        PipedTerminal t(m_clock);
        ScriptedTransport *pipe = t.pipe;
        QCOMPARE(run([&](auto done) {
                     t.openNetworkLink(QStringLiteral("10.0.0.5"), 4370, done);
                 }),
                 true);
        QCOMPARE(t.opened, QStringList{QStringLiteral("network 10.0.0.5 4370")});
        QCOMPARE(run([&](auto done) { t.checkLink(1, done); }), true);
        QVERIFY(t.unlockDoor(1, 30));
        QVERIFY(t.playSound(2));
        QVERIFY(t.clearDisplay());
        QVERIFY(t.writeDisplayLine(0, 0, QStringLiteral(" Access Enabled")));
        QVERIFY(t.writeDisplayLine(3, 0, QString()));
        QVERIFY(t.finishAnswer(1));
        QCOMPARE(pipe->written,
                 QByteArray("1 OPEN\n2 CHECK 1\n3 UNLOCK 1 30\n4 SOUND 2\n5 CLEAR\n"
                            "6 LINE 0 0  Access Enabled\n7 LINE 3 0 \n8 FINISH 1\n"));
        QCOMPARE(t.pendingOperations(), 0);
    }

    // A zero baud rate fails the open before any transport is asked for, so `opened` stays empty.
    // Otherwise serialTransport receives 3 and the baud rate, and the OPEN line carries the 7.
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
        PipedTerminal t(m_clock);
        ScriptedTransport *pipe = t.pipe;
        QCOMPARE(run([&](auto done) { t.openSerialLink(3, 7, baud, done); }), opens);
        QCOMPARE(t.opened, opened);
        if (opens)
            QCOMPARE(pipe->written, QByteArray("1 OPEN 7\n"));
    }

    // waitMs is how far the FakeClock must move before the failure is reported. It is 0 for
    // failures known at once, 50 for the reply limit and 100 for the connect limit set in
    // PipedTerminal.
    void openFails_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("waitMs");
        QTest::newRow("port does not open") << QStringLiteral("closed") << 0;
        QTest::newRow("terminal refuses") << QStringLiteral("refuses") << 0;
        QTest::newRow("terminal silent: the reply limit") << QStringLiteral("silent") << 50;
        QTest::newRow("no connection: the connect limit") << QStringLiteral("unreachable")
                                                           << 100;
    }

    // Even an immediate failure is reported only after the call returns, and without the call
    // running the event loop. For timed rows the clock first stops one millisecond short (49 or
    // 99) to show there is no early report, then the last millisecond triggers it. done runs
    // exactly once; afterwards operations are refused and no timers are left.
    void openFails()
    {
        QFETCH(QString, how);
        QFETCH(int, waitMs);
        PipedTerminal t(m_clock);
        ScriptedTransport *pipe = t.pipe;
        // "closed" makes the transport's open fail. "unreachable" keeps the pipe connecting, so no
        // OPEN is written. "refuses" replies ERR to OPEN, and "silent" returns no bytes.
        if (how == QLatin1String("closed"))
            pipe->setOpenFails(true);
        pipe->connecting = how == QLatin1String("unreachable");
        pipe->answer = [how](const zkprotocol::Request &r) {
            return how == QLatin1String("refuses") ? zkprotocol::encodeReply({r.seq, false, {}})
                                                   : QByteArray();
        };
        Outcome o;
        bool reportedWithinTheCall = true;
        QVERIFY(!runsEventLoop([&] {
            t.openNetworkLink(QStringLiteral("127.0.0.1"), 4370, o.done());
            reportedWithinTheCall = o.ok.has_value();
        }));
        QVERIFY(!reportedWithinTheCall);
        if (waitMs > 0) {
            m_clock.advance(waitMs - 1);
            deliver();
            QVERIFY(!o.ok);
            m_clock.advance(1);
        }
        deliver();
        QCOMPARE(o.ok, false);
        QCOMPARE(o.calls, 1);
        // A link that did not open carries nothing.
        QVERIFY(!t.unlockDoor(1, 30));
        QCOMPARE(run([&](auto done) { t.checkLink(1, done); }), false);
        QCOMPARE(m_clock.activeTimers(), 0);
    }

    // At 99 ms, one short of the connect limit, nothing has been written yet. OPEN goes out only
    // when opened() arrives, and its OK ends the operation. Moving the clock 1000 ms further still
    // gives one call, which shows the connect timer was stopped.
    void connectionMadeLaterOpensTheLink()
    {
        PipedTerminal t(m_clock);
        t.pipe->connecting = true;
        ScriptedTransport *pipe = t.pipe;
        Outcome o;
        t.openNetworkLink(QStringLiteral("127.0.0.1"), 4370, o.done());
        m_clock.advance(99);
        deliver();
        QVERIFY(!o.ok);
        QVERIFY(pipe->written.isEmpty());
        pipe->connectNow();
        deliver();
        QCOMPARE(o.ok, true);
        QCOMPARE(pipe->written, QByteArray("1 OPEN\n"));
        // The connect limit no longer runs.
        m_clock.advance(1000);
        QCOMPARE(o.calls, 1);
    }

    // The raw pointer reaches the opened pipe, so clearing its answer silences the live link.
    // Every answer call still returns true and none runs the event loop. The check also returns at
    // once, and its false arrives only when the clock reaches the 50 ms reply limit.
    void checkReportsLaterAndNothingWaits()
    {
        PipedTerminal t(m_clock);
        ScriptedTransport *pipe = t.pipe;
        QVERIFY(open(t));
        pipe->answer = {}; // the terminal stops answering
        bool result = false;
        QVERIFY(!runsEventLoop([&] {
            result = t.unlockDoor(1, 30) && t.playSound(0) && t.clearDisplay()
                     && t.writeDisplayLine(1, 0, QStringLiteral("x")) && t.finishAnswer(1);
        }));
        QVERIFY2(result, "answers leave the station even when nobody replies");
        Outcome o;
        QVERIFY(!runsEventLoop([&] { t.checkLink(1, o.done()); }));
        QVERIFY(!o.ok);
        m_clock.advance(49);
        deliver();
        QVERIFY(!o.ok);
        m_clock.advance(1);
        deliver();
        QCOMPARE(o.ok, false);
    }

    // Request 2 times out after 50 ms. The next check, request 3, first receives the stale OK for
    // 2 and then ERR for 3. The false result shows replies are matched by sequence number, and
    // calls staying at 1 shows the stale reply is not handed to the first check.
    void lateAnswerDoesNotCountForTheNextRequest()
    {
        PipedTerminal t(m_clock);
        ScriptedTransport *pipe = t.pipe;
        QVERIFY(open(t));
        pipe->answer = {};
        Outcome first;
        t.checkLink(1, first.done()); // request 2 times out
        m_clock.advance(50);
        deliver();
        QCOMPARE(first.ok, false);
        pipe->answer = [](const zkprotocol::Request &r) {
            // The late "OK" for request 2 arrives just before the refusal of request 3.
            return zkprotocol::encodeReply({2, true, {}})
                   + zkprotocol::encodeReply({r.seq, false, {}});
        };
        QCOMPARE(run([&](auto done) { t.checkLink(1, done); }), false);
        QCOMPARE(first.calls, 1);
    }

    // attTransaction is emitted for each ATT line, whether it arrives alone or ahead of a reply in
    // the same bytes. The two events sent before the check's OK are emitted in order, and the
    // fourth number (1 in "ATT 8 0 0 1 ...") is the verify method.
    void eventsComeInTheirOrderAlsoDuringACheck()
    {
        PipedTerminal t(m_clock);
        ScriptedTransport *pipe = t.pipe;
        QVERIFY(open(t));
        QSignalSpy events(&t, &ZkTerminal::attTransaction);

        pipe->inject("ATT 7 0 0 2 2024 3 5 8 5 59\n");
        deliver();
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0][0].value<ZkTransaction>().enrollNumber, 7);

        pipe->answer = [](const zkprotocol::Request &r) {
            return QByteArray("ATT 8 0 0 1 2024 3 5 8 6 0\nATT 9 0 0 2 2024 3 5 8 6 1\n")
                   + zkprotocol::encodeReply({r.seq, true, {}});
        };
        QCOMPARE(run([&](auto done) { t.checkLink(1, done); }), true);
        QCOMPARE(events.size(), 3);
        QCOMPARE(events[1][0].value<ZkTransaction>().enrollNumber, 8);
        QCOMPARE(events[1][0].value<ZkTransaction>().verifyMethod, 1);
        QCOMPARE(events[2][0].value<ZkTransaction>().enrollNumber, 9);
    }

    // A transport failure ends the waiting check without waiting for the 50 ms limit. After that,
    // checks and answers fail. Reopening takes a fresh pipe with the default OK answer, so the
    // link works again and no timers remain.
    void lostLinkEndsAWaitingCheckAtOnce()
    {
        PipedTerminal t(m_clock);
        ScriptedTransport *pipe = t.pipe;
        QVERIFY(open(t));
        pipe->answer = {};
        Outcome o;
        t.checkLink(1, o.done());
        Q_EMIT pipe->failed(QStringLiteral("peer gone"));
        deliver();
        QCOMPARE(o.ok, false);
        QCOMPARE(run([&](auto done) { t.checkLink(1, done); }), false);
        QVERIFY(!t.playSound(0));
        // Opening again starts a new link.
        QVERIFY(open(t));
        QCOMPARE(run([&](auto done) { t.checkLink(1, done); }), true);
        QCOMPARE(m_clock.activeTimers(), 0);
    }

    // Setting t.pipe after the first open changes only the pipe the second open will take. The
    // first open, still waiting on a silent pipe, is reported false when the second starts. Moving
    // the clock past both limits adds no report, so each done runs once.
    void openingAgainEndsWhatRuns()
    {
        PipedTerminal t(m_clock);
        t.pipe->answer = {};
        Outcome first;
        t.openNetworkLink(QStringLiteral("127.0.0.1"), 4370, first.done());
        t.pipe->answer = [](const zkprotocol::Request &r) {
            return zkprotocol::encodeReply({r.seq, true, {}});
        };
        Outcome second;
        t.openNetworkLink(QStringLiteral("127.0.0.1"), 4370, second.done());
        deliver();
        QCOMPARE(first.ok, false);
        QCOMPARE(second.ok, true);
        m_clock.advance(1000);
        deliver();
        QCOMPARE(first.calls + second.calls, 2);
    }

    // Deleting the terminal while its OPEN waits must drop the callback. Neither the deletion nor
    // the later time-out may call done.
    void deletedTerminalReportsNothing()
    {
        auto *t = new PipedTerminal(m_clock);
        t->pipe->answer = {};
        Outcome opening;
        t->openNetworkLink(QStringLiteral("127.0.0.1"), 4370, opening.done());
        delete t;
        m_clock.advance(1000);
        deliver();
        QCOMPARE(opening.calls, 0);
    }

    // Unknown lines, a short ATT and a 5000-byte run of 0x01 are dropped without harming the link.
    // Only the well-formed event is emitted, and the next check still succeeds.
    void noiseFromTheTerminalIsIgnored()
    {
        PipedTerminal t(m_clock);
        ScriptedTransport *pipe = t.pipe;
        QVERIFY(open(t));
        QSignalSpy events(&t, &ZkTerminal::attTransaction);
        pipe->inject("garbage\nATT 1 2\n" + QByteArray(5000, '\x01')
                     + "\nATT 9 0 0 2 2024 1 1 0 0 0\n");
        deliver();
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0][0].value<ZkTransaction>().enrollNumber, 9);
        QCOMPARE(run([&](auto done) { t.checkLink(1, done); }), true);
    }

    // Uses a real socket and real time, with a 1000 ms connect limit and a 300 ms reply limit.
    // `result` waits up to 5 s for done and returns an empty optional if none came, so a missing
    // report fails the comparison instead of hanging. The simulator prints what it receives and
    // turns "7 1" into an event with enroll number 7 and verify method 1.
    void overTcpAgainstTheSimulator()
    {
        ZkSimProcess sim;
        QVERIFY(sim.start());
        ZkLineTerminal t;
        t.setObjectName(QStringLiteral("zkem1"));
        t.setLimits({1000, 300});
        QSignalSpy events(&t, &ZkTerminal::attTransaction);
        const auto result = [](const std::function<void(ZkTerminal::Done)> &operation) {
            Outcome o;
            operation(o.done());
            if (!QTest::qWaitFor([&o] { return o.ok.has_value(); }, 5000))
                return std::optional<bool>();
            return o.ok;
        };
        const auto openLink = [&](quint16 port) {
            return result([&](auto done) {
                t.openNetworkLink(QStringLiteral("127.0.0.1"), port, done);
            });
        };
        const auto check = [&] { return result([&](auto done) { t.checkLink(1, done); }); };

        QCOMPARE(openLink(sim.port()), true);
        QVERIFY(sim.waitFor(QStringLiteral(": open")) > 0);
        QCOMPARE(check(), true);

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
        // Waiting for the simulator to confirm "silent:" makes sure the mode is in effect before
        // the check is sent. Reopening then fails too, because OPEN gets no reply within 300 ms.
        QVERIFY(sim.waitFor(QStringLiteral("silent:")) > 0);
        QCOMPARE(check(), false);
        QCOMPARE(openLink(sim.port()), false);
        sim.send(QStringLiteral("answer"));
        QVERIFY(sim.waitFor(QStringLiteral("answering requests again")) > 0);
        QCOMPARE(openLink(sim.port()), true);
        QCOMPARE(check(), true);

        // A terminal that is gone: the check fails and so does opening.
        const quint16 port = sim.port();
        // Once the simulator is killed, the check fails and a new connection to its port fails.
        // Restarting on that same port lets openLink succeed again.
        sim.kill();
        QCOMPARE(check(), false);
        QCOMPARE(openLink(port), false);
        QVERIFY(sim.start(port));
        QCOMPARE(openLink(port), true);
    }
};

QTEST_GUILESS_MAIN(TestZkTerminal)
#include "tst_zkterminal.moc"
