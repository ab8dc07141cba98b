#pragma once

#include "raportablosu.h"

#include <QPageLayout>

class IsKontrolu;
class QPagedPaintDevice;

// The printed report: letter paper, portrait, 12.7 mm margins.
QPageLayout raporSayfaDuzeni();

// Paints the report on the pages of a printer or a PDF writer: the title in a 6.35 mm
// header, the level caption, the column captions on every page, group rows and footers as
// the grid shows them, and "Page n of m" in a 6.35 mm footer. False when cancelled.
bool raporuCiz(const RaporTablosu &tablo, QPagedPaintDevice *aygit,
               IsKontrolu *kontrol = nullptr);

// Pages the report takes on a device of that size and resolution.
int raporSayfaSayisi(const RaporTablosu &tablo, QPagedPaintDevice *aygit);

// The report as a PDF file of the same pages; false when the file cannot be written.
bool raporuPdfYaz(const RaporTablosu &tablo, const QString &yol);
