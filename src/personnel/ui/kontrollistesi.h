#pragma once

#include <QComboBox>
#include <QList>
#include <QPair>

class QStandardItemModel;

// A drop-down list of check boxes: one item per code, shown by its description, and as
// text the ids of the checked items joined by "," ("1,4"), or "All" when none is checked.
class KontrolListesi : public QComboBox
{
    Q_OBJECT
public:
    explicit KontrolListesi(QWidget *parent = nullptr);

    // Description and id of each item, all unchecked.
    void setOgeler(const QList<QPair<QString, qint64>> &ogeler);
    void temizle();
    void setIsaretli(qint64 id, bool isaretli);
    QString metin() const;

Q_SIGNALS:
    // An item was checked or unchecked.
    void degisti();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QStandardItemModel *m_ogeler;
};
