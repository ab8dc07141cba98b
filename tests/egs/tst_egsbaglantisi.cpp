/*
 * Drives EgsBaglantisi, the EGS bus link, against a real test database, an in-memory
 * LoopbackTransport and a FakeClock, with fakes standing in for the access decision and the user
 * prompts. Timer1 never runs by itself: tests call tick() or the helpers runToEnd and tickTo and
 * read the step through adim(). Bytes reach the link through inject, which moves the clock forward
 * first, so the gap between reads is under the test's control. Every test gets a fresh database,
 * ini, Tdatalar and link from init. cleanup destroys the link before the data module and the
 * database it uses.
 */
#include "accessini.h"
#include "egsbaglantisi.h"
#include "prompter.h"
#include "tdatalar.h"
#include "testdatabase.h"
#include "fakeclock.h"
#include "loopbacktransport.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Turns a hex text into raw frame bytes for injecting.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Formats each written frame with egs::hexMetni, so whole write sequences compare as readable
// lists.
QStringList hexList(const QList<QByteArray> &frames)
{
    QStringList list;
    for (const QByteArray &f : frames)
        list << egs::hexMetni(f);
    return list;
}

// Records every read the link hands on; a test may act inside the decision.
class FakeMotor : public GecisDenetimi
{
public:
    // Stores each decision as one string so a list of decisions compares in order, including
    // decisions made inside another one.
    void gecisdenetle(const QString &kimlik, int cihazno, int dogrulama) override
    {
        okumalar << QStringLiteral("%1@%2/%3").arg(kimlik).arg(cihazno).arg(dogrulama);
        // The hook runs inside the decision, so a test can inject more bytes or answer the device
        // before the outer read finishes.
        if (karar)
            karar(kimlik, cihazno);
    }
    QStringList okumalar; // "0001234567@1/1": credential, device, verify method
    // Optional; when empty, decisions are only recorded.
    std::function<void(const QString &, int)> karar;
};

class FakePrompter : public Prompter
{
public:
    void inform(const QString &caption, const QString &text, Icon) override
    {
        mesajlar << caption + u'|' + text;
    }
    // Stores the question together with the answer the code marks as safe, so tests can check
    // which default a headless station would take.
    bool ask(const QString &caption, const QString &text, Icon, bool safeAnswer) override
    {
        // The safe answer is what the headless station takes.
        sorular << caption + u'|' + text
                       + (safeAnswer ? QStringLiteral("|Yes") : QStringLiteral("|No"));
        // The answer the test chose, not the safe answer, is returned.
        return cevap;
    }
    QStringList mesajlar;
    QStringList sorular;
    bool cevap = true;
};

// Caption and text as the prompter records them, joined by a vertical bar.
const QString kPortMesaji = QStringLiteral(
    "Warning: Couldn't connect CommPort.|It may be another program use CommPort or Selected "
    "wrong CommPort in access.ini file.");

} // namespace

// The EGS link on an in-memory port: the start-up sequence, automatic addressing, card
// reads and answers, DSR restarts, with the steps of Timer1 driven by the test.
class TestEgsBaglantisi : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The fields below are rebuilt for each test in init.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<AccessIni> m_ini;
    std::unique_ptr<Tdatalar> m_datalar;
    FakeMotor m_motor;
    FakePrompter m_prompter;
    FakeClock m_saat; // Timer1 runs only as far as a test ticks it
    std::unique_ptr<EgsBaglantisi> m_link;
    // Owned by m_link, which received it as a unique_ptr; valid only while m_link exists.
    LoopbackTransport *m_port = nullptr;

    // Bytes from the bus, each read a second after the previous one.
    void inject(const QByteArray &bytes, qint64 afterMs = 1000)
    {
        // The clock moves before the bytes arrive, so the link sees the gap as time passing since
        // the last read.
        m_saat.setNow(m_saat.nowMs() + afterMs);
        m_port->inject(bytes);
    }

    // Ticks until Timer1 stops; false when it does not stop within `limit` ticks.
    bool runToEnd(int limit = 2000)
    {
        // Ends early once Timer1 has stopped, so a finished sequence is never ticked again.
        for (int i = 0; i < limit && m_link->timer1Calisiyor(); ++i)
            m_link->tick();
        return !m_link->timer1Calisiyor();
    }

    // Ticks until the step reaches the given number, for checks in the middle of a sequence.
    void tickTo(int step)
    {
        while (m_link->adim() < step)
            m_link->tick();
    }

    // Adds device rows straight into the database with names D plus the number, then reselects the
    // device table so the link sees them.
    void addDevices(const QList<QPair<int, int>> &numberAndAddress)
    {
        for (const auto &[no, adres] : numberAndAddress) {
            const QString sql = QStringLiteral("insert into cihazlar (cihazno, cihazadres, "
                                               "cihazadi) values (%1, %2, 'D%1')");
            QVERIFY(m_db->exec(sql.arg(no).arg(adres)));
        }
        // Without this select the model keeps its old rows and the link would look up stale
        // addresses.
        m_datalar->cihaztable->select();
    }

    // The link after its start-up sequence: port open, reading mode, not busy.
    void startLink()
    {
        // Running the whole start-up sequence here makes each test begin idle, with the port open;
        // the start-up write is cleared so only the test's own frames are compared.
        m_link->start();
        QVERIFY(runToEnd());
        m_port->writes.clear();
    }

    QStringList deviceRows()
    {
        return m_db->column(QStringLiteral("select concat_ws(',', cihazno, cihazadres, cihazadi) "
                                           "from cihazlar order by cihazno"));
    }

