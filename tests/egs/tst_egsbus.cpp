/*
 * Runs the EGS link over a real serial transport against the bus simulator on a pty, with the
 * simulator started for two controllers at addresses 5 and 9. The test reads the pty path from the
 * simulator's first line, writes an ini that points the link at it, and drives the link one tick
 * at a time. After each step it waits for the line the simulator prints for the frame it received.
 * Lines read from the simulator collect in m_simLines until a wait consumes them. AnsweringMotor
 * holds a pointer back to the link, so it can send its answer as soon as a card is reported.
 */
#include "accessini.h"
#include "egsbaglantisi.h"
#include "fakeclock.h"
#include "prompter.h"
#include "serialtransport.h"
#include "tdatalar.h"
#include "testdatabase.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

class QuietPrompter : public Prompter
{
public:
    void inform(const QString &caption, const QString &text, Icon) override
    {
        // Each message is kept as caption|text, so the test can check that the link raised none.
        mesajlar << caption + u'|' + text;
    }
    // Every question is answered yes, so no confirmation holds up the link.
    bool ask(const QString &, const QString &, Icon, bool) override { return true; }
    QStringList mesajlar;
};

// Allows every card but the one read as -1, and answers at once.
class AnsweringMotor : public GecisDenetimi
{
public:
    void gecisdenetle(const QString &kimlik, int cihazno, int dogrulama) override
    {
        // Each read is recorded as kimlik@cihazno/dogrulama, so the final comparison checks which
        // device reported which card, in what order.
        okumalar << QStringLiteral("%1@%2/%3").arg(kimlik).arg(cihazno).arg(dogrulama);
        // The text 00000000-1 is what card -1 becomes, and it gets answer 2; the test expects the
        // simulator to report that answer as refuse.
        link->cihazagonder(cihazno, kimlik == QLatin1String("00000000-1") ? 2 : 1, Hareket());
    }
    EgsBaglantisi *link = nullptr;
    QStringList okumalar;
};

// Real time for the gap between frames; Timer1 runs only as far as the test ticks it.
class RealTimeHandTicks : public FakeClock
{
public:
    RealTimeHandTicks() { m_elapsed.start(); }
    // Milliseconds since this clock was constructed.
    qint64 nowMs() const override { return m_elapsed.elapsed(); }

private:
    QElapsedTimer m_elapsed;
};

} // namespace

// The EGS link over a real serial port layer, against the bus simulator on a pty.
class TestEgsBus : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_sim;
    // Lines read from the simulator but not yet consumed by simulatorSays.
    QStringList m_simLines;
    std::unique_ptr<TestDatabase> m_db;

    void readSimulator()
    {
        // Only complete lines are taken; a partial line stays in the process buffer until its
        // newline arrives.
        while (m_sim.canReadLine())
            m_simLines << QString::fromUtf8(m_sim.readLine()).trimmed();
    }

    // Waits until the simulator has printed a line that ends with `text`.
    bool simulatorSays(const QString &text)
    {
        const auto seen = [&] {
            readSimulator();
            for (const QString &line : std::as_const(m_simLines)) {
                if (line.endsWith(text))
                    return true;
            }
            return false;
        };
        // qWaitFor keeps processing events while it polls, so the link's serial I/O runs during
        // the wait, for up to 10 s.
        const bool said = QTest::qWaitFor(seen, 10000);
        if (!said)
            qWarning().noquote() << "simulator did not say" << text << "but:" << m_simLines;
        // Every line read so far is dropped, even lines read after the match, so the next wait
        // only sees later output.
        m_simLines.clear();
        return said;
    }

