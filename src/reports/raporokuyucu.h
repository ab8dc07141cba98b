#pragma once

#include "raportablosu.h"

struct BaglantiAyarlari;
class IsKontrolu;

struct RaporSonucu
{
    RaporVerisi veri;
    RaporAdlari adlar;
    QString hata;       // the server's error text, empty on success
    bool iptal = false; // cancelled before the rows were all read
};

// Reads a report statement and the names of its codes on a connection of its own, made
// and closed in the calling thread, so it can run beside the station's connection.
// Rows come forward-only; `kontrol` carries the progress and the request to cancel.
RaporSonucu raporuOku(const BaglantiAyarlari &ayarlar, const RaporSorgusu &sorgu,
                      IsKontrolu &kontrol);

// Reads the names of the codes (companies, departments, parts, devices, door groups).
bool adlariOku(const QString &baglantiAdi, RaporAdlari *adlar, QString *hata);
