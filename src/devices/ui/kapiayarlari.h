#pragma once

class DeviceLink;
class Prompter;
class QWidget;
class Tdatalar;

// "Door Settings": shows modally the device window of model `cihazmodel` (0 ZK, 1 EGS,
// 2 MW) over the devices of `datalar`, driving `link` when this station has one (the
// device station), and destroys it when it closes. Any other model has no device
// window: nothing is shown and false is returned.
bool kapiAyarlariniGoster(int cihazmodel, Tdatalar &datalar, DeviceLink *link,
                          Prompter &prompter, QWidget *parent);
