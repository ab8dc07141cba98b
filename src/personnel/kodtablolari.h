#pragma once

#include "kolonlar.h"

#include <QList>
#include <QString>

class Database;
class QSqlRecord;
struct Ayarlar;

// The three organisation code tables (companies, departments, parts): a plain list of an
// id and a description each, named by the site's display names.
enum class KodTablosu { Sirket, Departman, Bolum };

// `kodlar_sirket`, `kodlar_departman`, `kodlar_bolum`.
QString kodTablosuAdi(KodTablosu tablo);
// The site's word for the level ("Şirket"), from the display names of access.ini.
QString kodAdi(KodTablosu tablo, const Ayarlar &ayarlar);
// Caption of the code window: "Şirket Definition".
QString kodBasligi(KodTablosu tablo, const Ayarlar &ayarlar);
// "ID" and "Explanation", both edited in place.
QList<KolonTanimi> kodKolonlari();

inline constexpr int kKodAciklamaUzunlugu = 30;
// Why a code row may not be stored (an empty or too long description); empty when it may.
QString kodDenetle(const QSqlRecord &kayit);

struct Kod
{
    qint64 id = 0;
    QString aciklama;
};
// The codes of a table in table order; false with the reason in the connection's
// lastError() when the statement fails.
bool kodlariOku(Database &db, KodTablosu tablo, QList<Kod> &kodlar);
