#include "devicelinks.h"

#include "egsbaglantisi.h"

std::unique_ptr<DeviceLink> cihazBaglantisiKur(int cihazmodel, const LinkContext &context)
{
    switch (cihazmodel) {
    case 1:
        return egsBaglantisiKur(context);
    default:
        return nullptr;
    }
}
