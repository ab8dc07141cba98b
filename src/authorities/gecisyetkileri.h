#pragma once

#include "kolonlar.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

class Database;
class Tdatalar;

// The access groups, their door authorities and the day plans: what the authorities
// window shows and the statements it runs.
namespace GecisYetkileri {

// One weekday list of an authority row: its column and its caption.
struct GunKolonu
{
    QString alan;
    QString baslik;
};
// Monday to Sunday, the order of the "Days" lists and of the engine's weekday numbers.
QList<GunKolonu> gunKolonlari();

// Columns of the grids.
QList<KolonTanimi> grupKolonlari();  // "Group Name"
// "Device Name": the device number shown as the name of that device among `cihazlar`.
QList<KolonTanimi> yetkiKolonlari(const QList<QPair<QString, int>> &cihazlar);
// The day plans and their time windows are edited in place only with the right
// `gunluk_plan_yetkisi` (`duzenlenir`).
QList<KolonTanimi> planKolonlari(bool duzenlenir);  // "Day Setting Name"
QList<KolonTanimi> zamanKolonlari(bool duzenlenir); // "Begin", "End", "Piece(s)"

// The devices as (name, number), by number; nullopt with the reason on a database error.
std::optional<QList<QPair<QString, int>>> cihazlar(Database &baglanti, QString *hata);

// The filter of a detail grid on its master row: the rows whose `alan` holds `id`, none
// while the master row is not stored (it has no id yet).
QString detayFiltresi(const QString &alan, const QVariant &id);

// The statement of a "Copy from" entry; its values are target device, source device,
// group, group.
QString kopyalamaSorgusu();
// Gives the authority of `grupId` at `hedefCihaz` the always-allow flag, the method flags
// and the weekday plans of the same group at `kaynakCihaz`. Nothing changes when the
// source has no row for the group. False on a database error.
bool yetkiKopyala(Tdatalar &datalar, int hedefCihaz, int kaynakCihaz, int grupId);

// How many authority rows name the day plan `gunId` on a weekday; nullopt on a database
// error.
std::optional<int> planKullanimi(Database &baglanti, int gunId);
// The question asked before a day plan that `satirSayisi` authority rows name is deleted.
QString planSilmeSorusu(int satirSayisi);

// Why a time window cannot be stored; empty when it can. `basla` and `bitis` are times
// as stored ("08:00:00"), `adet` the number of passages it admits a day (0: no limit).
QString zamanPenceresiHatasi(const QVariant &basla, const QVariant &bitis,
                             const QVariant &adet);

} // namespace GecisYetkileri
