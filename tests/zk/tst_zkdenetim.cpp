#include "accessini.h"
#include "devicelinks.h"
#include "fakeclock.h"
#include "loopbacktransport.h"
#include "mesajkutusu.h"
#include "prompter.h"
#include "tdatalar.h"
#include "testdatabase.h"
#include "testyardimcilari.h"
#include "zkbaglantisi.h"
#include "zklineterminal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// How a terminal of the test site behaves.
enum class Kind {
    Live,        // answers at once
    Silent,      // takes the connection, never answers
    Refusing,    // refuses the connection
    Unreachable, // the connection attempt gets no answer at all
    Slow,        // answers after `slowMs`
};

struct Site
{
    FakeClock clock;
    QHash<int, Kind> kinds; // by device number; Live when not listed
    int slowMs = 600;
    Kind kind(int cihazno) const { return kinds.value(cihazno, Kind::Live); }
};

// The far end of one terminal's connection, on the site's clock.
class SitePipe : public LoopbackTransport
{
    Q_OBJECT
public:
    SitePipe(Site &site, int cihazno) : m_site(site), m_cihazno(cihazno) {}

    bool open() override
    {
        LoopbackTransport::open();
        switch (m_site.kind(m_cihazno)) {
        case Kind::Refusing:
            m_connecting = true;
            QMetaObject::invokeMethod(
                this, [this] { Q_EMIT failed(QStringLiteral("Connection refused")); },
                Qt::QueuedConnection);
            break;
        case Kind::Unreachable:
            m_connecting = true;
            break;
        default:
            break;
        }
        return true;
    }
    bool isOpen() const override { return !m_connecting && LoopbackTransport::isOpen(); }

    qint64 write(const QByteArray &bytes) override
    {
        const qint64 n = LoopbackTransport::write(bytes);
        const auto request = zkprotocol::decodeRequest(QByteArrayView(bytes).chopped(1));
        if (n <= 0 || !request)
            return n;
        const QByteArray reply = zkprotocol::encodeReply({request->seq, true, {}});
        switch (m_site.kind(m_cihazno)) {
        case Kind::Live:
            inject(reply);
            break;
        case Kind::Slow: {
            LinkTimer *later = m_site.clock.newTimer(this);
            connect(later, &LinkTimer::timeout, this, [this, later, reply] {
                later->stop();
                inject(reply);
            });
            later->start(m_site.slowMs);
            break;
        }
        default:
            break;
        }
        return n;
    }

    // The terminal pushes a transaction.
    void transaction(int enroll) { inject(zkprotocol::encodeEvent({enroll, false, 0, 2})); }

private:
    Site &m_site;
    int m_cihazno;
    bool m_connecting = false;
};

class SiteTerminal : public ZkLineTerminal
{
    Q_OBJECT
public:
    SiteTerminal(Site &site, QObject *parent) : ZkLineTerminal(parent, site.clock), m_site(site)
    {}
    QPointer<SitePipe> pipe;

protected:
    std::unique_ptr<Transport> networkTransport(const QString &, int) override
    {
        auto next = std::make_unique<SitePipe>(m_site, objectName().mid(4).toInt());
        pipe = next.get();
        return next;
    }

private:
    Site &m_site;
};

// Decides at once: every read is allowed and answered on its terminal.
class AnsweringEngine : public GecisDenetimi
{
public:
    void gecisdenetle(const QString &kimlik, int cihazno, int) override
    {
        Hareket hareket;
        hareket.kartno = kimlik;
        reads << cihazno;
        if (link)
            link->cihazagonder(cihazno, 1, hareket);
    }
    CihazCevabi *link = nullptr;
    QList<int> reads;
};

class Questions : public Prompter
{
public:
    void inform(const QString &, const QString &text, Icon) override { messages << text; }
    bool ask(const QString &caption, const QString &text, Icon, bool) override
    {
        asked << caption + QStringLiteral(": ") + text;
        return answer;
    }
    QStringList messages;
    QStringList asked;
    bool answer = true;
};

} // namespace

