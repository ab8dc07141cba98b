#pragma once

#include <QComboBox>
#include <QList>
#include <QPair>
#include <QVariant>

// A drop-down list whose value is the number behind the chosen caption ("In" = 1), so
// that grids and forms bind it to an integer column.
class DegerKutusu : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QVariant deger READ deger WRITE setDeger USER true)
public:
    explicit DegerKutusu(QWidget *parent = nullptr);

    void setSecenekler(const QList<QPair<QString, int>> &secenekler);
    // The number of the chosen caption; null when nothing is chosen.
    QVariant deger() const;
    // Chooses the caption of `deger`; a value without a caption leaves nothing chosen.
    void setDeger(const QVariant &deger);
};
