/*
 * Reads the command line. coz() turns the argument list into a KomutSatiri, and basliksizIstendi()
 * checks only the raw argv for --headless.
 */
#include "baslangic.h"

#include <QDir>

KomutSatiri KomutSatiri::coz(const QStringList &arguments, const QString &applicationDir)
{
    KomutSatiri k;
    k.configPath = QDir(applicationDir).filePath(QStringLiteral("access.ini"));
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QLatin1String("--headless")) {
            k.headless = true;
        } else if (arg == QLatin1String("--config") && i + 1 < arguments.size()) {
            k.configPath = arguments[++i];
        } else if (arg.startsWith(QLatin1String("--config="))) {
            // mid(9) drops the nine characters of "--config="; of several config options, the last
            // one wins.
            k.configPath = arg.mid(9);
        } else {
            // Parsing goes on after an unknown argument, and hata keeps the last one.
            k.hata = QStringLiteral(
                         "unknown argument: %1\nusage: access [--config FILE] [--headless]")
                         .arg(arg);
        }
    }
    return k;
}

bool KomutSatiri::basliksizIstendi(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--headless") == 0)
            return true;
    }
    return false;
}