private Q_SLOTS:
    // Runs after each test function: asks the simulator to quit, kills it if it has not exited
    // after 5 s, then drops the database.
    void cleanup()
    {
        if (m_sim.state() != QProcess::NotRunning) {
            m_sim.write("quit\n");
            if (!m_sim.waitForFinished(5000))
                m_sim.kill();
        }
        m_db.reset();
    }

    void addressingAndCardsOverAPty()
    {
        m_sim.start(QStringLiteral(EGSSIM_PATH),
                    {QStringLiteral("--address"), QStringLiteral("5"), QStringLiteral("--address"),
                     QStringLiteral("9")});
        QVERIFY(m_sim.waitForStarted());
        // The simulator's first line names its pty, for example "pty /dev/pts/3"; mid(4) strips
        // the "pty " prefix.
        QTRY_VERIFY_WITH_TIMEOUT(m_sim.canReadLine(), 10000);
        const QString first = QString::fromUtf8(m_sim.readLine()).trimmed();
        QVERIFY2(first.startsWith(QLatin1String("pty /dev/")), qPrintable(first));
        const QString pty = first.mid(4);

        m_db = TestDatabase::create();
        QVERIFY(m_db);
        AccessIni ini(m_db->writeIni(m_dir.path(), {QStringLiteral("[ayarlar]"),
                                                    QStringLiteral("cihazmodel=1"),
                                                    QStringLiteral("comport=") + pty}));
        Tdatalar datalar(ini);
        QVERIFY(datalar.baglantikur());
        QuietPrompter prompter;
        AnsweringMotor motor;
        RealTimeHandTicks saat;
        EgsBaglantisi link(datalar, motor, prompter,
                           std::make_unique<SerialTransport>(seriPortAdi(datalar.ayarlar.comport),
                                                             EgsBaglantisi::hatAyarlari()),
                           saat);
        // Set after construction, because the link needs the motor and the motor answers through
        // the link.
        motor.link = &link;

        // Each tick sends at most one frame; it is waited for before the next tick may
        // close the port for a bus reset.
        link.start();
        for (int i = 0; i < 3; ++i)
            link.tick();
        // Before any addressing, the bus is told it has zero devices.
        QVERIFY(simulatorSays(QStringLiteral("device count 0")));
        QVERIFY(prompter.mesajlar.isEmpty());

        // Starts addressing; two ticks later the simulator has seen the first broadcast, and two
        // more later the discovery request.
        link.baglanbutonClick();
        link.tick();
        link.tick();
        QVERIFY(simulatorSays(QStringLiteral("first broadcast")));
        link.tick();
        link.tick();
        QVERIFY(simulatorSays(QStringLiteral("discovery request")));
        // The discovery replies from 5 and 9 become devices 1 and 2 in cihazlar.
        QTRY_VERIFY_WITH_TIMEOUT(link.okumaModu(), 10000);
        QCOMPARE(
            m_db->column(QStringLiteral("select concat_ws(',', cihazno, cihazadres, cihazadi) "
                                        "from cihazlar order by cihazno")),
            (QStringList{QStringLiteral("1,5,Cihaz1"), QStringLiteral("2,9,Cihaz2")}));
        for (const char *step : {"address 5 -> 1", "address 9 -> 2", "address 2 -> 2"}) {
            // Ticks until adim()+1 is at least 1006 and even; for example, at adim 1004 the value
            // 1005 is odd, so one more tick is taken, and the following tick sends the assignment.
            while (link.adim() + 1 < 1006 || (link.adim() + 1) % 2 == 1)
                link.tick(); // up to the reset before the assignment
            link.tick();
            QVERIFY(simulatorSays(QLatin1String(step)));
        }
        link.tick();
        // After the assignments the bus learns its size, and Timer1 is no longer running.
        QVERIFY(simulatorSays(QStringLiteral("device count 2")));
        QVERIFY(!link.timer1Calisiyor());
        m_sim.write("list\n");
        // The simulator's controllers now answer at addresses 1 and 2.
        QVERIFY(simulatorSays(QStringLiteral("controllers 1 2")));

        // The card number arrives as the ten-character text 0001234567 from device 2, with
        // verification 1.
        m_sim.write("card 2 1234567\n");
        QVERIFY(simulatorSays(QStringLiteral("answer to 2: allow")));
        m_sim.write("card 1 -1\n");
        QVERIFY(simulatorSays(QStringLiteral("answer to 1: refuse")));
        QCOMPARE(motor.okumalar, (QStringList{QStringLiteral("0001234567@2/1"),
                                              QStringLiteral("00000000-1@1/1")}));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestEgsBus)
#include "tst_egsbus.moc"
