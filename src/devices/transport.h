#pragma once

#include <QByteArray>
#include <QObject>

// The byte pipe a device link talks through: a serial port, a pty or an in-memory
// pair in tests. Links never touch a port directly.
class Transport : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual qint64 write(const QByteArray &bytes) = 0;
    // Modem lines; a transport without them (a pty, TCP) returns false.
    virtual bool setDataTerminalReady(bool) { return false; }
    virtual bool setRequestToSend(bool) { return false; }

Q_SIGNALS:
    void received(const QByteArray &bytes);
    void dsrChanged(bool on);
    // The peer went away or the port failed; the link decides whether to reopen.
    void failed(const QString &message);
};

// In-memory transport for tests: what the link writes is kept, what a test injects
// arrives as received bytes at once.
class LoopbackTransport : public Transport
{
    Q_OBJECT
public:
    using Transport::Transport;

    bool open() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    qint64 write(const QByteArray &bytes) override;
    bool setDataTerminalReady(bool on) override;
    bool setRequestToSend(bool on) override;

    void inject(const QByteArray &bytes) { Q_EMIT received(bytes); }
    void setDsr(bool on) { Q_EMIT dsrChanged(on); }
    void setOpenFails(bool fails) { m_openFails = fails; }

    QByteArray written;
    QList<QByteArray> writes;
    int opens = 0;
    int closes = 0;
    bool dtr = false;
    bool rts = false;

private:
    bool m_open = false;
    bool m_openFails = false;
};
