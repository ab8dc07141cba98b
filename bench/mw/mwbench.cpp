// Polls per second of the MW link against mwsim on a pty, with real timers.
//
//   mwbench [--seconds S] [--baud N]
//
// Runs each scenario (controllers, of which silent) for S seconds (default 12.4, two
// whole absent cycles of a silent controller: 3 x 700 ms + 41 x 100 ms = 6.2 s) and
// prints the polls per second of the whole bus and of one answering controller.
// --baud N makes mwsim hold each reply for the time poll and reply take on a line of
// N baud, as a real bus would (38400 baud: about 7.4 ms for a "N" round trip).

#include "mwbaglantisi.h"
#include "prompter.h"
#include "serialtransport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

namespace {

class SayanPort : public SerialTransport
{
public:
    using SerialTransport::SerialTransport;
    qint64 write(const QByteArray &bytes) override
    {
        if (bytes.startsWith("%CA"))
            ++polls[bytes.mid(3, bytes.size() - 6)];
        return SerialTransport::write(bytes);
    }
    QHash<QByteArray, qint64> polls;
};

class Liste : public MwCihazKaynagi
{
public:
    explicit Liste(int count) : m_count(count) {}
    int satirSayisi() const override { return m_count; }
    MwCihazSatiri satir(int i) const override { return {i + 1, 1}; }

private:
    int m_count;
};

class IzinVeren : public GecisDenetimi
{
public:
    void gecisdenetle(const QString &, int cihazno, int) override
    {
        link->cihazagonder(cihazno, Izinli, Hareket{});
    }
    CihazCevabi *link = nullptr;
};

struct Olcum
{
    double busPolls = 0;
    double answeringPolls = 0; // of one answering controller
};

Olcum olc(int controllers, int silent, double seconds, int baud)
{
    QStringList args{QStringLiteral("--baud"), QString::number(baud)};
    QStringList addrs, mute;
    for (int i = 1; i <= controllers; ++i) {
        addrs << QString::number(i);
        if (i > controllers - silent)
            mute << QString::number(i);
    }
    if (!mute.isEmpty())
        args << QStringLiteral("--silent") << mute.join(QLatin1Char(','));
    args << addrs.join(QLatin1Char(','));

    QProcess sim;
    sim.start(QStringLiteral(MWSIM_PATH), args);
    if (!sim.waitForReadyRead(5000))
        qFatal("mwsim did not start");
    const QByteArray first = sim.readLine().trimmed();
    const QString pty = QString::fromLatin1(first.mid(4));

    SerialTransport::LineSettings hat;
    hat.baudRate = 38400;
    hat.parity = QSerialPort::OddParity;
    auto port = std::make_unique<SayanPort>(pty, hat);
    SayanPort *sayac = port.get();
    StderrPrompter prompter;
    IzinVeren motor;
    MwBaglantisi link(std::move(port), std::make_unique<Liste>(controllers), motor, prompter,
                      std::make_unique<QtLinkTimer>(), std::make_unique<QtLinkTimer>());
    motor.link = &link;

    QElapsedTimer clock;
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    clock.start();
    link.start();
    loop.exec();
    const double elapsed = clock.nsecsElapsed() / 1e9;
    link.stop();
    sim.terminate();
    sim.waitForFinished(3000);

    qint64 total = 0;
    for (qint64 n : sayac->polls)
        total += n;
    return {total / elapsed, sayac->polls.value("001") / elapsed};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("Run time."),
                                     QStringLiteral("S"), QStringLiteral("12.4"));
    QCommandLineOption baudOption(QStringLiteral("baud"), QStringLiteral("Line emulation."),
                                  QStringLiteral("N"), QStringLiteral("0"));
    parser.addOptions({secondsOption, baudOption});
    parser.process(app);
    const double seconds = parser.value(secondsOption).toDouble();
    const int baud = parser.value(baudOption).toInt();

    QTextStream out(stdout);
    const QString line = baud > 0 ? QString::number(baud) + QStringLiteral(" baud")
                                  : QStringLiteral("as fast as the pty");
    out << "MW link against mwsim, " << seconds << " s per scenario, line " << line
        << "\ncontrollers  silent  bus polls/s  polls/s of controller 001\n";
    const QList<QPair<int, int>> scenarios{{1, 0}, {1, 1}, {8, 0}, {8, 2}, {32, 0}, {32, 8}};
    for (const auto &[controllers, silent] : scenarios) {
        const Olcum s = olc(controllers, silent, seconds, baud);
        out << QStringLiteral("%1  %2  %3  %4\n")
                   .arg(controllers, 11)
                   .arg(silent, 6)
                   .arg(s.busPolls, 11, 'f', 1)
                   .arg(s.answeringPolls, 25, 'f', 1);
        out.flush();
    }
    return 0;
}
