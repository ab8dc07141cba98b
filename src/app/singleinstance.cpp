/*
 * Decides whether this is the first start by probing a local server name, and otherwise listens on
 * that name, turning each incoming connection into an activation request.
 */
#include "singleinstance.h"

#include <QLocalSocket>

SingleInstance::SingleInstance(QString key, QObject *parent)
    : QObject(parent), m_key(std::move(key))
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        // The written text is never read: any connection counts as one request, and the socket
        // deletes itself when it disconnects.
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            Q_EMIT activationRequested();
        }
    });
}

bool SingleInstance::claim()
{
    QLocalSocket probe;
    probe.connectToServer(m_key);
    if (probe.waitForConnected(500)) {
        probe.write("show\n");
        probe.waitForBytesWritten(500);
        probe.disconnectFromServer();
        return false;
    }
    // Nobody answers: a name left behind by a crashed station is taken over.
    QLocalServer::removeServer(m_key);
    return m_server.listen(m_key);
}
