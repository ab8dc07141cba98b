/*
 * Carries out the terminal operations over a byte pipe (TCP or serial) using the zkprotocol line
 * format. attach opens the pipe and waits for it under m_connectTimer, then sendOpen asks OPEN,
 * and m_up turns true only when that reply is OK. Each request that wants a reply sits in
 * m_pending under its sequence number with its own timer, and finish settles it from a reply line,
 * its time-out or a failed write. detach is the one teardown path: it resets the state, closes the
 * pipe and reports false to the waiting open and to every pending request.
 */
#include "zklineterminal.h"

#include "ayarlar.h"
#include "serialtransport.h"
#include "tcptransport.h"

using namespace zkprotocol;

ZkLineTerminal::ZkLineTerminal(QObject *parent, LinkClock &clock)
    : ZkTerminal(parent), m_clock(clock), m_connectTimer(clock.newTimer(this))
{
    // Fires only when the pipe's opened signal has not come within connectMs; detach then reports
    // false to the waiting open.
    connect(m_connectTimer, &LinkTimer::timeout, this, [this] {
        qCInfo(lcZk).noquote() << objectName() << "no connection within"
                               << m_limits.connectMs << "ms";
        detach();
    });
}

// Emptying these first means the detach below has no callbacks left to call.
ZkLineTerminal::~ZkLineTerminal()
{
    // Nobody is told about operations of a terminal that is gone.
    m_opening = {};
    m_pending.clear();
    detach();
}

std::unique_ptr<Transport> ZkLineTerminal::networkTransport(const QString &address, int port)
{
    return std::make_unique<TcpTransport>(address, quint16(port));
}

std::unique_ptr<Transport> ZkLineTerminal::serialTransport(int portNumber, int baudRate)
{
    SerialTransport::LineSettings line;
    line.baudRate = baudRate;
    return std::make_unique<SerialTransport>(seriPortAdi(QString::number(portNumber)), line);
}

// The queued call has this object as its context, so Qt drops it if the terminal is destroyed
// before the event loop reaches it.
ZkTerminal::Done ZkLineTerminal::later(Done done)
{
    return [this, done = std::move(done)](bool ok) {
        QMetaObject::invokeMethod(this, [done, ok] { done(ok); }, Qt::QueuedConnection);
    };
}

void ZkLineTerminal::openSerialLink(int portNumber, int machineNumber, int baudRate, Done done)
{
    // A baud rate of zero or less fails at once, and any earlier link is dropped too.
    if (baudRate <= 0) {
        // The device row's baud-rate code names no speed: there is nothing to open with.
        qCWarning(lcZk).noquote() << objectName() << "serial link on port" << portNumber
                                  << "has no baud rate; not opened";
        detach();
        later(std::move(done))(false);
        return;
    }
    attach(serialTransport(portNumber, baudRate), {machineNumber}, std::move(done));
}

void ZkLineTerminal::openNetworkLink(const QString &address, int port, Done done)
{
    // Only ports 1..65535 are tried; any other value fails like a refused connection.
    if (port <= 0 || port > 65535) {
        detach();
        later(std::move(done))(false);
        return;
    }
    attach(networkTransport(address, port), {}, std::move(done));
}

void ZkLineTerminal::checkLink(int machineNumber, Done done)
{
    // Before OPEN has been acknowledged, a check fails without writing anything.
    if (!m_up) {
        later(std::move(done))(false);
        return;
    }
    ask(kCheck, {machineNumber}, later(std::move(done)));
}

bool ZkLineTerminal::unlockDoor(int machineNumber, int unlockTime)
{
    // These answer operations report only whether the line was written; no reply is awaited.
    return m_up && send(kUnlock, {machineNumber, unlockTime}) != 0;
}

bool ZkLineTerminal::playSound(int index)
{
    return m_up && send(kSound, {index}) != 0;
}

bool ZkLineTerminal::clearDisplay()
{
    return m_up && send(kClear, {}) != 0;
}

bool ZkLineTerminal::writeDisplayLine(int row, int column, const QString &text)
{
    return m_up && send(kLine, {row, column}, text) != 0;
}

bool ZkLineTerminal::finishAnswer(int value)
{
    return m_up && send(kFinish, {value}) != 0;
}

