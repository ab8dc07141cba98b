/*
 * Builds Qt message boxes behind the prompter interface. inform and ask run modally and return
 * once the box closes. informLater and askLater open the box without blocking, hand its ownership
 * to Qt, and report the answer through a callback exactly once.
 */
#include "mesajkutusu.h"

#include <memory>
#include <utility>

namespace {

QMessageBox::Icon qtIkonu(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::None: return QMessageBox::NoIcon;
    case Prompter::Icon::Information: return QMessageBox::Information;
    // Warning and Exclamation share Qt's warning icon.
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

// The safe answer is not used here: the call blocks until the box closes, and any result other
// than Yes gives false.
bool MesajKutusu::ask(const QString &caption, const QString &text, Icon icon, bool)
{
    return kutu(caption, text, icon, QMessageBox::Yes | QMessageBox::No, m_parent)->exec()
           == QMessageBox::Yes;
}

void MesajKutusu::acikKutu(std::unique_ptr<QMessageBox> box, std::function<void(bool)> kapandi,
                           bool cevapsiz)
{
    // Ownership passes to Qt, and WA_DeleteOnClose deletes the box once it closes.
    QMessageBox *kutu = box.release();
    kutu->setAttribute(Qt::WA_DeleteOnClose);
    // Answered once: on closing, or with `cevapsiz` when the box goes unanswered.
    auto cevap = std::make_shared<std::function<void(bool)>>(std::move(kapandi));
    // finished is emitted before the deletion, so a box closed normally answers here, and the
    // destroyed handler then finds the callback already emptied.
    QObject::connect(kutu, &QMessageBox::finished, kutu, [kutu, cevap] {
        if (auto f = std::exchange(*cevap, {}))
            f(kutu->standardButton(kutu->clickedButton()) == QMessageBox::Yes);
    });
    // This connection has no context object, so it still runs while the box is being destroyed,
    // for example together with its parent window, and it then answers with cevapsiz.
    QObject::connect(kutu, &QObject::destroyed, [cevap, cevapsiz] {
        if (auto f = std::exchange(*cevap, {}))
            f(cevapsiz);
    });
    kutu->open();
}

void MesajKutusu::informLater(const QString &caption, const QString &text, Icon icon,
                              std::function<void()> done)
{
    // The bool is ignored, so passing true only fills acikKutu's parameter; an empty done is
    // skipped.
    acikKutu(kutu(caption, text, icon, QMessageBox::Ok, m_parent),
             [done = std::move(done)](bool) {
                 if (done)
                     done();
             },
             true);
}

void MesajKutusu::askLater(const QString &caption, const QString &text, Icon icon,
                           bool safeAnswer, std::function<void(bool)> answer)
{
    acikKutu(kutu(caption, text, icon, QMessageBox::Yes | QMessageBox::No, m_parent),
             std::move(answer), safeAnswer);
}
