/*
 * Chooses the application type from the raw arguments, then checks the command line and runs the
 * station either without windows or with windows. A command-line error prints its message on
 * stderr and exits with code 2.
 */
#include "baslangic.h"
#include "basliksiz.h"
#include "pencereli.h"

#include <QApplication>
#include <QTextStream>

namespace {

// Reads the command line; false after a usage message.
bool komutSatiriOku(const QCoreApplication &app, KomutSatiri *komut)
{
    *komut = KomutSatiri::coz(app.arguments(), QCoreApplication::applicationDirPath());
    if (komut->hata.isEmpty())
        return true;
    QTextStream(stderr) << komut->hata << Qt::endl;
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    KomutSatiri komut;
    // This test reads argc and argv directly because the choice has to be made before either
    // application object exists.
    if (KomutSatiri::basliksizIstendi(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(kUygulamaBasligi);
        return komutSatiriOku(app, &komut) ? basliksizCalistir(komut.configPath) : 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(kUygulamaBasligi);
    // Closing the last window does not end the loop; only the main window's sonlandi signal exits
    // it.
    QApplication::setQuitOnLastWindowClosed(false);
    return komutSatiriOku(app, &komut) ? pencereliCalistir(komut) : 2;
}
