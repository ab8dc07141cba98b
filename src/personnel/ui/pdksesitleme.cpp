/*
 * Runs the PDKS personnel copy as a job driven from the event loop behind a window-modal progress
 * window. Once the operator confirms, a Thesapform is created as the parent of the PdksAktarimi,
 * so deleting the window also deletes the transfer. ilerledi feeds the progress bar, rejecting the
 * window calls durdur, and bitti hides the window, reports the totals or the error, runs bitince
 * and schedules the window for deletion.
 */
#include "pdksesitleme.h"

#include "pdksaktarimi.h"
#include "prompter.h"
#include "tdatalar.h"
#include "thesapform.h"

#include <QProgressBar>

void personelesitle(Tdatalar &datalar, Prompter &prompter, QWidget *parent,
                    std::function<void()> bitince)
{
    // A declined question returns without calling bitince.
    if (!prompter.ask(PdksMesaji::baslik, PdksMesaji::soru, Prompter::Icon::Warning, false))
        return;
    // Goes when the transfer has ended, also when the operator closed it to stop.
    auto *hesap = new Thesapform(parent);
    auto *aktarim = new PdksAktarimi(datalar, hesap);
    if (!aktarim->baslat(PdksAyarlari::oku(datalar.ini()), prompter)) {
        // When baslat fails, the window is deleted at once, taking the aktarim it parents with it,
        // and bitince still runs.
        delete hesap;
        if (bitince)
            bitince();
        return;
    }
    hesap->setWindowTitle(PdksMesaji::ilerleme);
    // qMax keeps the range at least 0 to 1, because a range of 0 to 0 would turn the bar into a
    // busy indicator when there is nothing to copy.
    hesap->cubuk()->setRange(0, qMax(1, aktarim->toplam()));
    hesap->cubuk()->setValue(0);
    // No second transfer can start from the window underneath while this one runs.
    hesap->setWindowModality(Qt::WindowModal);
    QObject::connect(aktarim, &PdksAktarimi::ilerledi, hesap->cubuk(), &QProgressBar::setValue);
    QObject::connect(hesap, &QDialog::rejected, aktarim, &PdksAktarimi::durdur);
    QObject::connect(aktarim, &PdksAktarimi::bitti, hesap,
                     [hesap, aktarim, &prompter, bitince = std::move(bitince)] {
                         hesap->hide();
                         const QString ozet = aktarimOzeti(aktarim->sayilar());
                         if (!aktarim->hata().isEmpty()) {
                             prompter.inform(QStringLiteral("Error"),
                                             QStringLiteral("The transfer stopped: %1\n%2")
                                                 .arg(aktarim->hata(), ozet),
                                             Prompter::Icon::Error);
                         } else {
                             prompter.inform(PdksMesaji::baslik, ozet,
                                             Prompter::Icon::Information);
                         }
                         if (bitince)
                             bitince();
                         // deleteLater rather than delete, because this runs inside a signal of
                         // the aktarim that the window parents.
                         hesap->deleteLater();
                     });
    if (parent)
        hesap->move(parent->geometry().center() - hesap->rect().center());
    hesap->show();
    // The transfer starts only after every connection is made, so no early signal is lost.
    aktarim->calistir();
}
