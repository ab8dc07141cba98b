#include "tcptransport.h"

TcpTransport::TcpTransport(QString host, quint16 port, int connectMs, QObject *parent)
    : Transport(parent), m_host(std::move(host)), m_port(port), m_connectMs(connectMs)
{
    connect(&m_socket, &QTcpSocket::readyRead, this,
            [this] { Q_EMIT received(m_socket.readAll()); });
    connect(&m_socket, &QTcpSocket::disconnected, this,
            [this] { Q_EMIT failed(QStringLiteral("connection closed by the peer")); });
}

bool TcpTransport::open()
{
    if (isOpen())
        return true;
    m_socket.abort();
    m_socket.connectToHost(m_host, m_port);
    if (!m_socket.waitForConnected(m_connectMs)) {
        m_socket.abort();
        return false;
    }
    // Requests are a few bytes each and the answer to a read follows at once:
    // do not let them wait for one another.
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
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
    // Without this the bytes would wait in Qt's buffer until the event loop runs.
    m_socket.flush();
    return written;
}

bool TcpTransport::waitForReadyRead(int msecs)
{
    return isOpen() && m_socket.waitForReadyRead(msecs);
}
