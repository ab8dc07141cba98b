// How long a live ZK terminal waits for the station's answer while the station supervises
// dead terminals, with supervision at its fastest (`beklemesuresi` = 2: a pass every half
// second). Scenarios: no dead terminal; 10 that take the connection and never answer;
// 10 that refuse it; 10 whose connection attempt gets no answer at all (a listening
// socket on loopback whose accept queue is full, as a switched-off terminal gives); and
// the 30 together. The live terminal sends a read every 200 ms and times it up to the
// FINISH of the answer; the terminals run on a thread of their own, so the figures are
// the station's delay. The engine answers every read at once (allowed), so the figures
// are the link's and not the database's.
//
//   bench_zk [--seconds S]      (default 20 per scenario; needs the test server, run.sh)

#include "accessini.h"
#include "prompter.h"
#include "tdatalar.h"
#include "testdatabase.h"
#include "zkbaglantisi.h"
#include "zkprotocol.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMutex>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QTextStream out(stdout);

// What the live terminal measured.
struct Measured
{
    QMutex lock;
    QList<double> answersMs;
    int checks = 0;
    int opens = 0;

    void reset()
    {
        QMutexLocker l(&lock);
        answersMs.clear();
        checks = opens = 0;
    }
};

// The live terminal: answers every request at once and sends a read every 200 ms.
class LiveTerminal : public QObject
{
public:
    explicit LiveTerminal(Measured &measured) : m_measured(measured)
    {
        m_clock.start();
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                if (m_station)
                    m_station->deleteLater();
                m_station = s;
                m_station->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                m_sentAt.clear();
                m_lines.clear();
                connect(s, &QTcpSocket::readyRead, this, [this, s] { lines(s); });
            }
        });
        connect(&m_reads, &QTimer::timeout, this, &LiveTerminal::read);
        m_reads.setTimerType(Qt::PreciseTimer);
        m_reads.start(200);
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    void read()
    {
        if (!m_station || m_station->state() != QAbstractSocket::ConnectedState || !m_open)
            return;
        m_sentAt << m_clock.nsecsElapsed();
        m_station->write(zkprotocol::encodeEvent({m_enroll++ % 90000 + 1, false, 0, 2}));
        m_station->flush();
    }

    void lines(QTcpSocket *s)
    {
        for (const QByteArray &line : m_lines.feed(s->readAll())) {
            const auto request = zkprotocol::decodeRequest(line);
            if (!request)
                continue;
            s->write(zkprotocol::encodeReply({request->seq, true, {}}));
            QMutexLocker l(&m_measured.lock);
            if (request->verb == zkprotocol::kOpen) {
                m_open = true;
                ++m_measured.opens;
            } else if (request->verb == zkprotocol::kCheck) {
                ++m_measured.checks;
            } else if (request->verb == zkprotocol::kFinish && !m_sentAt.isEmpty()) {
                m_measured.answersMs << (m_clock.nsecsElapsed() - m_sentAt.takeFirst()) / 1e6;
            }
        }
        s->flush();
    }

    Measured &m_measured;
    QTcpServer m_server;
    QTcpSocket *m_station = nullptr;
    zkprotocol::LineAssembler m_lines;
    QTimer m_reads;
    QElapsedTimer m_clock;
    QList<qint64> m_sentAt;
    bool m_open = false;
    int m_enroll = 0;
};

// Takes every connection and never says a word.
class SilentTerminals : public QObject
{
public:
    SilentTerminals()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                s->setParent(this);
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
};

// The terminals' own thread.
class Terminals : public QThread
{
public:
    Measured measured;
    quint16 livePort = 0;
    quint16 silentPort = 0;

    void startAndWait()
    {
        start();
        m_ready.acquire();
    }

protected:
    void run() override
    {
        LiveTerminal live(measured);
        SilentTerminals silent;
        livePort = live.port();
        silentPort = silent.port();
        m_ready.release();
        exec();
    }

private:
    QSemaphore m_ready;
};

// A port on loopback that refuses connections: bound once, then closed.
quint16 refusingPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

// A port on loopback where a connection attempt gets no answer: a listening socket whose
// accept queue is full and never taken from drops every further SYN.
struct FullBacklog
{
    int listener = -1;
    QList<int> fillers;
    quint16 port = 0;
    bool verified = false;

    static int connectTo(quint16 port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        return fd;
    }

    FullBacklog()
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(listener, 0);
        socklen_t n = sizeof a;
        ::getsockname(listener, reinterpret_cast<sockaddr *>(&a), &n);
        port = ntohs(a.sin_port);
        for (int i = 0; i < 2; ++i)
            fillers << connectTo(port);
        QThread::msleep(50);
        // A probe must not get through within 300 ms.
        const int probe = connectTo(port);
        pollfd p{probe, POLLOUT, 0};
        verified = ::poll(&p, 1, 300) == 0;
        ::close(probe);
    }
    ~FullBacklog()
    {
        for (int fd : fillers)
            ::close(fd);
        ::close(listener);
    }
};

class Engine : public GecisDenetimi
{
public:
    void gecisdenetle(const QString &kimlik, int cihazno, int) override
    {
        Hareket hareket;
        hareket.kartno = kimlik;
        hareket.isim = QStringLiteral("Bench Person");
        link->cihazagonder(cihazno, 1, hareket);
    }
    CihazCevabi *link = nullptr;
};

