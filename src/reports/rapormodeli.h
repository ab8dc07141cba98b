#pragma once

#include "raportablosu.h"

#include <QAbstractTableModel>

// The report table for a grid: one row per group row, data row, group footer and the
// grand footer. Read-only.
class RaporModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Rol { SatirTuruRolu = Qt::UserRole + 1, SeviyeRolu };

    explicit RaporModeli(QObject *parent = nullptr);

    void setTablo(RaporTablosuPtr tablo);
    const RaporTablosuPtr &tablo() const { return m_tablo; }
    // Rows of data (not counting group rows and footers).
    int veriSayisi() const { return m_tablo ? m_tablo->veriSayisi() : 0; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    RaporTablosuPtr m_tablo;
};
