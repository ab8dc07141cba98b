#pragma once

#include <QString>
#include <QStringList>

// Texts the program shows as its own name.
inline const QString kUygulamaBasligi = QStringLiteral("Tavelnor Access Control");
inline const QString kProgramBasligi = QStringLiteral("Tavelnor Access Control System 3.0");

// What the command line asks for: `access [--config FILE] [--headless]`.
struct KomutSatiri
{
    QString configPath; // access.ini beside the executable when not given
    bool headless = false;
    QString hata; // set when the arguments make no sense

    static KomutSatiri coz(const QStringList &arguments, const QString &applicationDir);
    // Looked up before any application object exists: the headless station must not
    // need a display.
    static bool basliksizIstendi(int argc, char **argv);
};
