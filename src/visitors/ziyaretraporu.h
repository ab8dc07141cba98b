#pragma once

#include "raporturleri.h"

#include <QDate>
#include <QList>
#include <QString>

// The visitor reports: one row per visit, or one per visitor passage, for a range of
// visit dates, narrowed by visitor, visited person, visit state and, for passages, by
// door, device, allowance and direction. Read, grouped, printed and exported by the
// shared report output.
namespace ZiyaretRaporu {

enum class Tur { Ziyaret, Hareket }; // "Visit Reports", "Movement During Visit"
// "Visit State": "All", "Visitor Inside", "Visitor Exited", "Not Returned Card".
enum class Durum { Tumu, Iceride, Cikti, KartIadeEdilmedi };
// "Group Fields": "None", "Group Visitors", "Group Visited Personnel".
enum class Grup { Yok, Ziyaretci, ZiyaretEdilen };

struct Secenekler
{
    Tur tur = Tur::Ziyaret;
    QDate baslangic;
    QDate bitis;
    // Every visitor, or the one chosen (`ziyaretci_bilgileri`.`id`).
    bool tumZiyaretciler = true;
    qint64 ziyaretci = 0;
    // "All", or the personnel selection's IN list of the visited persons.
    QString ziyaretEdilenler = QStringLiteral("All");
    Durum durum = Durum::Tumu;
    QList<qint64> kapilar;  // ticked door groups; none ticked means every one
    QList<qint64> cihazlar; // ticked devices (`cihazno`); none ticked means every one
    IzinSecimi izin = IzinSecimi::Tumu;
    YonSecimi yon = YonSecimi::Tumu;
    Grup grup = Grup::Yok;
};

QString baslik(Tur tur);
// The grid's level caption: "<title> between <from> and <to>".
QString seviyeBasligi(const Secenekler &secenekler);

// The visitor list as the window keeps it: ("17") for a chosen visitor, empty when the
// selection dialog chose none (a negative id).
QString ziyaretciListesi(qint64 secilen);

// The statement of the kind with its two dates bound. The visitor, visited persons,
// doors and devices reach the text as lists rebuilt from their ids.
RaporSorgusu sorgu(const Secenekler &secenekler);

// The visible columns, the grouping levels, captions and texts; no totals.
RaporDuzeni duzen(Tur tur, Grup grup);

// The checks of "Report", in their order.
enum class Kontrol {
    Tamam,
    ZiyaretciSecilmedi,
    ZiyaretEdilenSecilmedi,
    TarihSecilmedi,
    TersTarih
};
Kontrol kontrol(const QString &ziyaretciler, bool tumZiyaretciler,
                const QString &ziyaretEdilenler, bool tumZiyaretEdilenler, const QDate &baslangic,
                const QDate &bitis);

namespace Mesaj {
inline const QString baslik = QStringLiteral("Warning");
inline const QString ziyaretciSecin = QStringLiteral("Please select visitor...");
inline const QString ziyaretEdilenSecin = QStringLiteral("Please select visited personnels...");
inline const QString tarihSecin = QStringLiteral("Please select visit dates...");
} // namespace Mesaj

} // namespace ZiyaretRaporu
