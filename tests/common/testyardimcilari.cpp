#include "testyardimcilari.h"

#include <QtGlobal>

// Installs, once per process through the static initializer, a handler that drops messages
// containing the phrase and hands every other message to the handler that was installed before.
// Later calls do nothing.
void offscreenUyarilariniSustur()
{
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.contains(QLatin1String("This plugin does not support")))
                previous(type, context, message);
        });
}
