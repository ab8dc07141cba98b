#include "devicelinks.h"

#include "mwbaglantisi.h"

std::unique_ptr<DeviceLink> cihazBaglantisiKur(int cihazmodel, const LinkContext &context)
{
    switch (cihazmodel) {
    case 2:
        return mwBaglantisiKur(context);
    default:
        return nullptr;
    }
}