void ZkLineTerminal::attach(std::unique_ptr<Transport> transport, const QList<int> &openNumbers,
                            Done done)
{
    // Opening an open link starts it afresh, as after a lost connection; whatever the
    // old link was doing ends with false.
    detach();
    // If the pipe cannot even start opening, it is discarded here and the failure still arrives
    // through the event loop.
    if (!transport->open()) {
        later(std::move(done))(false);
        return;
    }
    m_transport = std::move(transport);
    m_opening = later(std::move(done));
    m_openNumbers = openNumbers;
    connect(m_transport.get(), &Transport::received, this, &ZkLineTerminal::onReceived);
    connect(m_transport.get(), &Transport::opened, this, [this] {
        m_connectTimer->stop();
        sendOpen();
    });
    connect(m_transport.get(), &Transport::failed, this, [this](const QString &why) {
        qCInfo(lcZk).noquote() << objectName() << "link lost:" << why;
        detach();
    });
    // A pipe that is already open gets OPEN at once; otherwise the connect time-out guards the
    // wait.
    if (m_transport->isOpen())
        sendOpen();
    else
        m_connectTimer->start(m_limits.connectMs);
}

void ZkLineTerminal::sendOpen()
{
    // Sends OPEN at most once per attach; a second opened signal, or one after a time-out, finds
    // m_opening empty.
    if (!m_opening)
        return;
    // From here the OPEN request is counted by its m_pending entry instead of m_opening; a refused
    // OPEN tears the link down.
    ask(kOpen, m_openNumbers, [this, done = std::exchange(m_opening, {})](bool ok) {
        if (ok)
            m_up = true;
        else
            detach();
        done(ok);
    });
}

void ZkLineTerminal::detach()
{
    m_up = false;
    m_lines.clear();
    m_connectTimer->stop();
    // The callbacks are taken out before any of them runs, so one that opens the link again sees a
    // clean state.
    const Done opening = std::exchange(m_opening, {});
    const QHash<quint32, Pending> pending = std::exchange(m_pending, {});
    if (m_transport) {
        // Disconnecting first keeps a failed signal raised by close from calling detach again.
        m_transport->disconnect(this);
        m_transport->close();
        // This may run inside one of the transport's own signals: delete it later.
        m_transport.release()->deleteLater();
    }
    for (const Pending &p : pending) {
        p.timer->stop();
        p.timer->deleteLater();
        p.then(false);
    }
    if (opening)
        opening(false);
}

quint32 ZkLineTerminal::send(const char *verb, const QList<int> &numbers, const QString &text)
{
    if (!m_transport || !m_transport->isOpen())
        return 0;
    // Sequence numbers run 1..999999 and wrap (999999 becomes 1), so 0 is free to mean "not sent".
    m_seq = m_seq % 999999 + 1;
    const QByteArray line = encodeRequest({m_seq, verb, numbers, text});
    qCDebug(lcZk).noquote() << objectName() << ">" << line.trimmed();
    // A partial write counts as not sent.
    return m_transport->write(line) == line.size() ? m_seq : 0;
}

void ZkLineTerminal::ask(const char *verb, const QList<int> &numbers,
                         std::function<void(bool)> then)
{
    // Registered before writing: a pipe may deliver the answer within the write itself.
    const quint32 seq = m_seq % 999999 + 1;
    auto *timer = m_clock.newTimer(this);
    m_pending.insert(seq, {std::move(then), timer});
    connect(timer, &LinkTimer::timeout, this, [this, seq] {
        qCInfo(lcZk).noquote() << objectName() << "no reply to request" << seq;
        finish(seq, false);
    });
    timer->start(m_limits.replyMs);
    // send returns either seq or 0, so a failed write settles the request at once.
    if (send(verb, numbers) != seq)
        finish(seq, false);
}

void ZkLineTerminal::finish(quint32 seq, bool ok)
{
    // Replies to unknown numbers are ignored, such as one arriving after its time-out or a
    // duplicate.
    const auto it = m_pending.find(seq);
    if (it == m_pending.end())
        return;
    // The entry is removed before its callback runs, so that callback may start new requests.
    const Pending p = *it;
    m_pending.erase(it);
    p.timer->stop();
    p.timer->deleteLater();
    p.then(ok);
}

void ZkLineTerminal::onReceived(const QByteArray &bytes)
{
    // m_lines keeps a partial line until a later chunk completes it.
    for (const QByteArray &line : m_lines.feed(bytes)) {
        qCDebug(lcZk).noquote() << objectName() << "<" << line;
        const TerminalLine decoded = decodeTerminalLine(line);
        switch (decoded.kind) {
        case TerminalLine::Answer:
            // Answers nobody waits for (to the answer operations, or after a time-out)
            // are dropped here.
            finish(decoded.reply.seq, decoded.reply.ok);
            break;
        case TerminalLine::Event:
            // Handed on from the event loop: the engine behind it may stop the station,
            // and nothing of this call may be left to run after that.
            QMetaObject::invokeMethod(
                this, [this, event = decoded.event] { Q_EMIT attTransaction(event); },
                Qt::QueuedConnection);
            break;
        case TerminalLine::Malformed:
            qCWarning(lcZk).noquote() << objectName() << "malformed line from terminal:" << line;
            break;
        }
    }
}
