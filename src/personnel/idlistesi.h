#pragma once

#include <QList>
#include <QString>

// Comma-separated item lists (user scope columns) and the SQL IN lists built from ids.

// Number of items when every separator is read as a line break: an empty text has none,
// a separator at the very end gives no empty last item, items are not trimmed.
int parcasayisi(const QString &text, const QString &separator = QStringLiteral(","));
// The item at the 0-based index in that reading; empty when the index is out of range.
QString parcaal(const QString &text, const QString &separator, int index);

// ("") for no ids, ("17") for one, ("3","5","9") for several. Built from integers only,
// so nothing typed by a person can reach the statement the list is put into.
QString inListesi(const QList<qint64> &ids);
