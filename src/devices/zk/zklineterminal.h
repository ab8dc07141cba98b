#pragma once

#include "linkclock.h"
#include "zkterminal.h"

#include <QHash>
#include <memory>

class Transport;

// The terminal layer of the station: speaks the line protocol (docs/zk-protocol.md)
// over TCP or over a serial port. Nothing here waits: opening and the link check send
// their request and report when the reply comes, or when their own time-out (taken
// from the link's clock) runs out, or when the connection is lost, whichever is first.
// The answer operations send and return.
class ZkLineTerminal : public ZkTerminal
{
    Q_OBJECT
public:
    struct Limits
    {
        int connectMs = 1000;
        int replyMs = 1000;
    };

    explicit ZkLineTerminal(QObject *parent = nullptr, LinkClock &clock = LinkClock::real());
    ~ZkLineTerminal() override;

    void setLimits(const Limits &limits) { m_limits = limits; }
    const Limits &limits() const { return m_limits; }

    void openSerialLink(int portNumber, int machineNumber, int baudRate, Done done) override;
    void openNetworkLink(const QString &address, int port, Done done) override;
    void checkLink(int machineNumber, Done done) override;
    bool unlockDoor(int machineNumber, int unlockTime) override;
    bool playSound(int index) override;
    bool clearDisplay() override;
    bool writeDisplayLine(int row, int column, const QString &text) override;
    bool finishAnswer(int value) override;

    // Operations started and not yet reported.
    int pendingOperations() const { return int(m_pending.size()) + (m_opening ? 1 : 0); }

protected:
    // Where the byte pipes come from; tests hand in their own.
    virtual std::unique_ptr<Transport> networkTransport(const QString &address, int port);
    virtual std::unique_ptr<Transport> serialTransport(int portNumber, int baudRate);

private:
    // A request whose reply someone waits for, with its own time-out.
    struct Pending
    {
        std::function<void(bool)> then;
        LinkTimer *timer = nullptr;
    };

    // `done` delivered from the event loop, never inside the call that caused it.
    Done later(Done done);
    void attach(std::unique_ptr<Transport> transport, const QList<int> &openNumbers,
                Done done);
    void sendOpen();
    void detach();
    quint32 send(const char *verb, const QList<int> &numbers, const QString &text = {});
    void ask(const char *verb, const QList<int> &numbers, std::function<void(bool)> then);
    void finish(quint32 seq, bool ok);
    void onReceived(const QByteArray &bytes);

    LinkClock &m_clock;
    Limits m_limits;
    std::unique_ptr<Transport> m_transport;
    LinkTimer *m_connectTimer;
    bool m_up = false;    // the terminal has answered OPEN
    Done m_opening;       // an open waiting for its connection
    QList<int> m_openNumbers;
    zkprotocol::LineAssembler m_lines;
    quint32 m_seq = 0;
    QHash<quint32, Pending> m_pending;
};
