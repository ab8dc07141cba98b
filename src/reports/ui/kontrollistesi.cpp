/*
 * A tool button that drops down a menu holding one checkable list, whose caption always mirrors
 * the ticks. Each item keeps its id under Qt::UserRole, and secilenler() and metin() read the
 * ticks back from the list in row order. doldur() refills the list with its signals blocked, so a
 * refill only rewrites the caption. A tick by the user or by isaretle() goes through itemChanged,
 * which rewrites the caption before degisti() is emitted, so a listener already sees the new text.
 */
#include "kontrollistesi.h"

#include <QListWidget>
#include <QMenu>
#include <QWidgetAction>

KontrolListesi::KontrolListesi(QWidget *parent) : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *menu = new QMenu(this);
    m_liste = new QListWidget(menu);
    m_liste->setMinimumSize(220, 160);
    auto *eylem = new QWidgetAction(menu);
    eylem->setDefaultWidget(m_liste);
    menu->addAction(eylem);
    setMenu(menu);
    // itemChanged fires for any change to an item, ticks included; yaz() runs first so listeners
    // of degisti() read the updated caption.
    connect(m_liste, &QListWidget::itemChanged, this, [this] {
        yaz();
        Q_EMIT degisti();
    });
    yaz();
}

void KontrolListesi::doldur(const QList<QPair<QString, qint64>> &ogeler)
{
    // Blocks itemChanged while clearing and adding items, so refilling emits no degisti().
    const QSignalBlocker blok(m_liste);
    m_liste->clear();
    for (const auto &[ad, id] : ogeler) {
        auto *oge = new QListWidgetItem(ad, m_liste);
        oge->setData(Qt::UserRole, id);
        oge->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        oge->setCheckState(Qt::Unchecked);
    }
    yaz();
}

void KontrolListesi::isaretle(int sira, bool isaretli)
{
    // item() gives null for an index outside the list, which is then ignored; otherwise the new
    // state passes through itemChanged like a user tick.
    if (QListWidgetItem *oge = m_liste->item(sira))
        oge->setCheckState(isaretli ? Qt::Checked : Qt::Unchecked);
}

QList<qint64> KontrolListesi::secilenler() const
{
    QList<qint64> ids;
    for (int i = 0; i < m_liste->count(); ++i) {
        if (m_liste->item(i)->checkState() == Qt::Checked)
            ids << m_liste->item(i)->data(Qt::UserRole).toLongLong();
    }
    return ids;
}

QString KontrolListesi::metin() const
{
    QStringList parcalar;
    // Ticked ids 1 and 3 give "1","3" with each id in double quotes; no ticks give "All".
    for (qint64 id : secilenler())
        parcalar << QStringLiteral("\"%1\"").arg(id);
    return parcalar.isEmpty() ? QStringLiteral("All") : parcalar.join(u',');
}

void KontrolListesi::yaz()
{
    setText(metin());
}
