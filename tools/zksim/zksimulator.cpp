/*
 * Simulates one terminal. A TCP server keeps one station link at a time, splits its bytes into
 * request lines and decodes each one. handle() checks each verb's argument count, keeps a four-row
 * text display and replies with the request's sequence number. Operator commands from standard
 * input or the script share one queue, which a single-shot timer pauses for "sleep". The script
 * loads on the first successful open, and enroll commands write events to the current station. The
 * silent flag still logs decoded requests but leaves them unanswered.
 */
#include "zksimulator.h"

#include <QDateTime>
#include <QFile>
#include <QTcpSocket>

using namespace zkprotocol;

namespace {
// Four empty rows. Clear restores it, and line requests may only address rows 0 to 3.
const QStringList kBlankDisplay(4);

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}
} // namespace

ZkSimulator::ZkSimulator(Options options, QTextStream &out, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_out(out), m_display(kBlankDisplay)
{
    // Each sleep pauses the queue once, and its timeout resumes runQueue.
    m_sleep.setSingleShot(true);
    connect(&m_sleep, &QTimer::timeout, this, &ZkSimulator::runQueue);
    connect(&m_server, &QTcpServer::newConnection, this, &ZkSimulator::onNewConnection);
}

bool ZkSimulator::listen()
{
    if (!m_server.listen(m_options.address, m_options.port)) {
        m_out << "zksim: cannot listen on " << m_options.address.toString() << ':'
              << m_options.port << ": " << m_server.errorString() << Qt::endl;
        return false;
    }
    if (m_options.name.isEmpty())
        m_options.name = QStringLiteral("zk%1").arg(m_server.serverPort());
    say(QStringLiteral("listening on %1:%2 as machine %3%4")
            .arg(m_options.address.toString())
            .arg(m_server.serverPort())
            .arg(m_options.machine)
            .arg(m_options.silent ? QStringLiteral(", silent") : QString()));
    return true;
}

void ZkSimulator::say(const QString &text)
{
    m_out << m_options.name << ": " << text << Qt::endl;
}

void ZkSimulator::onNewConnection()
{
    // Drains every pending connection. If two arrive together, the first is replaced at once by
    // the second.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // A terminal serves one station link: a new one replaces the old.
        if (m_station) {
            // Cutting the old socket's connections first keeps its disconnected handler from
            // printing or scheduling a second deleteLater when abort closes it.
            m_station->disconnect(this);
            m_station->abort();
            m_station->deleteLater();
        }
        m_station = socket;
        // Drops any partial line from the old link so it is not glued onto the new link's first
        // request.
        m_lines.clear();
        say(QStringLiteral("station connected from %1:%2")
                .arg(socket->peerAddress().toString())
                .arg(socket->peerPort()));
        connect(socket, &QTcpSocket::readyRead, this, &ZkSimulator::onReadyRead);
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            say(QStringLiteral("station disconnected"));
            // m_station is a QPointer, so once this socket is deleted, reply and sendTransaction
            // see no station.
            socket->deleteLater();
        });
    }
}

void ZkSimulator::onReadyRead()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    // Ignores late data from a socket that has already been replaced.
    if (!socket || socket != m_station)
        return;
    for (const QByteArray &line : m_lines.feed(socket->readAll())) {
        const auto request = decodeRequest(line);
        if (!request) {
            say(QStringLiteral("malformed request: ") + QString::fromUtf8(line));
            continue;
        }
        // Silence is checked after decoding, so malformed lines are still reported while silent.
        if (m_options.silent) {
            say(QStringLiteral("not answering: ") + QString::fromUtf8(line));
            continue;
        }
        handle(*request);
    }
}

void ZkSimulator::reply(quint32 seq, bool ok, const QString &detail)
{
    if (m_station)
        m_station->write(encodeReply({seq, ok, detail}));
}

