#pragma once

#include "zkterminal.h"

#include <QHash>
#include <QSet>
#include <memory>

class Transport;

// The terminal layer of the station: speaks the line protocol (docs/zk-protocol.md)
// over TCP or over a serial port. Opening and the link check wait for the terminal's
// reply for at most the reply limit, so a dead terminal delays the station by that
// much and no more; the answer operations send and return.
class ZkLineTerminal : public ZkTerminal
{
    Q_OBJECT
public:
    struct Limits
    {
        int connectMs = 1000;
        int replyMs = 1000;
    };

    explicit ZkLineTerminal(QObject *parent = nullptr);
    ~ZkLineTerminal() override;

    void setLimits(const Limits &limits) { m_limits = limits; }
    const Limits &limits() const { return m_limits; }

    bool openSerialLink(int portNumber, int machineNumber, int baudRate) override;
    bool openNetworkLink(const QString &address, int port) override;
    bool checkLink(int machineNumber) override;
    bool unlockDoor(int machineNumber, int unlockTime) override;
    bool playSound(int index) override;
    bool clearDisplay() override;
    bool writeDisplayLine(int row, int column, const QString &text) override;
    bool finishAnswer(int value) override;

protected:
    // Where the byte pipes come from; tests hand in their own.
    virtual std::unique_ptr<Transport> networkTransport(const QString &address, int port);
    virtual std::unique_ptr<Transport> serialTransport(int portNumber, int baudRate);

private:
    bool attach(std::unique_ptr<Transport> transport, const QList<int> &openNumbers);
    void detach();
    bool linkUp() const;
    // Sends a request; its number, or 0 when the link is down. An `awaited` request's
    // answer is kept for waitForReply().
    quint32 send(const char *verb, const QList<int> &numbers, const QString &text = {},
                 bool awaited = false);
    bool ask(const char *verb, const QList<int> &numbers);
    bool waitForReply(quint32 seq);
    void waitForBytes(int msecs);
    void onReceived(const QByteArray &bytes);
    void deliverQueued();

    Limits m_limits;
    std::unique_ptr<Transport> m_transport;
    bool m_up = false;
    zkprotocol::LineAssembler m_lines;
    quint32 m_seq = 0;
    QSet<quint32> m_awaited;        // requests someone is waiting for
    QHash<quint32, bool> m_replies; // their answers, until taken
    int m_waiting = 0;
    QList<ZkTransaction> m_queued;  // events that came while a reply was awaited
};
