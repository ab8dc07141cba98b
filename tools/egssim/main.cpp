// egssim: a bus of EGS card controllers on a pseudo-terminal, for trying the station
// without hardware. It prints the pty path, answers the discovery like controllers at the
// given addresses, follows the address assignments, sends card reads on request and
// prints every frame the station sends.
//
//   egssim [--address N]... [--link PATH] [--script FILE]
//
// Commands (standard input or the script, one a line):
//   card ADDR NUMBER   a card read from the controller at ADDR (NUMBER: 0-4294967295 or
//                      a negative 32-bit value)
//   send XX XX ...     raw bytes, any number (noise, split frames)
//   sleep MS           wait before the next command
//   list               print the controllers' addresses
//   quit
// Output lines: "pty PATH" first, then "<- XX .. XX  meaning" for each frame received
// and "-> XX .. XX  meaning" for each frame sent.

#include "egscerceve.h"
#include "ptyhat.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

void say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

bool parseByte(const QString &text, quint8 *value)
{
    bool ok = false;
    const int v = text.toInt(&ok, 0);
    if (!ok || !egs::byteAraligindaMi(v))
        return false;
    *value = quint8(v);
    return true;
}

class Simulator : public QObject
{
public:
    Simulator(QList<quint8> addresses, bool quitOnEof)
        : m_addresses(std::move(addresses)), m_quitOnEof(quitOnEof)
    {
        m_clock.start();
    }

    bool open(const QString &linkPath)
    {
        if (m_hat.yol().isEmpty()) {
            std::fprintf(stderr, "no pseudo-terminal\n");
            return false;
        }
        if (!linkPath.isEmpty()) {
            QFile::remove(linkPath);
            if (!QFile::link(m_hat.yol(), linkPath)) {
                std::fprintf(stderr, "cannot link %s\n", qPrintable(linkPath));
                return false;
            }
        }
        auto *bus = new QSocketNotifier(m_hat.master(), QSocketNotifier::Read, this);
        connect(bus, &QSocketNotifier::activated, this, [this] { readBus(); });
        auto *in = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(in, &QSocketNotifier::activated, this, [this, in] { readStdin(in); });
        say(QStringLiteral("pty ") + m_hat.yol());
        return true;
    }

    void runScript(QStringList lines)
    {
        m_script << std::move(lines);
        nextScriptLine();
    }

private:
    void readBus()
    {
        for (const QByteArray &frame : m_toplayici.ekle(m_hat.oku(), m_clock.elapsed()))
            received(frame);
    }

    void send(const QByteArray &bytes, const QString &meaning)
    {
        say(QStringLiteral("-> ") + egs::hexMetni(bytes) + QStringLiteral("  ") + meaning);
        if (!m_hat.yaz(bytes))
            std::perror("write");
    }

    void received(const QByteArray &f)
    {
        const auto b = [&f](int i) { return quint8(f[i]); };
        const QString hex = QStringLiteral("<- ") + egs::hexMetni(f) + QStringLiteral("  ");
        const bool tail = b(4) == 0x01 && b(5) == 0xFF && b(6) == 0xFF && b(7) == 0x09;
        if (f == egs::ilkYayin()) {
            say(hex + QStringLiteral("first broadcast"));
        } else if (f == egs::kesifIstegi()) {
            say(hex + QStringLiteral("discovery request"));
            for (quint8 address : std::as_const(m_addresses)) {
                send(egs::kesifCevabi(address),
                     QStringLiteral("discovery reply from %1").arg(address));
            }
            send(egs::kesifSonu(), QStringLiteral("end of discovery"));
        } else if (b(1) == 0x19 && b(2) == 0x84 && b(4) == 0x19 && b(5) == 0x19 && b(6) == 0x19
                   && b(7) == 0x09) {
            const qsizetype i = m_addresses.indexOf(b(0));
            if (i >= 0)
                m_addresses[i] = b(3);
            say(hex + QStringLiteral("address %1 -> %2%3").arg(b(0)).arg(b(3))
                          .arg(i >= 0 ? QString() : QStringLiteral(" (no controller there)")));
        } else if (b(0) == 0x01 && b(1) == 0x00 && b(3) == 0x01 && tail) {
            say(hex + QStringLiteral("device count %1").arg(b(2)));
        } else if (b(2) == 0x02 && b(3) == 0x01 && tail) {
            const QString what = b(1) == 1   ? QStringLiteral("allow")
                                 : b(1) == 2 ? QStringLiteral("refuse")
                                             : QStringLiteral("permission %1").arg(b(1));
            say(hex + QStringLiteral("answer to %1: %2").arg(b(0)).arg(what));
        } else {
            say(hex + QStringLiteral("unknown frame"));
        }
    }

