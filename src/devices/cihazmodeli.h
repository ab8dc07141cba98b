#pragma once

// The device family of the site, `cihazmodel` in access.ini: it picks the device link and
// the device window.
namespace CihazModeli {
enum Model : int { Zk = 0, Egs = 1, Mw = 2 };

// A model with a link and a device window.
constexpr bool bilinen(int model)
{
    return model >= Zk && model <= Mw;
}
} // namespace CihazModeli
