#include "accessini.h"
#include "baslangic.h"
#include "basliksiz.h"
#include "singleinstance.h"
#include "tanaform.h"

#include <QApplication>
#include <QTextStream>
#include <unistd.h>

namespace {

KomutSatiri komutSatiri(const QCoreApplication &app)
{
    return KomutSatiri::coz(app.arguments(), QCoreApplication::applicationDirPath());
}

} // namespace

int main(int argc, char *argv[])
{
    if (KomutSatiri::basliksizIstendi(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(kUygulamaBasligi);
        const KomutSatiri komut = komutSatiri(app);
        if (!komut.hata.isEmpty()) {
            QTextStream(stderr) << komut.hata << Qt::endl;
            return 2;
        }
        return basliksizCalistir(komut.configPath);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(kUygulamaBasligi);
    QApplication::setQuitOnLastWindowClosed(false);

    const KomutSatiri komut = komutSatiri(app);
    if (!komut.hata.isEmpty()) {
        QTextStream(stderr) << komut.hata << Qt::endl;
        return 2;
    }

    SingleInstance tek(QStringLiteral("tavelnor-access-control-%1").arg(getuid()));
    if (!tek.claim())
        return 0;

    AccessIni ini(komut.configPath);
    Tanaform anaform(ini);
    QObject::connect(&tek, &SingleInstance::activationRequested, &anaform, [&anaform] {
        anaform.show();
        anaform.raise();
        anaform.activateWindow();
    });
    QObject::connect(&anaform, &Tanaform::sonlandi, &app, [](int code) { QApplication::exit(code); });
    anaform.show();
    return app.exec();
}
