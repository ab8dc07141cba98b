/*
 * Runs the windowed station. It claims the per-user instance and shows the splash while the main
 * window is built. It then wires the exit, activation and termination signals, opens the main
 * window and enters the event loop.
 */
#include "pencereli.h"

#include "accessini.h"
#include "baslangic.h"
#include "mesajkutusu.h"
#include "singleinstance.h"
#include "sinyalbekcisi.h"
#include "tanaform.h"
#include "tfrmsplash.h"

#include <QApplication>
#include <unistd.h>

int pencereliCalistir(const KomutSatiri &komut)
{
    // The user id in the name gives each user an instance of their own; a second start returns 0.
    SingleInstance tek(QStringLiteral("tavelnor-access-control-%1").arg(getuid()));
    if (!tek.claim())
        return 0;

    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the splash paint before the slow construction below.
    QApplication::processEvents();

    AccessIni ini(komut.configPath);
    MesajKutusu kutular;
    Tanaform anaform(ini, kutular);
    kutular.setParent(&anaform);
    int cikisKodu = 0;
    QObject::connect(&anaform, &Tanaform::sonlandi, &anaform, [&cikisKodu](int code) {
        cikisKodu = code;
        QApplication::exit(code);
    });
    QObject::connect(&tek, &SingleInstance::activationRequested, &anaform, &Tanaform::goster);
    // SIGTERM closes the window the way a shutdown would: link stopped, connection closed.
    SinyalBekcisi bekci;
    QObject::connect(&bekci, &SinyalBekcisi::sonlandirIstendi, &anaform,
                     [&anaform] { anaform.close(); });

    splash.reset();
    QApplication::restoreOverrideCursor();
    // If opening fails, the loop never starts and the returned code is whatever sonlandi set, or 0
    // otherwise.
    if (!anaform.ac())
        return cikisKodu;
    return QApplication::exec();
}
