#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Date text of the statements: year-month-day without zero padding (2024-3-5).
QString tarihmetni(const QDate &date);
// Time text of the statements: HH:MM:00, the seconds always 00.
QString saatmetni(const QTime &time);
// Fixed-width number text of the device links. Padding kind 1 fills in front ("0" with
// the zero flag, else " "), kind 2 puts blanks behind; a longer text keeps its last
// `width` characters. Other kinds leave the width alone.
QString sayimetni(int width, int decimals, int kind, bool zero, double value);
