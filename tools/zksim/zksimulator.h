#pragma once

#include "zkprotocol.h"

#include <QHostAddress>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTextStream>
#include <QTimer>

class QTcpSocket;

// One simulated terminal: answers the station's requests on its TCP port, prints what
// the station shows on it, and sends a transaction for each "enroll method" command.
class ZkSimulator : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QHostAddress address = QHostAddress::LocalHost;
        quint16 port = 4370;
        int machine = 1;
        QString name;       // prefix of every printed line; "zk" + port when empty
        QString scriptPath; // commands run once the station has opened the link
        bool silent = false;
    };

    ZkSimulator(Options options, QTextStream &out, QObject *parent = nullptr);

    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    // Queues one command line (from standard input or the script).
    void command(const QString &line);

Q_SIGNALS:
    void quitRequested();

private:
    void say(const QString &text);
    void onNewConnection();
    void onReadyRead();
    void handle(const zkprotocol::Request &request);
    void reply(quint32 seq, bool ok, const QString &detail = {});
    void runQueue();
    void runCommand(const QString &line);
    void sendTransaction(int enrollNumber, int verifyMethod);
    void loadScript();

    Options m_options;
    QTextStream &m_out;
    QTcpServer m_server;
    QPointer<QTcpSocket> m_station;
    zkprotocol::LineAssembler m_lines;
    QStringList m_display;
    QStringList m_queue;
    QTimer m_sleep;
    bool m_scriptLoaded = false;
};
