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
        double fraction = std::fabs(value - whole);
        text += u'.';
        for (int i = 0; i < decimals; ++i) {
            fraction *= 10;
            const int digit = static_cast<int>(std::floor(fraction));
            text += QChar(u'0' + digit);
            fraction -= digit;
        }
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
