#include "devicelinks.h"

#include "egsbaglantisi.h"
#include "zkbaglantisi.h"

std::unique_ptr<DeviceLink> cihazBaglantisiKur(int cihazmodel, const LinkContext &context)
{
    switch (cihazmodel) {
    case 0:
        return zkBaglantisiKur(context);
    case 1:
        return egsBaglantisiKur(context);
    default:
        return nullptr;
    }
}