class QuietPrompter : public Prompter
{
public:
    void inform(const QString &, const QString &, Icon) override {}
    bool ask(const QString &, const QString &, Icon, bool) override
    {
        ++questions;
        return true;
    }
    int questions = 0;
};

struct Scenario
{
    QString name;
    int silent = 0;
    int refusing = 0;
    int unanswered = 0;
};

double percentile(QList<double> v, double p)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[qMin(v.size() - 1, qsizetype(p * (v.size() - 1) + 0.5))];
}

bool runScenario(const Scenario &sc, Terminals &terminals, quint16 refusing, quint16 unanswered,
                 int seconds)
{
    auto db = TestDatabase::create();
    if (!db)
        return false;
    const auto add = [&db](int cihazno, quint16 port) {
        return db->exec(QStringLiteral("insert into cihazlar (cihazno, cihazadi, aktif, "
                                       "baglantitipi, ipadres, ipport, durum, denemesayisi) "
                                       "values (%1, 'Kapi %1', 1, 1, '127.0.0.1', %2, 2, 0)")
                            .arg(cihazno)
                            .arg(port));
    };
    int cihazno = 1;
    bool ok = add(cihazno++, terminals.livePort);
    for (int i = 0; i < sc.silent; ++i)
        ok = ok && add(cihazno++, terminals.silentPort);
    for (int i = 0; i < sc.refusing; ++i)
        ok = ok && add(cihazno++, refusing);
    for (int i = 0; i < sc.unanswered; ++i)
        ok = ok && add(cihazno++, unanswered);
    if (!ok)
        return false;

    QTemporaryDir dir;
    AccessIni ini(db->writeIni(dir.path(), {"[ayarlar]", "cihazmodel=0", "beklemesuresi=2"}));
    Tdatalar datalar(ini);
    if (!datalar.baglantikur())
        return false;
    Engine engine;
    QuietPrompter prompter;
    terminals.measured.reset();

    // How long the station's thread was kept from its event loop: gaps of a 5 ms timer.
    QElapsedTimer since;
    QElapsedTimer run;
    qint64 longestGapNs = 0;
    qint64 longestGapAtMs = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (since.nsecsElapsed() > longestGapNs) {
            longestGapNs = since.nsecsElapsed();
            longestGapAtMs = run.elapsed();
        }
        since.restart();
    });

    {
        ZkBaglantisi link(LinkContext{datalar, engine, prompter});
        engine.link = &link;
        link.start();
        since.start();
        run.start();
        probe.start(5);
        QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        probe.stop();
    }

    QMutexLocker l(&terminals.measured.lock);
    const QList<double> &a = terminals.measured.answersMs;
    const auto over = std::count_if(a.cbegin(), a.cend(), [](double ms) { return ms > 100; });
    out << QStringLiteral("%1  reads %2  p50 %3 ms  p99 %4 ms  max %5 ms  over 100 ms %6  "
                          "passes %7  questions %8  longest loop gap %9 ms (at %10 s)")
               .arg(sc.name, -34)
               .arg(a.size())
               .arg(percentile(a, 0.5), 0, 'f', 2)
               .arg(percentile(a, 0.99), 0, 'f', 2)
               .arg(a.isEmpty() ? 0 : *std::max_element(a.cbegin(), a.cend()), 0, 'f', 2)
               .arg(over)
               .arg(terminals.measured.checks)
               .arg(prompter.questions)
               .arg((longestGapNs - 5000000) / 1e6, 0, 'f', 1)
               .arg(longestGapAtMs / 1000.0, 0, 'f', 2)
        << Qt::endl;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption seconds(QStringLiteral("seconds"),
                               QStringLiteral("Seconds per scenario (default 20)."),
                               QStringLiteral("S"), QStringLiteral("20"));
    parser.addOption(seconds);
    parser.process(app);
    const int s = qMax(1, parser.value(seconds).toInt());
    QLoggingCategory::setFilterRules(QStringLiteral("access.zk.info=false"));

    Terminals terminals;
    terminals.startAndWait();
    const quint16 refusing = refusingPort();
    FullBacklog unanswered;
    out << "dead terminals on loopback: silent :" << terminals.silentPort << ", refusing :"
        << refusing << ", no answer to the connection :" << unanswered.port
        << (unanswered.verified ? " (accept queue full: a probe got no answer in 300 ms)"
                                : " (WARNING: a probe connected; the queue is not full)")
        << Qt::endl;
    out << "live terminal: a read every 200 ms, timed up to FINISH; supervision every 2 "
           "ticks; "
        << s << " s per scenario" << Qt::endl;

    const QList<Scenario> scenarios{
        {QStringLiteral("live only"), 0, 0, 0},
        {QStringLiteral("10 silent + 1 live"), 10, 0, 0},
        {QStringLiteral("10 refusing + 1 live"), 0, 10, 0},
        {QStringLiteral("10 no connection answer + 1 live"), 0, 0, 10},
        {QStringLiteral("30 dead (10 of each) + 1 live"), 10, 10, 10},
    };
    int rc = 0;
    for (const Scenario &sc : scenarios) {
        if (!runScenario(sc, terminals, refusing, unanswered.port, s)) {
            out << sc.name << ": could not run (is the test server up? see run.sh)" << Qt::endl;
            rc = 1;
            break;
        }
    }
    terminals.quit();
    terminals.wait();
    return rc;
}
