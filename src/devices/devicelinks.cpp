#include "devicelinks.h"

std::unique_ptr<DeviceLink> cihazBaglantisiKur(int cihazmodel, const LinkContext &context)
{
    Q_UNUSED(context);
    switch (cihazmodel) {
    default:
        return nullptr;
    }
}
