#pragma once

#include <QString>

// What would be a message box at a station: the windowed station shows a box, the
// headless station writes a line and takes the safe answer.
class Prompter
{
public:
    enum class Icon { None, Information, Warning, Exclamation, Error };
    virtual ~Prompter() = default;
    virtual void inform(const QString &caption, const QString &text, Icon icon) = 0;
    // A Yes/No question; the headless station answers `safeAnswer`.
    virtual bool ask(const QString &caption, const QString &text, Icon icon, bool safeAnswer) = 0;
};

// Writes every message to standard error and answers each question with its safe answer.
class StderrPrompter : public Prompter
{
public:
    void inform(const QString &caption, const QString &text, Icon icon) override;
    bool ask(const QString &caption, const QString &text, Icon icon, bool safeAnswer) override;
};
