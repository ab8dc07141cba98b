#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>

class Database;
class Dataset;

// What the `users` table itself says about its columns: the defaults a new user row
// starts with and how many characters a text column holds.
struct KullaniciTablosu
{
    QHash<QString, QVariant> varsayilanlar; // column -> default; columns without one absent
    QHash<QString, int> uzunluklar;         // text column -> characters it holds

    static KullaniciTablosu oku(Database &db, QString *hata = nullptr);

    // Why the four scope lists (company, department, part, group) cannot be stored
    // whole; empty when they fit.
    QString listeSigmiyor(const std::array<QString, 4> &listeler) const;
};

// A column default as information_schema shows it: 'All' quoted, numbers bare, NULL for
// none. An invalid value when the column has no default or it is NULL.
QVariant varsayilanDeger(const QVariant &columnDefault);

namespace KullaniciMesaji {
inline const QString uyariBasligi = QStringLiteral("Warning");
inline const QString sonTamKullanici = QStringLiteral(
    "At least one user must keep Full Authority and the Device Control Authority, or no "
    "one could run the site. Give them to another user first.");
// %1 the list ("company"), %2 its length, %3 what the column holds.
inline const QString listeCokUzun = QStringLiteral(
    "The %1 list is %2 characters long, but the database keeps only %3. Choose fewer "
    "items or tick its \"All\" box.");
} // namespace KullaniciMesaji

// Posting and deleting users rows so that one user with full authority and device
// control always remains. Each runs in one transaction that locks those users' rows, so
// two stations taking the rights from the last two such users at once cannot both win.
namespace KullaniciKayitlari {

enum class Sonuc { Tamam, SonTamKullanici, Hata };

// A user with `yetki` 1 and `programyetkisi` 1.
bool tamKullanici(const QVariant &yetki, const QVariant &programyetkisi);

// Posts every pending change of the users dataset.
Sonuc kaydet(Dataset &users, Database &db, QString *hata);
// Deletes the row now; a row never stored is just dropped.
Sonuc sil(Dataset &users, int satir, Database &db, QString *hata);

} // namespace KullaniciKayitlari
