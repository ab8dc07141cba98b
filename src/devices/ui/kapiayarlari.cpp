/*
 * Picks the device window class for the model number, runs it modally, and lets the unique_ptr
 * destroy it when exec returns; an unknown model creates no window.
 */
#include "kapiayarlari.h"

#include "kolonlar.h"
#include "tegs_kapiayarform.h"
#include "tkapiayarform.h"
#include "tmw_kapiayarform.h"

#include <memory>

bool kapiAyarlariniGoster(int cihazmodel, Tdatalar &datalar, DeviceLink *link,
                          Prompter &prompter, QWidget *parent)
{
    std::unique_ptr<CihazPenceresi> pencere;
    switch (cihazmodel) {
    case CihazModeli::Zk:
        pencere = std::make_unique<Tkapiayarform>(datalar, link, prompter, parent);
        break;
    case CihazModeli::Egs:
        pencere = std::make_unique<Tegs_kapiayarform>(datalar, link, prompter, parent);
        break;
    case CihazModeli::Mw:
        pencere = std::make_unique<Tmw_kapiayarform>(datalar, link, prompter, parent);
        break;
    default:
        // The caller learns from false that this model has no window.
        return false;
    }
    pencere->exec();
    return true;
}
