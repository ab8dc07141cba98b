#pragma once

#include "ziyaretislemleri.h"

#include <QAbstractTableModel>
#include <QHash>

// The visit window's permission list `z_kapitable`: one row per device with the device's
// name, "Allow" as a check box and the times of day as hours and minutes. Edits stay in
// the list until the visit is saved.
class KapiIzinModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Kolonlar { Cihaz, Izin, Basla, Bitis };

    explicit KapiIzinModeli(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setCihazAdlari(const QList<QPair<int, QString>> &adlar);
    void setIzinler(const QList<KapiIzni> &izinler);
    QList<KapiIzni> &izinler() { return m_izinler; }
    const QList<KapiIzni> &izinler() const { return m_izinler; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // An Allow, Begin or End cell was changed by the operator.
    void degisti();

private:
    QList<KapiIzni> m_izinler;
    QHash<int, QString> m_adlar;
};
