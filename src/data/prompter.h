#pragma once

#include <QString>
#include <functional>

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

    // The same for what a device link raises by itself while running: the call returns at
    // once and `done` / `answer` come later, so that nothing waits inside the link's own
    // call. A prompter that answers without waiting (headless, recording) answers here at
    // once; the windowed one shows a box that does not block.
    virtual void informLater(const QString &caption, const QString &text, Icon icon,
                             std::function<void()> done = {})
    {
        inform(caption, text, icon);
        if (done)
            done();
    }
    virtual void askLater(const QString &caption, const QString &text, Icon icon,
                          bool safeAnswer, std::function<void(bool)> answer)
    {
        answer(ask(caption, text, icon, safeAnswer));
    }
};

// Writes every message to standard error and answers each question with its safe answer.
class StderrPrompter : public Prompter
{
public:
    void inform(const QString &caption, const QString &text, Icon icon) override;
    bool ask(const QString &caption, const QString &text, Icon icon, bool safeAnswer) override;
};
