/*
 * Parses the command line into ZkSimulator::Options, starts one simulated terminal listening on
 * TCP, then feeds it command lines from standard input until the event loop ends. A bad port or
 * address exits with 2 before anything listens, and a failed listen exits with 1. A socket
 * notifier reads standard input without blocking. The bytes are buffered and split at newlines, so
 * each complete line reaches command() in order. The simulator's quitRequested signal stops the
 * event loop.
 */
#include "zksimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

// zksim: a ZK terminal for the station to talk to. Several on several ports make a site.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zksim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated ZK terminal. Standard input (and the script) take commands:\n"
                       "  ENROLL [METHOD]  send a transaction (method 0 password, 1 finger,\n"
                       "                   2 card; default 2); a negative number is unreadable\n"
                       "  silent | answer  stop / resume answering the station\n"
                       "  sleep MS         pause the commands that follow\n"
                       "  quit"));
    parser.addHelpOption();
    const QCommandLineOption portOption({QStringLiteral("p"), QStringLiteral("port")},
                                        QStringLiteral("TCP port (0: any free one)."),
                                        QStringLiteral("port"), QStringLiteral("4370"));
    const QCommandLineOption addressOption(QStringLiteral("address"),
                                           QStringLiteral("Address to listen on."),
                                           QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption machineOption(QStringLiteral("machine"),
                                           QStringLiteral("Machine number."),
                                           QStringLiteral("number"), QStringLiteral("1"));
    const QCommandLineOption nameOption(QStringLiteral("name"),
                                        QStringLiteral("Prefix of the printed lines."),
                                        QStringLiteral("name"));
    const QCommandLineOption scriptOption(
        QStringLiteral("script"),
        QStringLiteral("Commands to run once the station has opened the link."),
        QStringLiteral("file"));
    const QCommandLineOption silentOption(QStringLiteral("silent"),
                                          QStringLiteral("Start without answering requests."));
    parser.addOptions({portOption, addressOption, machineOption, nameOption, scriptOption,
                       silentOption});
    parser.process(app);

    QTextStream out(stdout);
    ZkSimulator::Options options;
    bool portOk = false;
    // toUInt fails on text and on negative numbers. The upper bound is needed because the quint16
    // cast below would wrap: 70000 would become 4464. Port 0 lets the server pick a free port.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535 || !options.address.setAddress(parser.value(addressOption))) {
        out << "zksim: bad port or address" << Qt::endl;
        return 2;
    }
    options.port = quint16(port);
    // The result is unchecked, so a non-numeric machine number becomes 0.
    options.machine = parser.value(machineOption).toInt();
    options.name = parser.value(nameOption);
    options.scriptPath = parser.value(scriptOption);
    options.silent = parser.isSet(silentOption);

    // The simulator keeps a reference to out, which is declared earlier and so outlives it.
    ZkSimulator simulator(options, out);
    if (!simulator.listen())
        return 1;
    QObject::connect(&simulator, &ZkSimulator::quitRequested, &app, &QCoreApplication::quit);

    // Commands from standard input; at its end the terminal keeps running (a simulator
    // started in the background has no input).
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    // Holds the bytes after the last newline. A final line with no newline is never run when input
    // ends.
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // Zero means end of input and negative means a read error. Disabling the notifier stops it
        // firing again on a descriptor that stays readable at end of file.
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(buffer, n);
        qsizetype end;
        // For example, with "12 1\nsil" buffered, "12 1" runs now and "sil" waits for the rest of
        // its line.
        while ((end = pending.indexOf('\n')) >= 0) {
            simulator.command(QString::fromUtf8(pending.left(end)));
            pending.remove(0, end + 1);
        }
    });
    return app.exec();
}
