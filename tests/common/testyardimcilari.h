#pragma once

#include "prompter.h"

#include <QStringList>

// A prompter that notes every message and question as "caption|text" and answers each
// question with `answer`.
class KayitPrompter : public Prompter
{
public:
    void inform(const QString &caption, const QString &text, Icon) override
    {
        messages << caption + u'|' + text;
    }
    bool ask(const QString &caption, const QString &text, Icon, bool) override
    {
        questions << caption + u'|' + text;
        return answer;
    }
    QStringList messages;
    QStringList questions;
    bool answer = true;
};

// The offscreen platform says at every window shown that it cannot raise or resize it;
// window tests call this once so that their output keeps only what matters.
void offscreenUyarilariniSustur();
