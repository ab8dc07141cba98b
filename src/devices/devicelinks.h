#pragma once

#include "cihazmodeli.h"
#include "devicelink.h"

#include <memory>

class GecisDenetimi;
class LinkClock;
class Prompter;
class Tdatalar;

// What a device link needs from the station.
struct LinkContext
{
    Tdatalar &datalar;
    GecisDenetimi &motor;
    Prompter &prompter;
    // Where the link takes its time from; null: the real clock.
    LinkClock *saat = nullptr;
};

// The link of device model `cihazmodel`, told of every device change; null for a model
// without one.
std::unique_ptr<DeviceLink> cihazBaglantisiKur(int cihazmodel, const LinkContext &context);
