#pragma once

#include <functional>

class Prompter;
class QWidget;
class Tdatalar;

// "Equalize Personnel": asks, then copies the persons of the PDKS database that are not
// here yet while the progress window shows how far it is, and ends with a message of
// how many were added and skipped. Returns as soon as the copy runs: the pages are
// copied from the event loop, so the station stays responsive. `bitince` runs at the end,
// also after a failure (the personnel window refreshes its list there). Closing the
// progress window stops the copy after the page in hand.
void personelesitle(Tdatalar &datalar, Prompter &prompter, QWidget *parent,
                    std::function<void()> bitince = {});
