#pragma once

#include "transport.h"

#include <QTcpSocket>

// A TCP connection as a Transport. open() only starts connecting: `opened` comes when
// the connection is made, `failed` when it is refused or lost. Whoever opens it decides
// how long to wait for that.
class TcpTransport : public Transport
{
    Q_OBJECT
public:
    TcpTransport(QString host, quint16 port, QObject *parent = nullptr);

    bool open() override;
    void close() override;
    bool isOpen() const override;
    qint64 write(const QByteArray &bytes) override;

private:
    QTcpSocket m_socket;
    QString m_host;
    quint16 m_port;
};