void ZkSimulator::handle(const Request &r)
{
    const QByteArray &verb = r.verb;
    const qsizetype n = r.numbers.size();
    // Allowed argument counts per verb. An unknown verb or a wrong count, such as unlock with one
    // number, gets a failed reply.
    const bool argsFit = (verb == kOpen && n <= 1) || (verb == kCheck && n == 1)
                         || (verb == kUnlock && n == 2) || (verb == kSound && n == 1)
                         || (verb == kClear && n == 0) || (verb == kLine && n == 2)
                         || (verb == kFinish && n == 1);
    if (!argsFit) {
        say(QStringLiteral("refused request: ") + QString::fromUtf8(encodeRequest(r)).trimmed());
        reply(r.seq, false, QStringLiteral("unknown request"));
        return;
    }
    if (verb == kOpen) {
        // An open with no number is accepted whatever the machine number. With a number, it must
        // match.
        if (n == 1 && r.numbers[0] != m_options.machine) {
            say(QStringLiteral("open refused: machine %1 asked").arg(r.numbers[0]));
            reply(r.seq, false, QStringLiteral("machine %1").arg(m_options.machine));
            return;
        }
        say(QStringLiteral("open"));
        reply(r.seq, true, QString::number(m_options.machine));
        // Loads once per process, not once per link, even if the station reconnects. The open
        // reply is written before any script commands run.
        if (!m_scriptLoaded && !m_options.scriptPath.isEmpty()) {
            m_scriptLoaded = true;
            loadScript();
        }
        return;
    }
    if (verb == kCheck) {
        say(QStringLiteral("check"));
    } else if (verb == kUnlock) {
        // The first number is printed as the machine and the second as the unlock value.
        say(QStringLiteral("unlock %1 (machine %2)").arg(r.numbers[1]).arg(r.numbers[0]));
    } else if (verb == kSound) {
        say(QStringLiteral("sound %1").arg(r.numbers[0]));
    } else if (verb == kClear) {
        m_display = kBlankDisplay;
    } else if (verb == kLine) {
        const int row = r.numbers[0];
        if (row < 0 || row >= m_display.size()) {
            reply(r.seq, false, QStringLiteral("no such row"));
            return;
        }
        // The display has no columns to speak of: the text starts at the column given.
        m_display[row] = QString(qMax(0, r.numbers[1]), u' ') + r.text;
    } else if (verb == kFinish) {
        QStringList shown;
        for (const QString &line : std::as_const(m_display))
            shown << quoted(line);
        // Prints, for example: display "" | "   Hi" | "" | "".
        say(QStringLiteral("display ") + shown.join(QStringLiteral(" | ")));
    }
    reply(r.seq, true);
}

void ZkSimulator::command(const QString &line)
{
    m_queue << line;
    // While a sleep runs, the line just waits in the queue until the timeout calls runQueue.
    if (!m_sleep.isActive())
        runQueue();
}

void ZkSimulator::runQueue()
{
    // Stops as soon as a sleep command starts the timer, leaving the rest queued in order.
    while (!m_queue.isEmpty() && !m_sleep.isActive())
        runCommand(m_queue.takeFirst());
}

void ZkSimulator::runCommand(const QString &line)
{
    // Collapses runs of whitespace. Blank lines and lines starting with '#' are skipped.
    const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words[0].startsWith(u'#'))
        return;
    const QString &verb = words[0];
    if (verb == QLatin1String("silent") && words.size() == 1) {
        m_options.silent = true;
        say(QStringLiteral("silent: requests are no longer answered"));
        return;
    }
    if (verb == QLatin1String("answer") && words.size() == 1) {
        m_options.silent = false;
        say(QStringLiteral("answering requests again"));
        return;
    }
    if (verb == QLatin1String("quit") && words.size() == 1) {
        Q_EMIT quitRequested();
        return;
    }
    bool ok = false;
    // A sleep of zero, a negative sleep or a non-numeric sleep falls through to the usage line.
    if (verb == QLatin1String("sleep") && words.size() == 2) {
        const int ms = words[1].toInt(&ok);
        if (ok && ms > 0) {
            m_sleep.start(ms);
            return;
        }
    } else if (words.size() <= 2) {
        const int enroll = verb.toInt(&ok);
        bool methodOk = true;
        const int method = words.size() == 2 ? words[1].toInt(&methodOk) : 2;
        if (ok && methodOk) {
            sendTransaction(enroll, method);
            return;
        }
    }
    say(QStringLiteral("commands: ENROLL [METHOD] (method 0 password, 1 finger, 2 card; "
                       "default 2) | silent | answer | sleep MS | quit"));
}

void ZkSimulator::sendTransaction(int enrollNumber, int verifyMethod)
{
    // The socket can exist while it is still connecting or already closing, so its state is
    // checked too.
    if (!m_station || m_station->state() != QAbstractSocket::ConnectedState) {
        say(QStringLiteral("no station connected: transaction %1 not sent").arg(enrollNumber));
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    // The event carries the local date and time of sending.
    m_station->write(encodeEvent({enrollNumber, false, 0, verifyMethod, d.year(), d.month(),
                                  d.day(), t.hour(), t.minute(), t.second()}));
    say(QStringLiteral("transaction %1 method %2 sent").arg(enrollNumber).arg(verifyMethod));
}

void ZkSimulator::loadScript()
{
    QFile file(m_options.scriptPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        say(QStringLiteral("cannot read script ") + m_options.scriptPath);
        return;
    }
    say(QStringLiteral("running script ") + m_options.scriptPath);
    // A trailing newline gives an empty last line, which runCommand skips. Script sleeps also
    // delay standard-input commands queued after them.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &line : lines)
        command(line);
}
