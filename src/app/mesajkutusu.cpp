#include "mesajkutusu.h"

namespace {

QMessageBox::Icon qtIkonu(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::None: return QMessageBox::NoIcon;
    case Prompter::Icon::Information: return QMessageBox::Information;
    case Prompter::Icon::Warning:
    case Prompter::Icon::Exclamation: return QMessageBox::Warning;
    case Prompter::Icon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

std::unique_ptr<QMessageBox> MesajKutusu::kutu(const QString &caption, const QString &text,
                                               Icon icon, QMessageBox::StandardButtons buttons,
                                               QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(qtIkonu(icon), caption, text, buttons, parent);
    box->setObjectName(QStringLiteral("mesajkutusu"));
    return box;
}

void MesajKutusu::inform(const QString &caption, const QString &text, Icon icon)
{
    kutu(caption, text, icon, QMessageBox::Ok, m_parent)->exec();
}

bool MesajKutusu::ask(const QString &caption, const QString &text, Icon icon, bool)
{
    return kutu(caption, text, icon, QMessageBox::Yes | QMessageBox::No, m_parent)->exec()
           == QMessageBox::Yes;
}
