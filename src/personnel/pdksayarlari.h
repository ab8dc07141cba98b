#pragma once

#include "ayarlar.h"

#include <QString>
#include <QStringList>

class AccessIni;

// Where the personnel transfer finds the time-attendance (PDKS) database and which of
// its columns becomes the card number (section `personelesitle` of access.ini).
struct PdksAyarlari
{
    BaglantiAyarlari kaynak = varsayilanKaynak();
    // 0 "Card No" (`kartno`), 1 "Register No" (`sicilno`), 2 "Title" (`unvani`); any
    // other value names no column.
    int kartno = 299;

    static PdksAyarlari oku(const AccessIni &ini);
    // Writes the four connection keys, and `kartno` when `kartnoIle`.
    void yaz(AccessIni &ini, bool kartnoIle) const;

private:
    static BaglantiAyarlari varsayilanKaynak();
};

// The captions of the card-number sources, in the order of their numbers.
QStringList kartKaynaklari();
// The source column of a card-number choice; empty when the number names none.
QString kartKaynagiSutunu(int kartno);