// Supervision of terminals that answer, are silent, refuse, never let a connection be
// made or answer slowly, with the real terminal layer on a clock the test moves: the
// rows come out as they always have, and no terminal waits for another.
class TestZkDenetim : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<AccessIni> m_ini;
    std::unique_ptr<Tdatalar> m_datalar;
    std::unique_ptr<Site> m_site;
    std::unique_ptr<ZkBaglantisi> m_link;
    AnsweringEngine m_engine;
    Questions m_prompter;
    // What the link asks through: the recording prompter unless a test says otherwise.
    Prompter *m_soran = &m_prompter;

    void kur(int cihazlar, const QStringList &ayarlar = {})
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        for (int cihazno = 1; cihazno <= cihazlar; ++cihazno) {
            QVERIFY(m_db->exec(QStringLiteral(
                                   "insert into cihazlar (cihazno, cihazadi, aktif, baglantitipi,"
                                   " ipadres, ipport, durum, denemesayisi) "
                                   "values (%1, 'Kapı %1', 1, 1, '127.0.0.1', 4370, 2, 0)")
                                   .arg(cihazno)));
        }
        m_ini = std::make_unique<AccessIni>(m_db->writeIni(
            m_dir.path(),
            QStringList{QStringLiteral("[ayarlar]"), QStringLiteral("beklemesuresi=2")}
                + ayarlar));
        m_datalar = std::make_unique<Tdatalar>(*m_ini);
        QVERIFY(m_datalar->baglantikur());
        m_link = std::make_unique<ZkBaglantisi>(
            LinkContext{*m_datalar, m_engine, *m_soran, &m_site->clock},
            [this](QObject *parent) { return new SiteTerminal(*m_site, parent); });
        m_engine.link = m_link.get();
    }

    // Moves the clock on in steps of 10 ms, letting the event loop deliver each result.
    void sure(int ms)
    {
        for (int t = 0; t < ms; t += 10) {
            m_site->clock.advance(10);
            // A result may start the next operation, whose result is posted in turn.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        }
    }

    QString satir(int cihazno)
    {
        return m_db
            ->scalar(QStringLiteral("select concat(durum, '/', denemesayisi, '/', aktif) "
                                    "from cihazlar where cihazno=%1")
                         .arg(cihazno))
            .toString();
    }

    QStringList satirlar()
    {
        return m_db->column(QStringLiteral("select concat(durum, '/', denemesayisi, '/', aktif)"
                                           " from cihazlar order by cihazno"));
    }

    // The message boxes on screen.
    static QList<QMessageBox *> kutular()
    {
        QList<QMessageBox *> acik;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *kutu = qobject_cast<QMessageBox *>(w); kutu && kutu->isVisible())
                acik << kutu;
        }
        return acik;
    }

    SitePipe *pipe(int cihazno)
    {
        return static_cast<SiteTerminal *>(m_link->zkem(cihazno))->pipe;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("access.zk.info=false"));
        offscreenUyarilariniSustur();
    }

    void init()
    {
        m_site = std::make_unique<Site>();
        m_engine.reads.clear();
        m_prompter = {};
        m_soran = &m_prompter;
    }

    void cleanup()
    {
        m_link.reset();
        m_datalar.reset();
        m_ini.reset();
        m_db.reset();
    }

    // Each kind of dead terminal, pass after pass: "Not Connected", one more failed
    // attempt per pass, the question after the limit; a slow one within the reply limit
    // stays connected.
    void rowsPassAfterPass_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("slowMs");
        QTest::addColumn<bool>("connects");
        QTest::newRow("silent") << int(Kind::Silent) << 0 << false;
        QTest::newRow("refusing") << int(Kind::Refusing) << 0 << false;
        QTest::newRow("unreachable") << int(Kind::Unreachable) << 0 << false;
        QTest::newRow("slow, within the limit") << int(Kind::Slow) << 600 << true;
        QTest::newRow("slow, past the limit") << int(Kind::Slow) << 1500 << false;
    }

    void rowsPassAfterPass()
    {
        QFETCH(int, kind);
        QFETCH(int, slowMs);
        QFETCH(bool, connects);
        kur(2, {QStringLiteral("denemesayisi=2")});
        m_site->kinds[2] = Kind(kind);
        m_site->slowMs = slowMs;
        m_link->start();
        sure(1000); // connect-all: every result is in within the two limits
        QCOMPARE(satir(1), QStringLiteral("1/0/1"));
        QCOMPARE(satir(2), connects ? QStringLiteral("1/0/1") : QStringLiteral("2/0/1"));

        // Passes every second tick from tick 5; each ends within two seconds.
        QStringList seen;
        for (int pass = 1; pass <= 4; ++pass) {
            sure(500);
            while (m_link->denetimTuruSuruyor())
                sure(10);
            seen << satir(2);
        }
        if (connects) {
            QCOMPARE(seen, QStringList(4, QStringLiteral("1/0/1")));
            QVERIFY(m_prompter.asked.isEmpty());
        } else {
            // The third failure passes the limit of 2: asked, Yes clears the counter.
            QCOMPARE(seen, (QStringList{"2/1/1", "2/2/1", "2/0/1", "2/1/1"}));
            QCOMPARE(m_prompter.asked,
                     QStringList{QStringLiteral(
                         "Connection Problem: Can't connect to device that number 2 for 2 "
                         "times. Do you want to continue to try connection?")});
        }
        QCOMPARE(satir(1), QStringLiteral("1/0/1"));
    }

    // A connected terminal that goes silent: its check times out, the attempt after it
    // too, and the row says so; back on line it is connected again and its count cleared.
    void connectedTerminalGoesSilentAndComesBack()
    {
        kur(1);
        m_link->start();
        sure(1250); // up to the first pass
        QCOMPARE(satir(1), QStringLiteral("1/0/1"));
        QSignalSpy started(m_link.get(), &DeviceLink::calismaBasladi);
        QSignalSpy ended(m_link.get(), &DeviceLink::calismaBitti);
        m_site->kinds[1] = Kind::Silent;
        sure(500); // the pass at tick 7 starts its check
        QVERIFY(m_link->denetimTuruSuruyor());
        sure(990);
        QCOMPARE(started.size(), 0); // the check has its full second
        sure(10);
        QCOMPARE(started.size(), 1);
        QCOMPARE(started[0][0].toString(), QStringLiteral("Connecting to Kapı 1 Please wait..."));
        sure(1000);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended[0][0].toBool(), false);
        QVERIFY(!m_link->denetimTuruSuruyor());
        QCOMPARE(satir(1), QStringLiteral("2/1/1"));

        m_site->kinds[1] = Kind::Live;
        sure(500);
        QCOMPARE(satir(1), QStringLiteral("1/0/1"));
        QCOMPARE(ended.last()[0].toBool(), true);
    }

    // Ten dead terminals of every kind and one live one: the reads of the live terminal
    // are answered while the pass waits for the others, with no time passing.
    void liveTerminalIsAnsweredWhileAPassWaits()
    {
        kur(31);
        for (int cihazno = 2; cihazno <= 31; ++cihazno) {
            m_site->kinds[cihazno] = cihazno <= 11   ? Kind::Silent
                                     : cihazno <= 21 ? Kind::Refusing
                                                     : Kind::Unreachable;
        }
        m_link->start();
        sure(1300);
        QVERIFY(m_link->denetimTuruSuruyor());
        for (int enroll = 1; enroll <= 3; ++enroll) {
            const qsizetype before = pipe(1)->writes.size();
            pipe(1)->transaction(enroll);
            QCoreApplication::processEvents();
            QCOMPARE(m_engine.reads.size(), enroll);
            // Unlock, sound, clear, the four lines and finish.
            QCOMPARE(pipe(1)->writes.size(), before + 8);
            QVERIFY(pipe(1)->writes.last().endsWith(" FINISH 1\n"));
        }
        QVERIFY(m_link->denetimTuruSuruyor());
        // The whole pass takes what one dead terminal takes, not the sum.
        sure(1000);
        QVERIFY(!m_link->denetimTuruSuruyor());
        QStringList expected(31, QStringLiteral("2/1/1"));
        expected[0] = QStringLiteral("1/0/1");
        QCOMPARE(satirlar(), expected);
    }

    // The limit passed by several devices in one pass: each is asked once, one question
    // at a time; No takes a device out of supervision.
    void questionPerDeviceAndNo()
    {
        kur(3, {QStringLiteral("denemesayisi=0")});
        m_site->kinds[2] = Kind::Silent;
        m_site->kinds[3] = Kind::Refusing;
        m_prompter.answer = false;
        m_link->start();
        sure(1250);
        while (m_link->denetimTuruSuruyor())
            sure(10);
        m_prompter.asked.sort();
        QCOMPARE(m_prompter.asked.size(), 2);
        QVERIFY(m_prompter.asked[0].contains(QStringLiteral("number 2 for 0 times")));
        QVERIFY(m_prompter.asked[1].contains(QStringLiteral("number 3 for 0 times")));
        QCOMPARE(satirlar(), (QStringList{"1/0/1", "2/0/0", "2/0/0"}));
        // Out of supervision: no attempt any more.
        QSignalSpy attempts(m_link.get(), &DeviceLink::calismaBasladi);
        sure(2000);
        QCOMPARE(attempts.size(), 0);
    }

    // The windowed station's question does not block: the call that asks it returns with
    // the box open, the live terminal is answered and no second question or pass comes
    // meanwhile, and the answer given later applies, also to a stopped link. A link deleted
    // while its box is open ignores the answer.
    void windowedQuestionDoesNotBlock_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::addColumn<QString>("once"); // what happens to the link before the answer
        QTest::addColumn<QString>("row");
        QTest::newRow("Yes keeps trying")
            << int(QMessageBox::Yes) << QString() << QStringLiteral("2/0/1");
        QTest::newRow("No ends supervision")
            << int(QMessageBox::No) << QString() << QStringLiteral("2/0/0");
        QTest::newRow("link stopped, then No")
            << int(QMessageBox::No) << QStringLiteral("stopped") << QStringLiteral("2/0/0");
        QTest::newRow("link deleted, then Yes")
            << int(QMessageBox::Yes) << QStringLiteral("deleted") << QStringLiteral("2/1/1");
    }

    void windowedQuestionDoesNotBlock()
    {
        QFETCH(int, cevap);
        QFETCH(QString, once);
        QFETCH(QString, row);
        MesajKutusu kutuPrompter;
        m_soran = &kutuPrompter;
        kur(3, {QStringLiteral("denemesayisi=0")});
        m_site->kinds[2] = Kind::Silent;
        m_site->kinds[3] = Kind::Refusing;
        m_link->start();
        sure(1250);
        for (int i = 0; i < 300 && kutular().isEmpty(); ++i)
            sure(10);
        QCOMPARE(kutular().size(), 1);
        QMessageBox *kutu = kutular().first();
        QCOMPARE(kutu->windowTitle(), QStringLiteral("Connection Problem"));
        QVERIFY(kutu->text().startsWith(QStringLiteral("Can't connect to device that number ")));
        QVERIFY(kutu->text().endsWith(
            QStringLiteral(" for 0 times. Do you want to continue to try connection?")));
        const int sorulan = kutu->text().section(u' ', 6, 6).toInt();
        const int diger = sorulan == 2 ? 3 : 2;

        QVERIFY(m_link->denetimTuruSuruyor());
        pipe(1)->transaction(1);
        QCoreApplication::processEvents();
        QCOMPARE(m_engine.reads, QList<int>{1});
        QSignalSpy attempts(m_link.get(), &DeviceLink::calismaBasladi);
        sure(3000);
        QCOMPARE(kutular().size(), 1);
        QCOMPARE(attempts.size(), 0);
        QVERIFY(m_link->denetimTuruSuruyor());
        QCOMPARE(satir(sorulan), QStringLiteral("2/1/1"));
        QCOMPARE(satir(diger), QStringLiteral("2/1/1"));

        if (once == QLatin1String("deleted"))
            m_link.reset();
        else if (once == QLatin1String("stopped"))
            m_link->stop();
        kutu->button(QMessageBox::StandardButton(cevap))->click();
        QVERIFY(kutular().isEmpty());
        QCOMPARE(satir(sorulan), row);
        QCOMPARE(satir(diger), QStringLiteral("2/1/1"));
        if (m_link) {
            QVERIFY(!m_link->denetimTuruSuruyor());
            QCOMPARE(m_link->denetimCalisiyor(), once.isEmpty());
        }
    }

    // The station's link hears of added and deleted devices as every link does: each
    // device gets its terminal object, and a deleted one loses it.
    void deviceChangesReachTheLink()
    {
        kur(2);
        m_link.reset();
        auto link = cihazBaglantisiKur(CihazModeli::Zk,
                                       LinkContext{*m_datalar, m_engine, m_prompter,
                                                   &m_site->clock});
        auto *zk = qobject_cast<ZkBaglantisi *>(link.get());
        QVERIFY(zk);
        QVERIFY(!zk->zkem(1));
        QVERIFY(m_db->exec(QStringLiteral("insert into cihazlar (cihazno, cihazadi) "
                                          "values (3, 'C')")));
        Q_EMIT m_datalar->kurallar.cihazlarDegisti();
        QVERIFY(zk->zkem(1) && zk->zkem(2) && zk->zkem(3));
        QVERIFY(m_db->exec(QStringLiteral("delete from cihazlar where cihazno=2")));
        Q_EMIT m_datalar->kurallar.cihazlarDegisti();
        QVERIFY(zk->zkem(1) && !zk->zkem(2) && zk->zkem(3));
    }

    // A device deleted, or the whole link stopped or deleted, while a pass waits for it.
    void deviceDeletedOrLinkStoppedDuringAPass()
    {
        kur(2);
        m_site->kinds[2] = Kind::Unreachable;
        m_link->start();
        sure(1250);
        QVERIFY(m_link->denetimTuruSuruyor());
        m_link->cihazSilindi(2);
        QVERIFY(!m_link->zkem(2));
        QVERIFY(!m_link->denetimTuruSuruyor());
        QVERIFY(m_link->denetimCalisiyor());

        m_site->kinds[1] = Kind::Silent;
        sure(500);
        QVERIFY(m_link->denetimTuruSuruyor());
        m_link->stop();
        QVERIFY(!m_link->denetimTuruSuruyor());
        QVERIFY(!m_link->denetimCalisiyor());
        sure(3000);
        QCOMPARE(satir(1), QStringLiteral("1/0/1"));

        m_link->start();
        sure(1250);
        QVERIFY(m_link->denetimTuruSuruyor());
        m_link.reset();
        sure(3000);
        QCOMPARE(m_site->clock.activeTimers(), 0);
    }
};

QTEST_MAIN(TestZkDenetim)
#include "tst_zkdenetim.moc"
