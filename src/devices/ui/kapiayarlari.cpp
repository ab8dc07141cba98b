#include "kapiayarlari.h"

#include "egsbaglantisi.h"
#include "kolonlar.h"
#include "mwbaglantisi.h"
#include "tegs_kapiayarform.h"
#include "tkapiayarform.h"
#include "tmw_kapiayarform.h"
#include "zkbaglantisi.h"

#include <memory>

bool kapiAyarlariniGoster(int cihazmodel, Tdatalar &datalar, DeviceLink *link,
                          Prompter &prompter, QWidget *parent)
{
    std::unique_ptr<CihazPenceresi> pencere;
    switch (cihazmodel) {
    case CihazModeli::Zk:
        pencere = std::make_unique<Tkapiayarform>(
            datalar, qobject_cast<ZkBaglantisi *>(link), prompter, parent);
        break;
    case CihazModeli::Egs:
        pencere = std::make_unique<Tegs_kapiayarform>(
            datalar, qobject_cast<EgsBaglantisi *>(link), prompter, parent);
        break;
    case CihazModeli::Mw:
        pencere = std::make_unique<Tmw_kapiayarform>(
            datalar, qobject_cast<MwBaglantisi *>(link), prompter, parent);
        break;
    default:
        return false;
    }
    pencere->exec();
    return true;
}
