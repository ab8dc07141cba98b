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

    // The box as it is shown; also what the screenshots render.
    static std::unique_ptr<QMessageBox> kutu(const QString &caption, const QString &text,
                                             Icon icon, QMessageBox::StandardButtons buttons,
                                             QWidget *parent);

private:
    QWidget *m_parent;
};
