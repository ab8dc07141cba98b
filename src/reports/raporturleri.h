#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// The thirteen access report kinds (`raporno` 0 to 12): their titles, statements and
// layouts, and the filters the reports window builds from its controls.

inline constexpr int kRaporTuruSayisi = 13;
inline constexpr int kCalisanListesi = 12; // the employee list: no passages, no dates

enum class IzinSecimi { Tumu, Izinli, Izinsiz };      // "Allowance State"
enum class YonSecimi { Tumu, Giris, Cikis };          // "In / Out State"
enum class GrupAlani { Yok, Sirket, Departman, Bolum }; // "Group Fields"

// Which organisation columns "Show Fields" shows (`sirketgoster`, ...).
struct GorunenAlanlar
{
    bool sirket = true;
    bool departman = true;
    bool bolum = true;
    bool unvan = false;
};

struct RaporSecenekleri
{
    int raporno = 0;
    QDate baslangic;
    QDate bitis;
    // "All", or the selection dialog's IN list of person ids: ("5","9"), ("") for none.
    QString personel = QStringLiteral("All");
    // The login's personnel scope (`kapsam_filtresi`); empty when it does not restrict.
    QString kapsamFiltresi;
    QList<qint64> kapilar;  // ticked door groups; none ticked means every one
    QList<qint64> cihazlar; // ticked devices (`cihazno`); none ticked means every one
    // "Verification Way" ticks in the order Finger Print, Card, Password; "1" is ticked.
    QString dogrulama = QStringLiteral("111");
    IzinSecimi izin = IzinSecimi::Tumu;
    YonSecimi yon = YonSecimi::Tumu;
    GrupAlani grup = GrupAlani::Yok;
};

// A statement with its values, bound in order.
struct RaporSorgusu
{
    QString sql;
    QVariantList degerler;
};

QString raporBasligi(int raporno);
bool detayliRapor(int raporno); // kinds 0, 4 and 8: one row per passage

// The grid's level caption: the title alone for the employee list, else
// "<title> between <from> and <to>" with the dates as "mm.dd.yyyy dddd".
QString seviyeBasligi(int raporno, const QDate &baslangic, const QDate &bitis);
// "<title> between <from> and <to>" of any report over a date range.
QString seviyeBasligi(const QString &baslik, const QDate &baslangic, const QDate &bitis);

// The filter fragments, each empty when it does not apply.
QString dogrulamaFiltresi(const QString &tikler);
QString izinFiltresi(IzinSecimi izin);
QString yonFiltresi(YonSecimi yon);
QString kapiFiltresi(const QList<qint64> &kapilar);
QString cihazFiltresi(const QList<qint64> &cihazlar);
// The persons filter. A selection that is not a list of ids selects nobody.
QString kisiFiltresi(const QString &personel, const QString &kapsamFiltresi);
QString grupAlaniFiltresi(int raporno, GrupAlani grup);

RaporSorgusu raporSorgusu(const RaporSecenekleri &secenekler);

// The checks of "Report", in their order.
enum class RaporKontrolu { Tamam, PersonelSecilmedi, TarihSecilmedi, TersTarih };
RaporKontrolu raporKontrolu(int raporno, const QString &personel, bool tumPersonel,
                            const QDate &baslangic, const QDate &bitis);

namespace RaporMesaji {
inline const QString baslik = QStringLiteral("Warning");
inline const QString personelSecin = QStringLiteral("Please select personnel...");
inline const QString tarihSecin = QStringLiteral("Pleas select dates...");
} // namespace RaporMesaji

// What the grid shows for a kind: visible columns by field in order, the grouping
// levels (outermost first) and the column whose footers carry the totals.
struct RaporDuzeni
{
    QString baslik;
    QStringList sutunlar;
    QStringList gruplar;
    QString ozetSutunu;
    bool miktarToplami = false; // footers sum `miktar`; otherwise they count rows
    // Captions and shown texts of fields the access reports do not know (the visitor
    // reports); a null text leaves a value to the common display.
    QHash<QString, QString> basliklar;
    std::function<QString(const QString &alan, const QVariant &deger)> degerMetni;
};

RaporDuzeni raporDuzeni(const RaporSecenekleri &secenekler, const GorunenAlanlar &goster);
// The organisation field that "Group Fields" groups by, empty for "None".
QString grupAlaniAdi(GrupAlani grup);
