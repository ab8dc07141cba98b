/*
 * Reads one cell through libfreexl and returns it as a QVariant so tests can compare spreadsheet
 * content against plain Qt values.
 */
#include "xlshucresi.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <freexl.h>

QVariant xlsHucresi(const void *el, unsigned satir, unsigned short sutun)
{
    FreeXL_CellValue v;
    if (freexl_get_cell_value(el, satir, sutun, &v) != FREEXL_OK)
        return QStringLiteral("<error>");
    switch (v.type) {
    case FREEXL_CELL_INT:
        // Integer cells become doubles, so a cell stored as an integer and one stored as a double
        // compare equal against the same number.
        return double(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return v.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(v.value.text_value);
    case FREEXL_CELL_DATE:
        return QDate::fromString(QString::fromLatin1(v.value.text_value), Qt::ISODate);
    case FREEXL_CELL_TIME:
        return QTime::fromString(QString::fromLatin1(v.value.text_value), "HH:mm:ss");
    case FREEXL_CELL_NULL:
        return QString();
    }
    // Any cell type not handled above becomes a readable marker that carries its numeric type
    // instead of an empty variant.
    return QStringLiteral("<type %1>").arg(v.type);
}