    void readStdin(QSocketNotifier *notifier)
    {
        char buffer[1024];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            notifier->setEnabled(false);
            if (m_quitOnEof)
                QCoreApplication::quit();
            return;
        }
        m_input += QByteArray(buffer, int(n));
        qsizetype end;
        while ((end = m_input.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(m_input.left(end)).trimmed();
            m_input.remove(0, end + 1);
            if (!line.isEmpty())
                m_script << line;
        }
        nextScriptLine();
    }

    // Standard input and the script share one queue, so `sleep` holds back what follows
    // from either (noise, then a card a few milliseconds later).
    void nextScriptLine()
    {
        if (m_sleeping)
            return;
        while (!m_script.isEmpty()) {
            const QString line = m_script.takeFirst().trimmed();
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const int wait = command(line);
            if (wait > 0) {
                m_sleeping = true;
                QTimer::singleShot(wait, this, [this] {
                    m_sleeping = false;
                    nextScriptLine();
                });
                return;
            }
        }
    }

    // Runs one command; returns the milliseconds a `sleep` asks for.
    int command(const QString &line)
    {
        const QStringList w = line.split(u' ', Qt::SkipEmptyParts);
        const QString &verb = w.first();
        if (verb == QLatin1String("card") && w.size() == 3) {
            quint8 address;
            bool ok = false;
            const qint64 number = w[2].toLongLong(&ok);
            if (!parseByte(w[1], &address) || !ok || number < -2147483648LL
                || number > 4294967295LL) {
                say(QStringLiteral("? card ADDR NUMBER"));
                return 0;
            }
            send(egs::kartOkuma(address, quint32(number)),
                 QStringLiteral("card %1 from %2").arg(number).arg(address));
        } else if (verb == QLatin1String("send") && w.size() > 1) {
            QByteArray bytes;
            for (qsizetype i = 1; i < w.size(); ++i) {
                quint8 value;
                if (!parseByte(QStringLiteral("0x") + w[i], &value)) {
                    say(QStringLiteral("? send XX XX ..."));
                    return 0;
                }
                bytes += char(value);
            }
            send(bytes, QStringLiteral("raw"));
        } else if (verb == QLatin1String("sleep") && w.size() == 2) {
            return qMax(0, w[1].toInt());
        } else if (verb == QLatin1String("list")) {
            QStringList list;
            for (quint8 a : std::as_const(m_addresses))
                list << QString::number(a);
            say(QStringLiteral("controllers ") + list.join(u' '));
        } else if (verb == QLatin1String("quit")) {
            QCoreApplication::quit();
        } else {
            say(QStringLiteral("? unknown command: ") + line);
        }
        return 0;
    }

    QList<quint8> m_addresses;
    bool m_quitOnEof;
    PtyHat m_hat;
    QElapsedTimer m_clock;
    egs::Toplayici m_toplayici{egs::istasyonSekli};
    QByteArray m_input;
    QStringList m_script;
    bool m_sleeping = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::signal(SIGPIPE, SIG_IGN);
    QList<quint8> addresses;
    QString linkPath;
    QString scriptPath;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        quint8 address;
        if (args[i] == QLatin1String("--address") && i + 1 < args.size()
            && parseByte(args[i + 1], &address)) {
            addresses << address;
            ++i;
        } else if (args[i] == QLatin1String("--link") && i + 1 < args.size()) {
            linkPath = args[++i];
        } else if (args[i] == QLatin1String("--script") && i + 1 < args.size()) {
            scriptPath = args[++i];
        } else {
            std::fprintf(stderr, "usage: egssim [--address N]... [--link PATH] [--script FILE]\n");
            return 2;
        }
    }
    QStringList script;
    if (!scriptPath.isEmpty()) {
        QFile file(scriptPath);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(scriptPath));
            return 2;
        }
        script = QString::fromUtf8(file.readAll()).split(u'\n');
    }
    // With a script the bus keeps running after standard input ends; without one, the
    // end of standard input ends the simulator.
    Simulator simulator(addresses, scriptPath.isEmpty());
    if (!simulator.open(linkPath))
        return 1;
    if (!script.isEmpty())
        simulator.runScript(script);
    const int code = app.exec();
    if (!linkPath.isEmpty())
        QFile::remove(linkPath);
    return code;
}
