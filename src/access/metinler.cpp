#include "metinler.h"

#include <cmath>

QString tarihmetni(const QDate &date)
{
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QString saatmetni(const QTime &time)
{
    return QStringLiteral("%1:%2:00")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QString sayimetni(int width, int decimals, int kind, bool zero, double value)
{
    const double whole = std::trunc(value);
    QString text = QString::number(static_cast<qint64>(whole));
    if (decimals > 0) {
        // The digits come from the fraction's decimal text, so 2.3 gives 2.3 rather than
        // the 2.2999... its binary form holds; they are then cut, not rounded.
        QString digits = QString::number(std::fabs(value - whole), 'f', 12);
        // A fraction that rounds up to 1 is all nines when cut.
        digits = digits.startsWith(u'1') ? QString(12, u'9') : digits.mid(2);
        text += u'.' + digits.left(decimals).leftJustified(decimals, u'0');
    }
    if (kind == 1 || kind == 2) {
        if (text.size() > width)
            return text.right(width);
        if (kind == 1)
            return QString(width - text.size(), zero ? u'0' : u' ') + text;
        return text + QString(width - text.size(), u' ');
    }
    return text;
}
