/*
 * Splits separator-delimited text into items for counting and indexed access, and builds a quoted,
 * comma-joined SQL IN list from integer ids. Both item functions split the text again on each call
 * through the one helper, so they drop a trailing separator the same way.
 */
#include "idlistesi.h"

#include <QStringList>

namespace {

// The items as lines: a final separator ends the last line instead of opening a new one.
QStringList parcalar(const QString &text, const QString &separator)
{
    if (text.isEmpty())
        return {};
    QStringList items = separator.isEmpty() ? QStringList{text} : text.split(separator);
    // "a,b," splits into a, b and an empty string, and that empty tail is dropped; a lone ","
    // still leaves one empty item.
    if (items.size() > 1 && items.last().isEmpty())
        items.removeLast();
    return items;
}

} // namespace

int parcasayisi(const QString &text, const QString &separator)
{
    return int(parcalar(text, separator).size());
}

QString parcaal(const QString &text, const QString &separator, int index)
{
    const QStringList items = parcalar(text, separator);
    return index >= 0 && index < items.size() ? items.at(index) : QString();
}

QString inListesi(const QList<qint64> &ids)
{
    // An empty pair of quotes keeps the list syntactically valid when no id is given.
    if (ids.isEmpty())
        return QStringLiteral("(\"\")");
    QStringList quoted;
    quoted.reserve(ids.size());
    for (qint64 id : ids)
        quoted << QLatin1Char('"') + QString::number(id) + QLatin1Char('"');
    return QLatin1Char('(') + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}
