#pragma once

#include <QStyledItemDelegate>

class KolonModeli;

// Editors of a registry grid: a drop-down list for list and door-group cells, a digits-only
// line for numbers, a line for text; flags are check boxes in the middle of the cell that
// a click or the space bar toggles.
class KolonDelegesi : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit KolonDelegesi(KolonModeli &model, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model,
                     const QStyleOptionViewItem &option, const QModelIndex &index) override;

private:
    bool onayMi(const QModelIndex &index) const;

    KolonModeli &m_model;
};
