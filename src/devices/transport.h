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

    // Opens the pipe, or starts opening it when that takes a network round trip: true
    // means open or on its way (isOpen() tells which; `opened` follows, or `failed`).
    // Never waits.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual qint64 write(const QByteArray &bytes) = 0;
    // Modem lines; a transport without them (a pty, TCP) returns false.
    virtual bool setDataTerminalReady(bool) { return false; }
    virtual bool setRequestToSend(bool) { return false; }

Q_SIGNALS:
    // A pipe whose open() only started opening is open now.
    void opened();
    void received(const QByteArray &bytes);
    void dsrChanged(bool on);
    // The peer went away or the port failed; the link decides whether to reopen.
    void failed(const QString &message);
};
