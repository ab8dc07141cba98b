#include "devicelinks.h"

#include "egsbaglantisi.h"
#include "mwbaglantisi.h"
#include "tdatalar.h"
#include "zkbaglantisi.h"

std::unique_ptr<DeviceLink> cihazBaglantisiKur(int cihazmodel, const LinkContext &context)
{
    std::unique_ptr<DeviceLink> link;
    switch (cihazmodel) {
    case CihazModeli::Zk:
        link = zkBaglantisiKur(context);
        break;
    case CihazModeli::Egs:
        link = egsBaglantisiKur(context);
        break;
    case CihazModeli::Mw:
        link = mwBaglantisiKur(context);
        break;
    default:
        return nullptr;
    }
    // Every link hears of device changes the same way: the dataset rules announce added
    // and deleted devices, and an edit posted through the device dataset (`aktif`
    // switched) counts as well.
    Tdatalar &datalar = context.datalar;
    QObject::connect(&datalar.kurallar, &VeriKurallari::cihazlarDegisti, link.get(),
                     &DeviceLink::cihazlarDegisti);
    if (datalar.cihaztable) {
        QObject::connect(datalar.cihaztable, &Dataset::rowUpdated, link.get(),
                         &DeviceLink::cihazlarDegisti);
    }
    return link;
}
