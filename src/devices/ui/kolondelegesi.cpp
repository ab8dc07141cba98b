/*
 * Gives each grid column the editor its KolonModeli description calls for, and moves values
 * between editor and model according to the editor's type, asking the model for the column kind
 * through tanim. List and door-group cells use a DegerKutusu filled from the model's secenekler,
 * number cells a digits-only line, and dates and times their own editors; columns without a
 * description fall back to the default delegate. Flag columns get no editor at all: paint draws a
 * centred check box from CheckStateRole, and editorEvent toggles it through setData with
 * CheckStateRole.
 */
#include "kolondelegesi.h"

#include "degerkutusu.h"
#include "kolonmodeli.h"
#include "metinler.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTimeEdit>

namespace {

// Digits only, and few enough of them to stay an int.
const QRegularExpression kRakamlar(QStringLiteral("\\d{0,9}"));

} // namespace

KolonDelegesi::KolonDelegesi(KolonModeli &model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

// True only for a described column of kind Onay; an undescribed column is never treated as a flag.
bool KolonDelegesi::onayMi(const QModelIndex &index) const
{
    const KolonTanimi *t = m_model.tanim(index.column());
    return t && t->tur == KolonTanimi::Tur::Onay;
}

QWidget *KolonDelegesi::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const KolonTanimi *t = m_model.tanim(index.column());
    // Columns without a description get the default editor.
    if (!t)
        return QStyledItemDelegate::createEditor(parent, option, index);
    switch (t->tur) {
    case KolonTanimi::Tur::Liste:
    case KolonTanimi::Tur::Kapi: {
        auto *kutu = new DegerKutusu(parent);
        kutu->setSecenekler(m_model.secenekler(index.column()));
        return kutu;
    }
    case KolonTanimi::Tur::Sayi: {
        auto *satir = new QLineEdit(parent);
        // The validator is parented to the line, so it goes with the editor; empty text passes,
        // and setModelData stores it as null.
        satir->setValidator(new QRegularExpressionValidator(kRakamlar, satir));
        satir->setAlignment(Qt::AlignRight);
        return satir;
    }
    case KolonTanimi::Tur::Metin:
        return new QLineEdit(parent);
    case KolonTanimi::Tur::Tarih: {
        auto *tarih = new QDateEdit(parent);
        tarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        tarih->setCalendarPopup(true);
        return tarih;
    }
    case KolonTanimi::Tur::Saat: {
        auto *saat = new QTimeEdit(parent);
        saat->setDisplayFormat(QStringLiteral("HH:mm"));
        return saat;
    }
    // Kinds without a case here, such as Onay and Durum, get no editor; flags change only through
    // editorEvent.
    default:
        return nullptr;
    }
}

void KolonDelegesi::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // EditRole gives the raw stored value, not the caption that data() shows: a combo receives the
    // number, a missing or invalid date opens on today, and a time goes through saatDegeri.
    const QVariant deger = index.data(Qt::EditRole);
    if (auto *kutu = qobject_cast<DegerKutusu *>(editor))
        kutu->setDeger(deger);
    else if (auto *saat = qobject_cast<QTimeEdit *>(editor))
        saat->setTime(saatDegeri(deger));
    else if (auto *tarih = qobject_cast<QDateEdit *>(editor))
        tarih->setDate(deger.toDate().isValid() ? deger.toDate() : QDate::currentDate());
    else if (auto *satir = qobject_cast<QLineEdit *>(editor))
        satir->setText(deger.toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void KolonDelegesi::setModelData(QWidget *editor, QAbstractItemModel *model,
                                 const QModelIndex &index) const
{
    // The description is read only to tell number lines from text lines, since both editors are
    // QLineEdit.
    const KolonTanimi *t = m_model.tanim(index.column());
    if (auto *kutu = qobject_cast<DegerKutusu *>(editor)) {
        model->setData(index, kutu->deger(), Qt::EditRole);
    } else if (auto *saat = qobject_cast<QTimeEdit *>(editor)) {
        // The time is stored as the text saatmetni makes, not as a QTime.
        model->setData(index, saatmetni(saat->time()), Qt::EditRole);
    } else if (auto *tarih = qobject_cast<QDateEdit *>(editor)) {
        model->setData(index, tarih->date(), Qt::EditRole);
    } else if (auto *satir = qobject_cast<QLineEdit *>(editor)) {
        if (t && t->tur == KolonTanimi::Tur::Sayi) {
            // An emptied number cell stores nothing rather than a text.
            const QString metin = satir->text();
            // Example: "0042" is stored as 42; the nine-digit limit keeps toInt within int, since
            // 999999999 is below the int maximum.
            model->setData(index, metin.isEmpty() ? QVariant() : QVariant(metin.toInt()),
                           Qt::EditRole);
        } else {
            model->setData(index, satir->text(), Qt::EditRole);
        }
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}

void KolonDelegesi::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    if (!onayMi(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The option is copied so that initStyleOption can fill it from the index without touching the
    // caller's.
    QStyleOptionViewItem secenek = option;
    initStyleOption(&secenek, index);
    const QWidget *gorunum = option.widget;
    // Falls back to the application style when the option carries no widget.
    QStyle *stil = gorunum ? gorunum->style() : QApplication::style();
    // The cell's background and selection, without the check box at its left.
    secenek.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    stil->drawControl(QStyle::CE_ItemViewItem, &secenek, painter, gorunum);

    QStyleOptionViewItem kutu = secenek;
    // The box takes the style's indicator size, and moveCenter puts it in the middle of the cell
    // instead of at its usual left edge.
    kutu.rect = QRect(0, 0, stil->pixelMetric(QStyle::PM_IndicatorWidth, &secenek, gorunum),
                      stil->pixelMetric(QStyle::PM_IndicatorHeight, &secenek, gorunum));
    kutu.rect.moveCenter(option.rect.center());
    // Both states are cleared first so that exactly one of On or Off is set; a partial check state
    // is drawn as Off.
    kutu.state &= ~(QStyle::State_On | QStyle::State_Off);
    kutu.state |= index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked
                      ? QStyle::State_On
                      : QStyle::State_Off;
    // A cell that is not user-checkable draws its box greyed out.
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        kutu.state &= ~QStyle::State_Enabled;
    stil->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &kutu, painter, gorunum);
}

bool KolonDelegesi::editorEvent(QEvent *event, QAbstractItemModel *model,
                                const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!onayMi(index))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // A flag cell that is not checkable or not enabled neither consumes the event nor changes
    // anything.
    if (!(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    bool degistir = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *fare = static_cast<QMouseEvent *>(event);
        // Only a left-button release inside the cell toggles; a release dragged outside the cell
        // is ignored.
        degistir = fare->button() == Qt::LeftButton
                   && option.rect.contains(fare->position().toPoint());
        break;
    }
    case QEvent::KeyPress: {
        const int tus = static_cast<QKeyEvent *>(event)->key();
        degistir = tus == Qt::Key_Space || tus == Qt::Key_Select;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The click is the check box's; the release toggles it.
        return option.rect.contains(static_cast<QMouseEvent *>(event)->position().toPoint());
    default:
        return false;
    }
    if (!degistir)
        return false;
    // Toggles from the current state, so Checked becomes Unchecked and anything else becomes
    // Checked; the return value is whatever the model's setData reports.
    const bool isaretli = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    return model->setData(index, isaretli ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
