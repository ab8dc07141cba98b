#pragma once

#include "prompter.h"

#include <QMessageBox>
#include <memory>

class QWidget;

// The windowed station's message boxes: OK boxes for messages, Yes/No for questions.
class MesajKutusu : public Prompter
{
public:
    explicit MesajKutusu(QWidget *parent = nullptr) : m_parent(parent) {}

    void setParent(QWidget *parent) { m_parent = parent; }
    void inform(const QString &caption, const QString &text, Icon icon) override;
    bool ask(const QString &caption, const QString &text, Icon icon, bool safeAnswer) override;
    // Boxes that do not block: open() shows them, the callback runs when one is closed.
    // A box that goes without being answered (its window closed with the station) gives
    // the safe answer, so that a link waiting for it goes on.
    void informLater(const QString &caption, const QString &text, Icon icon,
                     std::function<void()> done = {}) override;
    void askLater(const QString &caption, const QString &text, Icon icon, bool safeAnswer,
                  std::function<void(bool)> answer) override;

    // The box as it is shown; also what the screenshots render.
    static std::unique_ptr<QMessageBox> kutu(const QString &caption, const QString &text,
                                             Icon icon, QMessageBox::StandardButtons buttons,
                                             QWidget *parent);

private:
    void acikKutu(std::unique_ptr<QMessageBox> box, std::function<void(bool)> kapandi,
                  bool cevapsiz);

    QWidget *m_parent;
};
