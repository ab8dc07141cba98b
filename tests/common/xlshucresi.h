#pragma once

#include <QVariant>

// A cell of the active sheet of a workbook opened by libfreexl: a number, a text, a date,
// a time or an empty text; "<error>" when it cannot be read.
QVariant xlsHucresi(const void *el, unsigned satir, unsigned short sutun);
