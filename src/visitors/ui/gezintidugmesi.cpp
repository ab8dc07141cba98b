/*
 * Builds an auto-raised tool button with an icon, text beside it, a tooltip and an object name,
 * owned by parent, for the caller to connect.
 */
#include "gezintidugmesi.h"

#include <QToolButton>

QToolButton *gezintiDugmesi(Simgeler::Gezinti simge, const QString &metin, const QString &ipucu,
                            const QString &ad, QWidget *parent)
{
    auto *dugme = new QToolButton(parent);
    dugme->setObjectName(ad);
    dugme->setIcon(Simgeler::gezinti(simge));
    dugme->setText(metin);
    dugme->setToolTip(ipucu);
    dugme->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    dugme->setAutoRaise(true);
    return dugme;
}
