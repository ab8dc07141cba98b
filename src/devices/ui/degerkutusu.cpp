/*
 * Maps the combo's chosen caption to and from its stored number; a fresh option list starts with
 * nothing chosen.
 */
#include "degerkutusu.h"

DegerKutusu::DegerKutusu(QWidget *parent) : QComboBox(parent) {}

void DegerKutusu::setSecenekler(const QList<QPair<QString, int>> &secenekler)
{
    clear();
    for (const auto &[metin, kod] : secenekler)
        addItem(metin, kod);
    setCurrentIndex(-1);
}

QVariant DegerKutusu::deger() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

void DegerKutusu::setDeger(const QVariant &deger)
{
    bool sayi = false;
    const int kod = deger.toInt(&sayi);
    // findData gives -1 for a number with no caption, so an unmatched number clears the choice
    // just as a non-number does.
    setCurrentIndex(sayi ? findData(kod) : -1);
}
