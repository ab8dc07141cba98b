#pragma once

#include "raportablosu.h"

class IsKontrolu;

// The report written to a spreadsheet file as the grid shows it: title, level caption,
// column captions, group rows and footers expanded, every row; dates, times and numbers
// as typed cells.
enum class TabloBicimi { Xls, Xlsx };

// .xlsx for a name ending in ".xlsx", else the binary .xls.
TabloBicimi tabloBicimi(const QString &yol);

// False with `hata` set when the file cannot be written, or when cancelled (no file is
// left behind then).
bool raporuDisaAktar(const RaporTablosu &tablo, const QString &yol, TabloBicimi bicim,
                     IsKontrolu &kontrol, QString *hata);
