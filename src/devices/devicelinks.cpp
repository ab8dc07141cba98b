#include "devicelinks.h"

#include "egsbaglantisi.h"
#include "mwbaglantisi.h"
#include "zkbaglantisi.h"

std::unique_ptr<DeviceLink> cihazBaglantisiKur(int cihazmodel, const LinkContext &context)
{
    switch (cihazmodel) {
    case 0:
        return zkBaglantisiKur(context);
    case 1:
        return egsBaglantisiKur(context);
    case 2:
        return mwBaglantisiKur(context);
    default:
        return nullptr;
    }
}
