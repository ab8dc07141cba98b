/*
 * Builds the grid and search box both personnel windows use. The grid views a PersonelFiltresi
 * directly, so its row numbers are the filter's and not the list's.
 */
#include "personelgridi.h"

#include "personellistesi.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

QTableView *personelGridi(PersonelFiltresi &filtre, QWidget *parent)
{
    auto *liste = new QTableView(parent);
    liste->setObjectName(QStringLiteral("personelgrid"));
    liste->setModel(&filtre);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setAlternatingRowColors(true);
    liste->setWordWrap(false);
    liste->verticalHeader()->hide();
    // Each row is the font's height plus 8 pixels, so the grid follows the font size.
    liste->verticalHeader()->setDefaultSectionSize(liste->fontMetrics().height() + 8);
    // The other columns are hidden, not removed, so the view's column numbers still match the
    // Kolon enum.
    for (int kolon = 0; kolon < PersonelListesi::KolonSayisi; ++kolon) {
        liste->setColumnHidden(kolon, kolon != PersonelListesi::Kartno
                                          && kolon != PersonelListesi::Adi
                                          && kolon != PersonelListesi::Soyadi);
    }
    liste->setColumnWidth(PersonelListesi::Kartno, 120);
    liste->setColumnWidth(PersonelListesi::Adi, 130);
    liste->horizontalHeader()->setStretchLastSection(true);
    return liste;
}

QLineEdit *aramaKutusu(QWidget *parent)
{
    auto *arama = new QLineEdit(parent);
    arama->setObjectName(QStringLiteral("arama"));
    arama->setClearButtonEnabled(true);
    return arama;
}
