#pragma once

#include <QIcon>

// Small icons the registry windows draw themselves, so that they look the same on every
// platform and in offscreen renders.
namespace Simgeler {

// Link state of a terminal: a green lamp for connected, a red one for not connected.
QIcon baglantiDurumu(bool bagli);

// Buttons of the record navigator.
enum class Gezinti { Ekle, Sil, Duzenle, Kaydet, Iptal, Yenile };
QIcon gezinti(Gezinti dugme);

} // namespace Simgeler
