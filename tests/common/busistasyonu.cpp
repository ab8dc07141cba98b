/*
 * Runs the bus simulator and the headless station as child processes and watches what they print.
 * topla() appends the simulator's standard output and the station's standard error to members on
 * every poll, and bekle() polls for up to 15 s for a whole line. Stopping sends SIGTERM and kills
 * the process only after 5 s.
 */
#include "busistasyonu.h"

#include <QDebug>
#include <QTest>

#include <csignal>

BusIstasyonu::~BusIstasyonu()
{
    durdur(m_istasyon);
    durdur(m_sim);
}

void BusIstasyonu::durdur(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    ::kill(process.processId(), SIGTERM);
    if (!process.waitForFinished(5000))
        process.kill();
}

QString BusIstasyonu::simulatorBaslat(const QString &program, const QStringList &arguments)
{
    m_sim.start(program, arguments);
    // Waits up to 10 s for the simulator's first line.
    if (!m_sim.waitForStarted() || !QTest::qWaitFor([&] { return m_sim.canReadLine(); }, 10000))
        return {};
    const QString first = QString::fromUtf8(m_sim.readLine()).trimmed();
    // From "pty /dev/pts/3", mid(4) keeps "/dev/pts/3"; any other first line gives an empty
    // string.
    return first.startsWith(QLatin1String("pty /dev/")) ? first.mid(4) : QString();
}

bool BusIstasyonu::istasyonBaslat(const QString &program, const QString &ini,
                                  const QProcessEnvironment &env)
{
    m_istasyon.setProcessEnvironment(env);
    m_istasyon.start(program, {QStringLiteral("--headless"), QStringLiteral("--config"), ini});
    return m_istasyon.waitForStarted();
}

void BusIstasyonu::topla()
{
    m_simCikti += QString::fromUtf8(m_sim.readAllStandardOutput());
    m_istasyonHatalari += QString::fromUtf8(m_istasyon.readAllStandardError());
}

bool BusIstasyonu::bekle(const QString &line, const QString &output)
{
    const auto seen = [&] {
        topla();
        // The newline requires a complete line ending, so "ok" does not match a line that only
        // begins "ok now".
        return output.contains(line + u'\n');
    };
    if (QTest::qWaitFor(seen, 15000))
        return true;
    qWarning().noquote() << "no line" << line << "\nsimulator:\n"
                         << m_simCikti << "\nstation:\n" << m_istasyonHatalari;
    return false;
}

int BusIstasyonu::istasyonuDurdur(QString *cikti)
{
    durdur(m_istasyon);
    if (cikti)
        *cikti = QString::fromUtf8(m_istasyon.readAllStandardOutput());
    // -1 after a crash or a kill.
    return m_istasyon.exitStatus() == QProcess::NormalExit ? m_istasyon.exitCode() : -1;
}
