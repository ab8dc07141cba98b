/*
 * A read-only table model showing a report table in a grid, with bold, shaded group and footer
 * rows, right-aligned number cells, and two extra roles giving each row's kind and level.
 */
#include "rapormodeli.h"

#include <QBrush>
#include <QColor>
#include <QFont>

RaporModeli::RaporModeli(QObject *parent) : QAbstractTableModel(parent) {}

void RaporModeli::setTablo(RaporTablosuPtr tablo)
{
    // The whole table is replaced, so views are reset rather than told of single changes.
    beginResetModel();
    m_tablo = std::move(tablo);
    endResetModel();
}

int RaporModeli::rowCount(const QModelIndex &parent) const
{
    // No table, or a valid parent, gives no rows, since the model is flat.
    return parent.isValid() || !m_tablo ? 0 : m_tablo->satirSayisi();
}

int RaporModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_tablo ? 0 : m_tablo->sutunSayisi();
}

QVariant RaporModeli::data(const QModelIndex &index, int role) const
{
    if (!m_tablo || !index.isValid())
        return {};
    const RaporTablosu::Satir &s = m_tablo->satir(index.row());
    using Tur = RaporTablosu::SatirTuru;
    switch (role) {
    case Qt::DisplayRole:
        return m_tablo->hucreMetni(index.row(), index.column());
    case Qt::FontRole:
        if (s.tur != Tur::Veri) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    // Group rows are shaded darker than footers; data rows keep the view's own background.
    case Qt::BackgroundRole:
        if (s.tur == Tur::Grup)
            return QBrush(QColor(226, 232, 240));
        if (s.tur != Tur::Veri)
            return QBrush(QColor(244, 246, 248));
        return {};
    case Qt::TextAlignmentRole:
        if (s.tur == Tur::Veri && m_tablo->sutunBicimi(index.column()) == RaporTablosu::Bicim::Sayi)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case SatirTuruRolu:
        return int(s.tur);
    case SeviyeRolu:
        return s.seviye;
    }
    return {};
}

QVariant RaporModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display captions come from the table; everything else falls back to the base
    // class.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !m_tablo)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_tablo->sutunBasligi(section);
}

Qt::ItemFlags RaporModeli::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
