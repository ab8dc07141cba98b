/*
 * Runs the simulator at ZKSIM_PATH as a child process with its error output merged into its
 * standard output, and splits that output into whole lines in m_lines. Any unterminated tail waits
 * in m_partial until its newline arrives. start must come first: it clears earlier lines, then
 * blocks in waitFor until a "listening on" line and reads the port actually bound from it. send
 * writes one command line to the child's standard input.
 */
#include "zksimprocess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

ZkSimProcess::~ZkSimProcess()
{
    // Killing here keeps the child from outliving the test object.
    kill();
}

bool ZkSimProcess::start(quint16 port, const QStringList &extraArguments)
{
    m_lines.clear();
    m_partial.clear();
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral(ZKSIM_PATH),
                    QStringList{QStringLiteral("--port"), QString::number(port)} + extraArguments);
    if (!m_process.waitForStarted(5000))
        return false;
    const int at = waitFor(QStringLiteral("listening on"));
    if (at < 0)
        return false;
    static const QRegularExpression portText(QStringLiteral(":(\\d+) as machine"));
    // A line ending in ":40123 as machine …" gives 40123. No match yields an empty capture, which
    // converts to 0, so start returns false.
    m_port = quint16(portText.match(m_lines[at]).captured(1).toUInt());
    return m_port != 0;
}

void ZkSimProcess::kill()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void ZkSimProcess::send(const QString &command)
{
    m_process.write(command.toUtf8() + '\n');
    m_process.waitForBytesWritten(1000);
}

void ZkSimProcess::collect()
{
    m_partial += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_partial.indexOf('\n')) >= 0) {
        m_lines << QString::fromUtf8(m_partial.left(end));
        m_partial.remove(0, end + 1);
    }
}

int ZkSimProcess::waitFor(const QString &text, int from, int msecs)
{
    const QDeadlineTimer deadline(msecs);
    for (;;) {
        collect();
        for (int i = from; i < m_lines.size(); ++i) {
            if (m_lines[i].contains(text))
                return i;
        }
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return -1;
        // At least 1 ms, so a zero remaining time still waits briefly instead of spinning before
        // the expiry check.
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
}
