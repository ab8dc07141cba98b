#include "serialtransport.h"

SerialTransport::SerialTransport(QString portName, LineSettings settings, QObject *parent)
    : Transport(parent), m_settings(settings)
{
    m_port.setPortName(portName);
    connect(&m_port, &QSerialPort::readyRead, this, [this] { Q_EMIT received(m_port.readAll()); });
    connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // A pty refuses modem-line calls but keeps carrying data: only a lost peer counts.
        if (e == QSerialPort::ReadError || e == QSerialPort::ResourceError)
            Q_EMIT failed(m_port.errorString());
    });
    m_dsrPoll.setInterval(100);
    connect(&m_dsrPoll, &QTimer::timeout, this, &SerialTransport::pollDsr);
}

bool SerialTransport::open()
{
    if (m_port.isOpen())
        return true;
    m_port.setBaudRate(m_settings.baudRate);
    m_port.setDataBits(m_settings.dataBits);
    m_port.setParity(m_settings.parity);
    m_port.setStopBits(m_settings.stopBits);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    m_port.setReadBufferSize(0);
    if (!m_port.open(QIODevice::ReadWrite))
        return false;
    m_dsr = m_port.pinoutSignals().testFlag(QSerialPort::DataSetReadySignal);
    if (m_port.error() == QSerialPort::UnsupportedOperationError) {
        // A pty has no modem lines; polling them would only leave a misleading error.
        m_port.clearError();
        return true;
    }
    m_dsrPoll.start();
    return true;
}

void SerialTransport::close()
{
    m_dsrPoll.stop();
    if (m_port.isOpen()) {
        // A frame written just before a bus reset must still leave the port: handed to
        // the system now (without waiting), whose close lets the line drain it.
        if (m_port.bytesToWrite() > 0)
            m_port.flush();
        m_port.close();
    }
}

qint64 SerialTransport::write(const QByteArray &bytes)
{
    if (!m_port.isOpen())
        return -1;
    return m_port.write(bytes);
}

bool SerialTransport::setDataTerminalReady(bool on)
{
    return m_port.isOpen() && m_port.setDataTerminalReady(on);
}

bool SerialTransport::setRequestToSend(bool on)
{
    return m_port.isOpen() && m_port.setRequestToSend(on);
}

void SerialTransport::pollDsr()
{
    const bool dsr = m_port.pinoutSignals().testFlag(QSerialPort::DataSetReadySignal);
    if (dsr != m_dsr) {
        m_dsr = dsr;
        Q_EMIT dsrChanged(dsr);
    }
}
