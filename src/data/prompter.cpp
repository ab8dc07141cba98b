/*
 * Writes each message of the headless prompter as one line on standard error, after the caption
 * and a colon when there is one.
 */
#include "prompter.h"

#include <QTextStream>

namespace {
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}
} // namespace

void StderrPrompter::inform(const QString &caption, const QString &text, Icon)
{
    err() << (caption.isEmpty() ? QString() : caption + QStringLiteral(": ")) << text << Qt::endl;
}

bool StderrPrompter::ask(const QString &caption, const QString &text, Icon, bool safeAnswer)
{
    err() << (caption.isEmpty() ? QString() : caption + QStringLiteral(": ")) << text
          << (safeAnswer ? " -> Yes" : " -> No") << Qt::endl;
    // The line records the answer taken, which is always safeAnswer.
    return safeAnswer;
}
