#include "gecismotoru.h"

#include "tdatalar.h"

GecisMotoru::GecisMotoru(Tdatalar &datalar, QObject *parent) : QObject(parent), m_datalar(datalar) {}

void GecisMotoru::gecisdenetle(const QString &, int, int)
{
    // Decisions come with the engine.
}
