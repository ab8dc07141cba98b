#pragma once

#include <QTableView>

class HareketModeli;
class Prompter;

// The movement grid: the feed in light-blue stripes with an orange selection, the
// In/Out cell edited through a choice of "In" and "Out", rows deleted with the Delete
// key after a confirmation, and the newest row kept in sight while the view is at the end.
class HareketGrid : public QTableView
{
    Q_OBJECT
public:
    HareketGrid(Prompter &prompter, QWidget *parent = nullptr);

    void setHareketModeli(HareketModeli *model);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void sutunlariYay();

    Prompter &m_prompter;
    bool m_sondaydi = true;
};
