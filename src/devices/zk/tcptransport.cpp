#include "tcptransport.h"

TcpTransport::TcpTransport(QString host, quint16 port, QObject *parent)
    : Transport(parent), m_host(std::move(host)), m_port(port)
{
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
        // Requests are a few bytes each and the answer to a read follows at once:
        // do not let them wait for one another.
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Q_EMIT opened();
    });
    connect(&m_socket, &QTcpSocket::readyRead, this,
            [this] { Q_EMIT received(m_socket.readAll()); });
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
        // A refused or lost connection; also ends a connection attempt.
        Q_EMIT failed(m_socket.errorString());
    });
}

bool TcpTransport::open()
{
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        return true;
    m_socket.connectToHost(m_host, m_port);
    return m_socket.state() != QAbstractSocket::UnconnectedState;
}

void TcpTransport::close()
{
    m_socket.abort();
}

bool TcpTransport::isOpen() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

qint64 TcpTransport::write(const QByteArray &bytes)
{
    if (!isOpen())
        return -1;
    const qint64 written = m_socket.write(bytes);
    // Hands the bytes to the system now (it never waits) instead of at the next turn of
    // the event loop.
    m_socket.flush();
    return written;
}
