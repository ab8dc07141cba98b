/*
 * Turns a QComboBox into a list of check boxes whose closed face shows the checked ids instead of
 * a current item. The items live in an owned QStandardItemModel with each id under Qt::UserRole. A
 * click in the popup is caught by the event filter and goes through setIsaretli, which flips the
 * check and emits degisti, and paintEvent draws metin() as the label.
 */
#include "kontrollistesi.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>

KontrolListesi::KontrolListesi(QWidget *parent)
    : QComboBox(parent), m_ogeler(new QStandardItemModel(this))
{
    setModel(m_ogeler);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Twelve characters of minimum width keep the box from collapsing when it has no items or only
    // short ones.
    setMinimumContentsLength(12);
    // A click checks or unchecks its item and leaves the list open for the next one.
    view()->viewport()->installEventFilter(this);
}

void KontrolListesi::setOgeler(const QList<QPair<QString, qint64>> &ogeler)
{
    // Clearing drops every check state; the new items start unchecked and no degisti is emitted.
    m_ogeler->clear();
    for (const auto &[aciklama, id] : ogeler) {
        auto *oge = new QStandardItem(aciklama);
        oge->setData(id, Qt::UserRole);
        oge->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        oge->setCheckState(Qt::Unchecked);
        m_ogeler->appendRow(oge);
    }
    update();
}

void KontrolListesi::temizle()
{
    m_ogeler->clear();
    update();
}

void KontrolListesi::setIsaretli(qint64 id, bool isaretli)
{
    for (int i = 0; i < m_ogeler->rowCount(); ++i) {
        QStandardItem *oge = m_ogeler->item(i);
        // Only the first item with a matching id changes, and an id no item has changes nothing
        // and emits no signal.
        if (oge->data(Qt::UserRole).toLongLong() == id) {
            oge->setCheckState(isaretli ? Qt::Checked : Qt::Unchecked);
            update();
            Q_EMIT degisti();
            return;
        }
    }
}

QString KontrolListesi::metin() const
{
    QStringList kodlar;
    for (int i = 0; i < m_ogeler->rowCount(); ++i) {
        const QStandardItem *oge = m_ogeler->item(i);
        if (oge->checkState() == Qt::Checked)
            kodlar << QString::number(oge->data(Qt::UserRole).toLongLong());
    }
    // Ids come in item order, not in the order they were checked; with none checked the text is
    // "All", which SecimFiltresi::kodlar reads as no restriction.
    return kodlar.isEmpty() ? QStringLiteral("All") : kodlar.join(QLatin1Char(','));
}

bool KontrolListesi::eventFilter(QObject *watched, QEvent *event)
{
    // The release is taken here and true is returned, so QComboBox does not treat the click as a
    // choice and close the popup.
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *fare = static_cast<QMouseEvent *>(event);
        const QModelIndex yer = view()->indexAt(fare->position().toPoint());
        // A click below the last item gives no item and falls through to the base class.
        if (QStandardItem *oge = m_ogeler->itemFromIndex(yer)) {
            setIsaretli(oge->data(Qt::UserRole).toLongLong(), oge->checkState() != Qt::Checked);
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void KontrolListesi::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionComboBox secenek;
    initStyleOption(&secenek);
    // The label is replaced by metin() and the icon cleared, so the box never shows a current item
    // of its own.
    secenek.currentText = metin();
    secenek.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, secenek);
    p.drawControl(QStyle::CE_ComboBoxLabel, secenek);
}
