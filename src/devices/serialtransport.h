#pragma once

#include "transport.h"

#include <QSerialPort>
#include <QTimer>

// A serial port (or a pty standing in for one) with fixed line settings.
class SerialTransport : public Transport
{
    Q_OBJECT
public:
    struct LineSettings
    {
        qint32 baudRate = 9600;
        QSerialPort::DataBits dataBits = QSerialPort::Data8;
        QSerialPort::Parity parity = QSerialPort::NoParity;
        QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    };

    SerialTransport(QString portName, LineSettings settings, QObject *parent = nullptr);

    bool open() override;
    void close() override;
    bool isOpen() const override { return m_port.isOpen(); }
    qint64 write(const QByteArray &bytes) override;
    bool setDataTerminalReady(bool on) override;
    bool setRequestToSend(bool on) override;

    QString portName() const { return m_port.portName(); }
    QString errorString() const { return m_port.errorString(); }

private:
    void pollDsr();

    QSerialPort m_port;
    LineSettings m_settings;
    QTimer m_dsrPoll; // QSerialPort has no signal for modem-line changes
    bool m_dsr = false;
};
