#pragma once

#include "cihazmodeli.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QTime>
#include <QVariant>

// One column of a registry grid: which field, under which caption, how it is shown and
// edited. Columns a window does not list are not shown.
struct KolonTanimi
{
    enum class Tur {
        Metin, // text
        Sayi,  // whole number
        Onay,  // check box, 1 checked, 0 not
        Liste, // one of `secenekler`, stored as its number
        Kapi,  // a door group, stored as `kapi_gruplari.id`, shown as its `kapi_adi`
        Durum, // link state, one of `secenekler`, with an icon
        Tarih, // a date
        Saat,  // time of day, shown and edited as hours and minutes, stored "HH:MM:00"
    };

    QString alan;
    QString baslik;
    Tur tur = Tur::Metin;
    bool saltOkunur = false;
    QList<QPair<QString, int>> secenekler;

    // The caption of `deger` among the choices; empty when none matches.
    QString secenekMetni(const QVariant &deger) const;
};

// A stored time ("08:05:00" as the driver returns TIME, or a QTime); invalid when the value
// is not a time of day.
QTime saatDegeri(const QVariant &saat);
// A stored time as hours and minutes ("08:05"); empty when the value is not a time of day.
QString saatDakika(const QVariant &saat);

// Columns of the device grid of a model, in the order shown; empty for an unknown model.
QList<KolonTanimi> cihazKolonlari(int cihazmodel);
// Columns of the door-group grid.
QList<KolonTanimi> kapiGrubuKolonlari();

// Choices shared by the grids and the device dialog.
namespace Secenekler {
QList<QPair<QString, int>> girisCikis();         // "In" 1, "Out" 2
QList<QPair<QString, int>> girisCikisTurkce();   // "Giriş" 1, "Çıkış" 2 (device dialog)
QList<QPair<QString, int>> baglantiTipi();       // "Ethernet" 1, "Comm Port" 2
QList<QPair<QString, int>> port();               // "Com1" 1 ... "Com4" 4
QList<QPair<QString, int>> baudrate();           // "9600" 1 ... "115200" 5
QList<QPair<QString, int>> baglantiDurumu();     // "Connected" 1, "Not Connected" 2
} // namespace Secenekler
