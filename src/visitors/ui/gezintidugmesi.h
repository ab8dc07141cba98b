#pragma once

#include "simgeler.h"

class QToolButton;
class QWidget;

// A record-navigator button for windows whose navigator acts through their own handlers
// rather than on a grid's dataset.
QToolButton *gezintiDugmesi(Simgeler::Gezinti simge, const QString &metin, const QString &ipucu,
                            const QString &ad, QWidget *parent);
