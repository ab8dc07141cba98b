#include "devicelinks.h"

#include "zkbaglantisi.h"

std::unique_ptr<DeviceLink> cihazBaglantisiKur(int cihazmodel, const LinkContext &context)
{
    switch (cihazmodel) {
    case 0:
        return zkBaglantisiKur(context);
    default:
        return nullptr;
    }
}
