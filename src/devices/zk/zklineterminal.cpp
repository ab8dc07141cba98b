#include "zklineterminal.h"

#include "ayarlar.h"
#include "serialtransport.h"
#include "tcptransport.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

using namespace zkprotocol;

ZkLineTerminal::ZkLineTerminal(QObject *parent) : ZkTerminal(parent) {}

ZkLineTerminal::~ZkLineTerminal()
{
    detach();
}

std::unique_ptr<Transport> ZkLineTerminal::networkTransport(const QString &address, int port)
{
    return std::make_unique<TcpTransport>(address, quint16(port), m_limits.connectMs);
}

std::unique_ptr<Transport> ZkLineTerminal::serialTransport(int portNumber, int baudRate)
{
    SerialTransport::LineSettings line;
    line.baudRate = baudRate;
    return std::make_unique<SerialTransport>(seriPortAdi(QString::number(portNumber)), line);
}

bool ZkLineTerminal::openSerialLink(int portNumber, int machineNumber, int baudRate)
{
    if (baudRate <= 0) {
        // The device row's baud-rate code names no speed: there is nothing to open with.
        qCWarning(lcZk).noquote() << objectName() << "serial link on port" << portNumber
                                  << "has no baud rate; not opened";
        detach();
        return false;
    }
    return attach(serialTransport(portNumber, baudRate), {machineNumber});
}

bool ZkLineTerminal::openNetworkLink(const QString &address, int port)
{
    if (port <= 0 || port > 65535) {
        detach();
        return false;
    }
    return attach(networkTransport(address, port), {});
}

bool ZkLineTerminal::checkLink(int machineNumber)
{
    return ask(kCheck, {machineNumber});
}

bool ZkLineTerminal::unlockDoor(int machineNumber, int unlockTime)
{
    return send(kUnlock, {machineNumber, unlockTime}) != 0;
}

bool ZkLineTerminal::playSound(int index)
{
    return send(kSound, {index}) != 0;
}

bool ZkLineTerminal::clearDisplay()
{
    return send(kClear, {}) != 0;
}

bool ZkLineTerminal::writeDisplayLine(int row, int column, const QString &text)
{
    return send(kLine, {row, column}, text) != 0;
}

bool ZkLineTerminal::finishAnswer(int value)
{
    return send(kFinish, {value}) != 0;
}

bool ZkLineTerminal::attach(std::unique_ptr<Transport> transport, const QList<int> &openNumbers)
{
    // Opening an open link starts it afresh, as after a lost connection.
    detach();
    if (!transport->open())
        return false;
    m_transport = std::move(transport);
    m_up = true;
    connect(m_transport.get(), &Transport::received, this, &ZkLineTerminal::onReceived);
    connect(m_transport.get(), &Transport::failed, this, [this](const QString &why) {
        qCInfo(lcZk).noquote() << objectName() << "link lost:" << why;
        m_up = false;
    });
    if (!ask(kOpen, openNumbers)) {
        detach();
        return false;
    }
    return true;
}

void ZkLineTerminal::detach()
{
    m_up = false;
    m_lines.clear();
    if (!m_transport)
        return;
    m_transport->disconnect(this);
    m_transport->close();
    // This may run inside one of the transport's own signals: delete it later.
    m_transport.release()->deleteLater();
}

bool ZkLineTerminal::linkUp() const
{
    return m_up && m_transport && m_transport->isOpen();
}

quint32 ZkLineTerminal::send(const char *verb, const QList<int> &numbers, const QString &text,
                             bool awaited)
{
    if (!linkUp())
        return 0;
    m_seq = m_seq % 999999 + 1;
    const quint32 seq = m_seq;
    // Marked before writing: a pipe may deliver the answer within the write itself.
    if (awaited)
        m_awaited.insert(seq);
    const QByteArray line = encodeRequest({seq, verb, numbers, text});
    qCDebug(lcZk).noquote() << objectName() << ">" << line.trimmed();
    if (m_transport->write(line) != line.size()) {
        m_awaited.remove(seq);
        return 0;
    }
    return seq;
}

bool ZkLineTerminal::ask(const char *verb, const QList<int> &numbers)
{
    // From the request on, the caller is waiting: events are held until it is done.
    ++m_waiting;
    const quint32 seq = send(verb, numbers, {}, true);
    const bool ok = seq != 0 && waitForReply(seq);
    m_awaited.remove(seq);
    m_replies.remove(seq);
    if (--m_waiting == 0 && !m_queued.isEmpty())
        QMetaObject::invokeMethod(this, &ZkLineTerminal::deliverQueued, Qt::QueuedConnection);
    return ok;
}

bool ZkLineTerminal::waitForReply(quint32 seq)
{
    const QDeadlineTimer deadline(m_limits.replyMs);
    for (;;) {
        if (const auto it = m_replies.constFind(seq); it != m_replies.cend())
            return *it;
        if (!linkUp() || deadline.hasExpired()) {
            qCInfo(lcZk).noquote() << objectName() << "no reply to request" << seq;
            return false;
        }
        waitForBytes(int(deadline.remainingTime()));
    }
}

void ZkLineTerminal::waitForBytes(int msecs)
{
    if (auto *tcp = qobject_cast<TcpTransport *>(m_transport.get())) {
        tcp->waitForReadyRead(msecs);
        return;
    }
    // A Transport offers no blocking read (a serial port hands its bytes over through
    // the event loop): wait in a short loop of our own that leaves user input alone.
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(m_transport.get(), &Transport::received, &loop, &QEventLoop::quit);
    connect(m_transport.get(), &Transport::failed, &loop, &QEventLoop::quit);
    limit.start(msecs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void ZkLineTerminal::onReceived(const QByteArray &bytes)
{
    // Lines are taken out first: an event handled below may run the event loop and
    // bring more bytes in before this call ends.
    const QList<QByteArray> lines = m_lines.feed(bytes);
    const QPointer<ZkLineTerminal> canli(this);
    for (const QByteArray &line : lines) {
        // The engine behind an event may run the event loop, where the station can stop.
        if (!canli)
            return;
        qCDebug(lcZk).noquote() << objectName() << "<" << line;
        const TerminalLine decoded = decodeTerminalLine(line);
        switch (decoded.kind) {
        case TerminalLine::Answer:
            // Answers nobody waits for (to the answer operations, or after a time-out)
            // are dropped here.
            if (m_awaited.contains(decoded.reply.seq))
                m_replies.insert(decoded.reply.seq, decoded.reply.ok);
            break;
        case TerminalLine::Event:
            // A waiting caller is in the middle of its work: the event waits for it.
            if (m_waiting > 0)
                m_queued << decoded.event;
            else
                Q_EMIT attTransaction(decoded.event);
            break;
        case TerminalLine::Malformed:
            qCWarning(lcZk).noquote() << objectName() << "malformed line from terminal:" << line;
            break;
        }
    }
}

void ZkLineTerminal::deliverQueued()
{
    if (m_waiting > 0)
        return; // the next wait to end schedules this again
    const QList<ZkTransaction> events = std::exchange(m_queued, {});
    for (const ZkTransaction &event : events)
        Q_EMIT attTransaction(event);
}
