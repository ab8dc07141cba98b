// Polls per second of the MW link against mwsim on a pty, with real timers.
//
//   mwbench [--seconds S] [--baud N]
//
// Scenarios: 1, 8 and 32 controllers, all answering or a quarter of them silent (one of
// one). A bus with silent controllers is measured over one whole period of their miss
// state: three 700 ms time-outs, then 41 of 100 ms while absent (44 polls of each silent
// controller); an all-answering bus for S seconds (default 5).
// For each it prints the polls per second of the bus and of one answering controller,
// and the bus rate the poll cycle predicts: answering controllers cost the round trip
// measured on the all-answering bus, a silent one 3 x 700 + 41 x 100 ms per 44 polls.
// --baud N makes mwsim hold each reply for the time poll and reply take on a line of
// N baud, as a real bus would.

#include "mwbaglantisi.h"
#include "mwcerceve.h"
#include "prompter.h"
#include "serialtransport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

#include <functional>

namespace {

constexpr int kSessizDonem = 44; // time-outs of one whole miss-state period
constexpr double kSessizOrtalamaMs = (3 * 700.0 + 41 * 100.0) / kSessizDonem;

class SayanPort : public SerialTransport
{
public:
    using SerialTransport::SerialTransport;
    qint64 write(const QByteArray &bytes) override
    {
        if (bytes.startsWith("%CA")) {
            const QByteArray adres = bytes.mid(3, bytes.size() - 6);
            ++total;
            if (izlenen && adres == izlenenAdres)
                izlenen(++polls[adres]);
            else
                ++polls[adres];
        }
        return SerialTransport::write(bytes);
    }
    QHash<QByteArray, qint64> polls;
    qint64 total = 0;
    qint64 baslangic001 = 0;
    QByteArray izlenenAdres;
    std::function<void(qint64)> izlenen;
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
    double seconds = 0;
    double busPolls = 0;
    double answeringPolls = 0; // of controller 001, which always answers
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
    const QString pty = QString::fromLatin1(sim.readLine().trimmed().mid(4));

    SerialTransport::LineSettings hat;
    hat.baudRate = 38400;
    hat.parity = QSerialPort::OddParity;
    auto port = std::make_unique<SayanPort>(pty, hat);
    SayanPort *sayac = port.get();
    StderrPrompter prompter;
    IzinVeren motor;
    MwBaglantisi link(std::move(port), std::make_unique<Liste>(controllers), motor, prompter,
                      LinkClock::real());
    motor.link = &link;

    QElapsedTimer clock;
    QEventLoop loop;
    Olcum olcum;
    auto bitir = [&] {
        olcum.seconds = clock.nsecsElapsed() / 1e9;
        olcum.busPolls = sayac->total / olcum.seconds;
        olcum.answeringPolls = (sayac->polls.value("001") - sayac->baslangic001) / olcum.seconds;
        loop.quit();
    };
    if (silent > 0) {
        // The period ends where the first silent controller's next one would begin.
        sayac->izlenenAdres = mwAdresMetni(controllers - silent + 1).toLatin1();
        sayac->izlenen = [&](qint64 n) {
            if (n == 1) {
                clock.start();
                sayac->total = 1;
                sayac->baslangic001 = sayac->polls.value("001");
            } else if (n == kSessizDonem + 1) {
                --sayac->total;
                bitir();
            }
        };
    } else {
        QTimer::singleShot(int(seconds * 1000), &loop, bitir);
        clock.start();
    }
    link.start();
    loop.exec();
    link.stop();
    sim.terminate();
    sim.waitForFinished(3000);
    return olcum;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption secondsOption(QStringLiteral("seconds"),
                                     QStringLiteral("Run time of an all-answering bus."),
                                     QStringLiteral("S"), QStringLiteral("5"));
    QCommandLineOption baudOption(QStringLiteral("baud"), QStringLiteral("Line emulation."),
                                  QStringLiteral("N"), QStringLiteral("0"));
    parser.addOptions({secondsOption, baudOption});
    parser.process(app);
    const double seconds = parser.value(secondsOption).toDouble();
    const int baud = parser.value(baudOption).toInt();

    QTextStream out(stdout);
    const QString line = baud > 0 ? QString::number(baud) + QStringLiteral(" baud")
                                  : QStringLiteral("as fast as the pty");
    out << "MW link against mwsim, line " << line << "\n"
        << "controllers silent  seconds  bus polls/s  polls/s of 001  predicted bus polls/s\n";
    for (int controllers : {1, 8, 32}) {
        const Olcum hepsi = olc(controllers, 0, seconds, baud);
        const double roundTripMs = 1000.0 / hepsi.busPolls;
        const int silent = qMax(1, controllers / 4);
        const Olcum sessiz = olc(controllers, silent, seconds, baud);
        const double cycleMs = (controllers - silent) * roundTripMs + silent * kSessizOrtalamaMs;
        for (const auto &[s, o, predicted] :
             {std::tuple{0, hepsi, hepsi.busPolls},
              std::tuple{silent, sessiz, controllers * 1000.0 / cycleMs}}) {
            out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                       .arg(controllers, 11)
                       .arg(s, 6)
                       .arg(o.seconds, 8, 'f', 1)
                       .arg(o.busPolls, 12, 'f', 1)
                       .arg(controllers == s ? QStringLiteral("-")
                                             : QString::number(o.answeringPolls, 'f', 1),
                            15)
                       .arg(predicted, 22, 'f', 1);
            out.flush();
        }
    }
    return 0;
}
