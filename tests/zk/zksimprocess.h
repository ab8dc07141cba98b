#pragma once

#include <QProcess>
#include <QStringList>

// One zksim process for a test: started on a free port (or a given one), fed commands
// on its standard input, its printed lines collected.
class ZkSimProcess
{
public:
    ~ZkSimProcess();

    // Starts the simulator and waits until it listens; false when it does not.
    bool start(quint16 port = 0, const QStringList &extraArguments = {});
    void kill();
    quint16 port() const { return m_port; }

    void send(const QString &command);
    // Waits until a printed line (after the first `from` lines) contains `text`;
    // returns its index, or -1 after `msecs`.
    int waitFor(const QString &text, int from = 0, int msecs = 10000);
    const QStringList &lines() const { return m_lines; }
    QString output() const { return m_lines.join(u'\n'); }

private:
    void collect();

    QProcess m_process;
    QStringList m_lines;
    QByteArray m_partial;
    quint16 m_port = 0;
};
