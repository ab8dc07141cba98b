#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

// The visitor desk's narrowing of the visit list: by visit state and by a range of
// start dates.
namespace ZiyaretMasasi {

// `desk_state_filter`: which visits the state buttons keep.
enum class Durum { Hepsi = 0, Iceride = 1, Disarida = 2, KartIadeEdilmedi = 3 };

// The six range choices, in the order the desk lists them.
enum class Aralik { Bugun, Son2Gun, Son1Hafta, Son1Ay, Son1Yil, TumZamanlar };

// The from date a range choice puts into the from box on `bugun`; the to box gets
// `bugun`. "All Times" leaves the boxes as they are: an invalid date.
QDate aralikBaslangici(Aralik aralik, const QDate &bugun);

// A WHERE condition with its values, to be bound in order.
struct Kosul
{
    QString metin; // empty: no condition
    QVariantList degerler;
};

// `filtrele`: the state condition and, when `tarihUygula` and both dates are valid, the
// start-date range with both end days included. Columns are those of the visit table
// under the alias `zk`.
Kosul filtre(Durum durum, bool tarihUygula, const QDate &baslangic, const QDate &bitis);

} // namespace ZiyaretMasasi