private Q_SLOTS:
    // The ini selects device model 1 on top of the connection settings that writeIni writes.
    void init()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        m_ini = std::make_unique<AccessIni>(m_db->writeIni(
            m_dir.path(), {QStringLiteral("[ayarlar]"), QStringLiteral("cihazmodel=1")}));
        m_datalar = std::make_unique<Tdatalar>(*m_ini);
        QVERIFY2(m_datalar->baglantikur(), qPrintable(m_datalar->baglantiHatasi()));
        // The fakes are members reused by every test, so assigning fresh objects clears their
        // recorded lists and restores the default answer and hook.
        m_motor = FakeMotor();
        m_prompter = FakePrompter();
        // The raw pointer is kept before ownership goes to the link so the test can still inject
        // bytes and read writes.
        m_port = new LoopbackTransport;
        m_link = std::make_unique<EgsBaglantisi>(*m_datalar, m_motor, m_prompter,
                                                 std::unique_ptr<Transport>(m_port), m_saat);
    }

    // The link goes first because it holds references into the data module, which in turn uses the
    // database.
    void cleanup()
    {
        m_link.reset();
        m_datalar.reset();
        m_db.reset();
    }

    // Start-up goes step by step: 1485 after start, nothing at 1486, port open at 1487 and one
    // frame at 1488 that gives the number of devices, three here.
    void startupSequenceResetsTheBusAndTellsItsSize()
    {
        addDevices({{1, 1}, {2, 2}, {3, 3}});
        // The link reports busy from creation, before start is ever called.
        QVERIFY(m_link->mesgul());
        m_link->start();
        QVERIFY(m_link->okumaModu());
        QCOMPARE(m_link->adim(), 1485);
        QVERIFY(m_link->timer1Calisiyor());

        m_link->tick();
        // The port stays closed until the reset step; opening it earlier would raise DTR too soon.
        QCOMPARE(m_port->opens, 0); // 1486: nothing; the port stays closed until the reset
        QVERIFY(!m_port->dtr);
        m_link->tick();
        QCOMPARE(m_link->adim(), 1487);
        QVERIFY(m_port->isOpen());
        QVERIFY(m_port->dtr);
        QVERIFY(!m_port->rts);
        QVERIFY(m_port->writes.isEmpty());
        // The last step writes the device-count frame and stops Timer1, ending the busy state with
        // no message.
        m_link->tick();
        QCOMPARE(hexList(m_port->writes), QStringList{QStringLiteral("01 00 03 01 01 FF FF 09")});
        QVERIFY(!m_link->timer1Calisiyor());
        QVERIFY(!m_link->mesgul());
        QVERIFY(m_prompter.mesajlar.isEmpty());
    }

    // When the port will not open at step 1487 the user is told, programiSonlandir is emitted
    // exactly once, and nothing is written.
    void startupPortFailureEndsTheProgram()
    {
        m_port->setOpenFails(true);
        QSignalSpy end(m_link.get(), &EgsBaglantisi::programiSonlandir);
        m_link->start();
        QVERIFY(runToEnd());
        QCOMPARE(m_link->adim(), 1487);
        QCOMPARE(m_prompter.mesajlar, QStringList{kPortMesaji});
        QCOMPARE(end.count(), 1);
        QVERIFY(m_port->writes.isEmpty());
    }

    // Each row gives the discovery replies to inject, whether the end of discovery comes, and the
    // expected frames, device rows and messages.
    void addressing_data()
    {
        QTest::addColumn<QList<int>>("addresses");
        QTest::addColumn<bool>("endOfDiscovery");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("messages");
        const QString broadcast = QStringLiteral("01 32 AA 01 FF FF FF 09");
        const QString discovery = QStringLiteral("01 07 FF 01 FF FF FF 09");
        // The result message gives the number of devices found, including zero.
        const auto found = [](int n) {
            return QStringList{QStringLiteral("UYARI|Otomatik Adresleme sonucunda %1 adet cihaz "
                                              "bulunmuştur. ").arg(n)};
        };
        // A controller found at address 5 becomes device 1 with its name made from the number.
        QTest::newRow("one controller at 05")
            << QList<int>{5} << true
            << QStringList{broadcast, discovery, QStringLiteral("05 19 84 01 19 19 19 09"),
                           QStringLiteral("01 19 84 01 19 19 19 09"),
                           QStringLiteral("01 00 01 01 01 FF FF 09")}
            << QStringList{QStringLiteral("1,1,Cihaz1")} << found(1);
        QTest::newRow("two controllers at 05 and 09")
            << QList<int>{5, 9} << true
            << QStringList{broadcast, discovery, QStringLiteral("05 19 84 01 19 19 19 09"),
                           QStringLiteral("09 19 84 02 19 19 19 09"),
                           QStringLiteral("02 19 84 02 19 19 19 09"),
                           QStringLiteral("01 00 02 01 01 FF FF 09")}
            << QStringList{QStringLiteral("1,1,Cihaz1"), QStringLiteral("2,2,Cihaz2")} << found(2);
        // With no replies, only the broadcast, the discovery and a count frame are written, and no
        // rows remain.
        QTest::newRow("no controller answers")
            << QList<int>{} << true
            << QStringList{broadcast, discovery, QStringLiteral("01 00 00 01 01 FF FF 09")}
            << QStringList{} << found(0);
        // Without the end of discovery no result message is shown, yet the found controller is
        // still assigned.
        QTest::newRow("end of discovery never comes")
            << QList<int>{5} << false
            << QStringList{broadcast, discovery, QStringLiteral("05 19 84 01 19 19 19 09"),
                           QStringLiteral("01 19 84 01 19 19 19 09"),
                           QStringLiteral("01 00 01 01 01 FF FF 09")}
            << QStringList{QStringLiteral("1,1,Cihaz1")} << QStringList{};
    }
    // Checks the whole addressing run from the confirmation question to the final count frame,
    // with the replies of the current row injected during discovery.
    void addressing()
    {
        QFETCH(QList<int>, addresses);
        QFETCH(bool, endOfDiscovery);
        QFETCH(QStringList, frames);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, messages);
        // These rows must be deleted once the user confirms, so only discovered devices remain
        // afterwards.
        addDevices({{7, 7}, {8, 8}}); // rows of an earlier addressing go
        // Two groups exist, so each new device should get two authority rows.
        QVERIFY(m_db->exec(QStringLiteral("insert into gruplar (id) values (1), (2)")));
        startLink();
        QSignalSpy started(m_link.get(), &DeviceLink::calismaBasladi);
        QSignalSpy discovered(m_link.get(), &DeviceLink::calismaBitti);

        m_link->baglanbutonClick();
        // The safe answer to this question is No; the fake still answers yes.
        QCOMPARE(m_prompter.sorular,
                 QStringList{QStringLiteral("UYARI|Are you sure appoint addres all devices?|No")});
        QCOMPARE(started.count(), 1);
        QCOMPARE(started.first().first().toString(),
                 QStringLiteral("Appointing address to devices..."));
        QVERIFY(m_link->mesgul());
        // The device rows are cleared in the database and in the model as soon as the run starts,
        // before any reply comes.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from cihazlar")).toInt(), 0);
        QCOMPARE(m_datalar->cihaztable->rowCount(), 0);

        // By step 4 discovery has started and reading mode is off.
        tickTo(4);
        QVERIFY(!m_link->okumaModu());
        // A card-read frame during discovery must not be taken as a controller reply nor reach the
        // decision.
        inject(hex("05000012D687ABAB")); // a card read while discovering is no reply
        for (int address : addresses)
            inject(egs::kesifCevabi(quint8(address)));
        if (endOfDiscovery)
            inject(egs::kesifSonu());
        QCoreApplication::processEvents(); // the result message is shown after the handler
        QCOMPARE(m_prompter.mesajlar, messages);
        // calismaBitti is emitted only when the end of discovery comes, and the sequence is then
        // at step 1003.
        QCOMPARE(discovered.count(), endOfDiscovery ? 1 : 0);
        if (endOfDiscovery)
            QCOMPARE(m_link->adim(), 1003);

        // The rest of the run writes one assignment frame per found controller, then the count
        // frame.
        QVERIFY(runToEnd());
        QCOMPARE(hexList(m_port->writes), frames);
        QCOMPARE(deviceRows(), rows);
        // Every new device got full authority for both groups (the devices dataset's rule).
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from kapi_yetkileri where "
                                             "herzamanyetki=1 and parmakiziyetki=1")).toInt(),
                 2 * int(addresses.size()));
        QCOMPARE(m_link->okumaModu(), endOfDiscovery);
        QVERIFY(!m_link->mesgul());
        QVERIFY(m_motor.okumalar.isEmpty());
        // Two steps per controller after step 1007: one controller ends at 1009, two at 1011, none
        // at 1007.
        QCOMPARE(m_link->adim(), 1007 + 2 * int(addresses.size()));
    }

    // Answering No must leave the sequence off, emit nothing and keep the existing device rows.
    void addressingAnsweredNoChangesNothing()
    {
        addDevices({{1, 4}});
        startLink();
        m_prompter.cevap = false;
        QSignalSpy started(m_link.get(), &DeviceLink::calismaBasladi);
        m_link->baglanbutonClick();
        QCOMPARE(m_prompter.sorular.size(), 1);
        QVERIFY(!m_link->timer1Calisiyor());
        QVERIFY(!m_link->mesgul());
        QCOMPARE(started.count(), 0);
        QCOMPARE(deviceRows(), QStringList{QStringLiteral("1,4,D1")});
    }

    // Each row makes the port fail to open at one step and gives the frames written before that.
    void portFailureDuringAddressing_data()
    {
        QTest::addColumn<int>("failingStep");
        QTest::addColumn<bool>("programEnds");
        QTest::addColumn<QStringList>("frames");
        const QString broadcast = QStringLiteral("01 32 AA 01 FF FF FF 09");
        const QString discovery = QStringLiteral("01 07 FF 01 FF FF FF 09");
        // Failures in the reset before discovery end the program; failures during the assignments
        // only show the message.
        QTest::newRow("first reset") << 1 << true << QStringList{};
        QTest::newRow("second reset") << 3 << true << QStringList{broadcast};
        QTest::newRow("reset before the assignments")
            << 1005 << false << QStringList{broadcast, discovery};
        QTest::newRow("reset between assignments")
            << 1007 << false
            << QStringList{broadcast, discovery, QStringLiteral("05 19 84 01 19 19 19 09")};
    }
    // The port fails at a chosen step of addressing; the sequence must stop there, and a later DSR
    // change must run the start-up sequence again.
    void portFailureDuringAddressing()
    {
        QFETCH(int, failingStep);
        QFETCH(bool, programEnds);
        QFETCH(QStringList, frames);
        startLink();
        QSignalSpy end(m_link.get(), &EgsBaglantisi::programiSonlandir);
        m_link->baglanbutonClick();
        // Failures before discovery are reached by ticking alone; the steps after discovery need
        // the replies first.
        tickTo(qMin(failingStep - 1, 4));
        // Two replies and the end of discovery lead to the assignments; the result message is
        // cleared so only the port message is compared.
        if (failingStep > 4) {
            inject(hex("0507020101FFABAB"));
            inject(hex("0907020101FFABAB"));
            inject(egs::kesifSonu());
            QCoreApplication::processEvents();
            m_prompter.mesajlar.clear();
            tickTo(failingStep - 1);
        }
        m_port->setOpenFails(true);
        // Three ticks are enough to reach the failing step and stop; the step must be the one that
        // failed.
        QVERIFY(runToEnd(3));
        QCOMPARE(m_link->adim(), failingStep);
        QCOMPARE(m_prompter.mesajlar, QStringList{kPortMesaji});
        QCOMPARE(end.count(), programEnds ? 1 : 0);
        QCOMPARE(hexList(m_port->writes), frames);
        QVERIFY(!m_link->mesgul());

        // A later DSR change restarts the start-up sequence, which tries the port again.
        m_port->setOpenFails(false);
        m_port->writes.clear();
        // A rising DSR once the link is idle starts the start-up sequence again, which writes one
        // frame.
        m_link->ComPortDSRChange(true);
        QVERIFY(runToEnd());
        QCOMPARE(m_port->writes.size(), 1);
    }

    // 230 controllers answer, more than can be assigned; assignment stops after 223 rows and the
    // run ends with the start-up sequence's final step 1488.
    void moreThan221DevicesEndLikeTheStartupSequence()
    {
        startLink();
        m_link->baglanbutonClick();
        tickTo(4);
        QByteArray replies; // all in one read: several frames of one event are each handled
        // Addresses 11 to 240 give 240 - 11 + 1 = 230 replies.
        for (int address = 11; address <= 240; ++address)
            replies += egs::kesifCevabi(quint8(address));
        inject(replies);
        inject(egs::kesifSonu());
        QCOMPARE(m_link->cihazSayisi(), 230);
        const int opensBefore = m_port->opens;

        QVERIFY(runToEnd());
        // The last step is that of the start-up sequence, not 1007 + 2 × 230.
        QCOMPARE(m_link->adim(), 1488);
        QStringList expected{QStringLiteral("01 32 AA 01 FF FF FF 09"),
                             QStringLiteral("01 07 FF 01 FF FF FF 09")};
        // Steps 1006 to 1450 reach the first 223 rows; the rest keep their addresses.
        for (int row = 1; row <= 223; ++row)
            expected << egs::hexMetni(egs::adresAtama(quint8(10 + row), quint8(row)));
        expected << QStringLiteral("01 00 E6 01 01 FF FF 09");
        QCOMPARE(hexList(m_port->writes), expected);
        QCOMPARE(m_port->opens - opensBefore, 223 + 1); // odd steps 1005-1449, then 1487
        // Only the first 223 rows get their row number as address.
        QCOMPARE(
            m_db->scalar(QStringLiteral("select count(*) from cihazlar where cihazadres=cihazno"))
                .toInt(),
            223);
        // Row 230 keeps the address it was discovered at.
        QCOMPARE(m_db->scalar(QStringLiteral("select cihazadres from cihazlar where cihazno=230"))
                     .toInt(),
                 240);
        QVERIFY(!m_link->mesgul());
    }

    // A DSR change restarts start-up only when it is true and the link is idle; while busy, or
    // with DSR false, it is ignored.
    void dsrRestartsTheStartupSequenceOnlyWhenIdle()
    {
        addDevices({{1, 1}});
        // Ignored because the link is busy until its first start-up sequence ends.
        m_link->ComPortDSRChange(true); // busy from creation until the start-up sequence ends
        QVERIFY(!m_link->timer1Calisiyor());
        startLink();

        m_link->ComPortDSRChange(false);
        QVERIFY(!m_link->timer1Calisiyor());
        m_link->ComPortDSRChange(true);
        // One device row, so the restart's count frame carries one device.
        QCOMPARE(m_link->adim(), 1485);
        QVERIFY(m_link->mesgul());
        m_link->ComPortDSRChange(true); // ignored while the restart runs
        QCOMPARE(m_link->adim(), 1485);
        QVERIFY(runToEnd());
        QCOMPARE(hexList(m_port->writes), QStringList{QStringLiteral("01 00 01 01 01 FF FF 09")});

        m_link->baglanbutonClick();
        // In the middle of addressing, a DSR change must not move the step.
        tickTo(10);
        m_link->ComPortDSRChange(true);
        QCOMPARE(m_link->adim(), 10);
        QVERIFY(!m_link->okumaModu());
        // No replies and no end of discovery, so reading mode stays off after addressing.
        tickTo(1003); // discovery that never ends: reading mode stays off
        QVERIFY(runToEnd());

        // The restart leaves the reading mode as it is.
        m_link->ComPortDSRChange(true);
        QCOMPARE(m_link->adim(), 1485);
        QVERIFY(runToEnd());
        QVERIFY(!m_link->okumaModu());
    }

    // A failure reported by the port closes it and restarts start-up as a DSR change would; the
    // port is open again afterwards and no message is shown.
    void failedPortIsResetLikeARaisedDsr()
    {
        addDevices({{1, 1}, {2, 2}});
        startLink();
        Q_EMIT m_port->failed(QStringLiteral("peer went away"));
        QVERIFY(!m_port->isOpen());
        QCOMPARE(m_link->adim(), 1485);
        QVERIFY(runToEnd());
        QVERIFY(m_port->isOpen());
        QCOMPARE(hexList(m_port->writes), QStringList{QStringLiteral("01 00 02 01 01 FF FF 09")});
        QVERIFY(m_prompter.mesajlar.isEmpty());
    }

    // Each row gives reads with the clock gap before each and the decisions expected, in the
    // recorder's credential@device/method format.
    void cardReads_data()
    {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QList<qint64>>("gaps");
        QTest::addColumn<QStringList>("decisions");
        const QByteArray at5 = hex("05000012D687ABAB");
        const QByteArray at9 = hex("09FF00000000ABAB");
        QTest::newRow("known address") << QList<QByteArray>{at5} << QList<qint64>{1000}
                                       << QStringList{QStringLiteral("0001234567@1/1")};
        // A read from an address with no device row is still decided, with device number 0.
        QTest::newRow("unknown address decides with device 0")
            << QList<QByteArray>{hex("77000012D687ABAB")} << QList<qint64>{1000}
            << QStringList{QStringLiteral("0001234567@0/1")};
        // A read with the top bit set gives a credential with a minus sign, still ten characters
        // long.
        QTest::newRow("top bit set")
            << QList<QByteArray>{hex("0300FFFFFFFFABAB")} << QList<qint64>{1000}
            << QStringList{QStringLiteral("00000000-1@3/1")};
        // A frame cut across two reads 5 ms apart is joined and decided once.
        QTest::newRow("split in two reads") << QList<QByteArray>{at5.left(3), at5.mid(3)}
                                            << QList<qint64>{1000, 5}
                                            << QStringList{QStringLiteral("0001234567@1/1")};
        QTest::newRow("two frames in one read")
            << QList<QByteArray>{at5 + at9} << QList<qint64>{1000}
            << QStringList{QStringLiteral("0001234567@1/1"), QStringLiteral("0000000000@2/1")};
        // A frame and the start of the next in one read: the first is decided now, the second when
        // its rest arrives 20 ms later.
        QTest::newRow("a frame and a half, then the rest")
            << QList<QByteArray>{at9 + at5.left(2), at5.mid(2)} << QList<qint64>{1000, 20}
            << QStringList{QStringLiteral("0000000000@2/1"), QStringLiteral("0001234567@1/1")};
        // Noise followed by a quiet gap of a second is dropped, so the next frame is read from its
        // own first byte.
        QTest::newRow("noise, quiet gap, frame")
            << QList<QByteArray>{hex("AB0913"), at5} << QList<qint64>{1000, 1000}
            << QStringList{QStringLiteral("0001234567@1/1")};
        // A frame with this shape is not a card read and reaches no decision.
        QTest::newRow("not a card read") << QList<QByteArray>{hex("0500000000000000")}
                                         << QList<qint64>{1000} << QStringList{};
    }
    void cardReads()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QList<qint64>, gaps);
        QFETCH(QStringList, decisions);
        // Addresses 5, 9 and 3 map to devices 1, 2 and 3.
        addDevices({{1, 5}, {2, 9}, {3, 3}});
        startLink();
        for (qsizetype i = 0; i < reads.size(); ++i)
            inject(reads[i], gaps[i]);
        QCOMPARE(m_motor.okumalar, decisions);
    }

    // The nested read is injected from inside the decision of device 1 only once; the flag keeps
    // the nested decision from injecting again.
    void readArrivingDuringADecisionIsNotLost()
    {
        // The passage writer lets events run before it answers: a read that arrives then
        // is decided inside the first, and the reads queued behind the first still follow.
        addDevices({{1, 5}, {2, 9}, {3, 3}});
        startLink();
        bool nested = false;
        m_motor.karar = [&](const QString &, int cihazno) {
            if (cihazno == 1 && !nested) {
                nested = true;
                inject(hex("0300000000FFABAB"), 2);
            }
        };
        // Two frames in one read: the second must wait behind the first and its nested read.
        inject(hex("05000012D687ABAB") + hex("09000000000AABAB"));
        QCOMPARE(m_motor.okumalar,
                 (QStringList{QStringLiteral("0001234567@1/1"), QStringLiteral("0000000255@3/1"),
                              QStringLiteral("0000000010@2/1")}));
    }

    // An answer sent from inside a decision goes to the address that made the read, not to the
    // device's first address row.
    void answerGoesToTheControllerThatRead()
    {
        // Device 1 has two rows, the one at address 7 first: the read from 5 is answered at
        // 5. A read decided inside it is answered at its own address, the outer one still
        // at 5.
        addDevices({{1, 7}, {1, 5}, {2, 9}});
        startLink();
        bool nested = false;
        m_motor.karar = [&](const QString &, int cihazno) {
            if (cihazno == 1 && !nested) {
                nested = true;
                inject(hex("09000000000AABAB"), 2);
            }
            // The answer is sent on every decision, the nested one included.
            m_link->cihazagonder(cihazno, 1, Hareket());
        };
        inject(hex("05000012D687ABAB"));
        QCOMPARE(hexList(m_port->writes), (QStringList{QStringLiteral("09 01 02 01 01 FF FF 09"),
                                                       QStringLiteral("05 01 02 01 01 FF FF 09")}));
    }

    // Each row gives a device number, a permission value and the one frame expected.
    void cihazagonderAnswersAtTheDeviceAddress_data()
    {
        QTest::addColumn<int>("cihazno");
        QTest::addColumn<int>("izin");
        QTest::addColumn<QString>("frame");
        QTest::newRow("allow device 3") << 3 << 1 << QStringLiteral("03 01 02 01 01 FF FF 09");
        QTest::newRow("refuse device 3") << 3 << 2 << QStringLiteral("03 02 02 01 01 FF FF 09");
        QTest::newRow("device 4 at address 12")
            << 4 << 1 << QStringLiteral("0C 01 02 01 01 FF FF 09");
        // A device number with no row is answered at address 0.
        QTest::newRow("unknown device at address 0")
            << 99 << 2 << QStringLiteral("00 02 02 01 01 FF FF 09");
    }
    // With the link idle, an answer goes to the address stored for the device in the table.
    void cihazagonderAnswersAtTheDeviceAddress()
    {
        QFETCH(int, cihazno);
        QFETCH(int, izin);
        QFETCH(QString, frame);
        addDevices({{3, 3}, {4, 12}, {5, 300}});
        startLink();
        m_link->cihazagonder(cihazno, izin, Hareket());
        QCOMPARE(hexList(m_port->writes), QStringList{frame});
    }

    // If the device look-up fails, the read is dropped with a warning and the answer to that
    // device is not written.
    void deviceLookUpFailingDropsTheReadAndTheAnswer()
    {
        addDevices({{3, 3}});
        startLink();
        // The first read prepares the look-ups; the answer after it shows they work.
        inject(hex("03000012D687ABAB"), 1000); // the look-ups are prepared now
        m_link->cihazagonder(3, 1, Hareket());
        QCOMPARE(m_port->writes.size(), 1);
        // Renaming the table makes the prepared look-up fail on its next use.
        QVERIFY(m_db->exec(QStringLiteral("rename table cihazlar to cihazlar_yok")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^device look-up failed, read "
                                                               "dropped: .*cihazlar")));
        // The expected warnings are declared before each call, since QTest fails on any warning
        // not declared.
        inject(hex("03000012D687ABAB"), 1000);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^no answer to device 3 : ")));
        m_link->cihazagonder(3, 1, Hareket());
        // Only the decision from before the rename is recorded.
        QCOMPARE(m_motor.okumalar, QStringList{QStringLiteral("0001234567@3/1")});
        QCOMPARE(m_port->writes.size(), 1);
    }

    // Address 300 is outside the bus, so nothing is written.
    void addressOutsideTheBusGetsNoAnswer()
    {
        addDevices({{5, 300}});
        startLink();
        m_link->cihazagonder(5, 1, Hareket());
        QVERIFY(m_port->writes.isEmpty());
    }

    // Ends by restarting the link and checking that a card read after a long gap is decided.
    void receiveHandlerSurvivesRandomBytes()
    {
        // Random reads in both modes, cut anywhere, with ticks walking the sequence in
        // between: nothing crashes, every decision is well formed, and a clean card read
        // after a quiet gap is decided as usual.
        addDevices({{1, 5}, {2, 9}});
        startLink();
        // The seed is printed so a failing run can be repeated with the same bytes.
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator rnd(seed);
        // Whole frames of every kind, some with a byte changed, between runs of noise,
        // all cut into reads at random places.
        const QList<QByteArray> templates = {hex("05000012D687ABAB"), hex("09FF80000001ABAB"),
                                             hex("4400FFFFFFFFABAB"), hex("0507020101FFABAB"),
                                             hex("2207020101FFABAB"), egs::kesifSonu(),
                                             hex("0301020101FFFF09")};
        // Four rounds of 5000 pieces: reading mode in rounds 0 and 1, discovery in rounds 2 and 3.
        for (int round = 0; round < 4; ++round) {
            if (round == 2) {
                m_link->baglanbutonClick(); // discovery mode for the second half
                tickTo(4);
            }
            for (int i = 0; i < 5000; ++i) {
                QByteArray piece;
                if (rnd.bounded(2) == 0) {
                    piece = templates[rnd.bounded(int(templates.size()))];
                    if (rnd.bounded(4) == 0)
                        piece[rnd.bounded(8)] = char(rnd.bounded(256));
                } else {
                    piece.resize(rnd.bounded(12));
                    for (char &c : piece)
                        c = char(rnd.bounded(256));
                }
                for (qsizetype at = 0; at < piece.size();) {
                    const qsizetype n = 1 + rnd.bounded(int(piece.size() - at));
                    inject(piece.mid(at, n), rnd.bounded(400));
                    at += n;
                }
                // Occasional ticks move the sequence on only below step 1000, so addressing stays
                // in discovery.
                if (rnd.bounded(50) == 0 && m_link->timer1Calisiyor() && m_link->adim() < 1000)
                    m_link->tick();
            }
        }
        QCoreApplication::processEvents();
        // Every decision must be ten digits or minus signs, a device number and method 1.
        for (const QString &d : std::as_const(m_motor.okumalar))
            QVERIFY2(
                QRegularExpression(QStringLiteral("^[0-9-]{10}@[0-9]+/1$")).match(d).hasMatch(),
                qPrintable(d));

        QVERIFY(runToEnd());
        m_motor.okumalar.clear();
        m_link->start();
        QVERIFY(runToEnd());
        // A gap of ten seconds drops any leftover partial frame, so exactly one decision follows.
        inject(hex("0900000000FFABAB"), 10000);
        QCOMPARE(m_motor.okumalar.size(), 1);
        QVERIFY(m_motor.okumalar.first().startsWith(QStringLiteral("0000000255@")));
    }

    // With a data module that was never connected, start sets the step but ticks do not advance
    // it, the port is never opened and reads reach no decision.
    void nothingHappensWithoutADatabase()
    {
        // The test's own link and data module are destroyed first because the station uses a
        // single connection, baglanti.
        m_link.reset();
        m_datalar.reset(); // the station has one connection `baglanti`
        AccessIni ini(m_dir.filePath(QStringLiteral("none.ini")));
        Tdatalar datalar(ini); // never connected
        FakeMotor motor;
        auto *port = new LoopbackTransport;
        EgsBaglantisi link(datalar, motor, m_prompter, std::unique_ptr<Transport>(port), m_saat);
        link.start();
        for (int i = 0; i < 5; ++i)
            link.tick();
        QCOMPARE(link.adim(), 1485);
        QCOMPARE(port->opens, 0);
        port->inject(hex("05000012D687ABAB"));
        QVERIFY(motor.okumalar.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEgsBaglantisi)
#include "tst_egsbaglantisi.moc"
