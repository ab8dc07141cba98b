#pragma once

#include "kolonlar.h"

#include <QHash>
#include <QIdentityProxyModel>
#include <QPointer>

class Dataset;

// A dataset as a registry grid shows it: captions, check boxes for flags, the caption of
// a list value, the door group's name for its id, the link state with its icon, and
// which cells may be edited. Columns without a description are there but not shown.
class KolonModeli : public QIdentityProxyModel
{
    Q_OBJECT
public:
    // `kapiGruplari` supplies the door-group names of the Kapi columns.
    KolonModeli(QList<KolonTanimi> kolonlar, Dataset *kapiGruplari, QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *kaynak) override;

    // The description of source column `kolon`; null for a column that is not shown.
    const KolonTanimi *tanim(int kolon) const;
    // The shown columns in their order, as source columns.
    QList<int> gosterilenKolonlar() const;
    // The column of field `alan`; -1 when it has none.
    int kolon(const QString &alan) const;
    // What a list or door-group cell offers, caption and value.
    QList<QPair<QString, int>> secenekler(int kolon) const;

    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString kapiAdi(const QVariant &id) const;
    void kapiAdlariDegisti();

    QList<KolonTanimi> m_kolonlar;
    QHash<int, int> m_tanimlar; // source column -> index in m_kolonlar
    QPointer<Dataset> m_kapiGruplari;
};
