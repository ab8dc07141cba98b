#pragma once

#include "transport.h"

#include <QTcpSocket>

// A TCP connection as a Transport. Opening waits for the connection at most
// `connectMs`; waitForReadyRead lets a caller wait for an answer without running the
// event loop.
class TcpTransport : public Transport
{
    Q_OBJECT
public:
    TcpTransport(QString host, quint16 port, int connectMs, QObject *parent = nullptr);

    bool open() override;
    void close() override;
    bool isOpen() const override;
    qint64 write(const QByteArray &bytes) override;

    bool waitForReadyRead(int msecs);

private:
    QTcpSocket m_socket;
    QString m_host;
    quint16 m_port;
    int m_connectMs;
};
