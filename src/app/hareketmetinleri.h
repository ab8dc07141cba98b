#pragma once

#include <QHash>
#include <QString>

class Database;
struct Hareket;

// Texts of the movement feed's codes, as the grid and the headless log show them.
namespace HareketMetni {
// "Explanation": the text of a message code; texts 4 and 6 end with a blank.
QString durumMesaji(int durummesaj);
// "In/Out": 1 "In", 2 "Out".
QString girisCikis(int girisCikis);
// "Verify Method": 0 "Password", 1 "Finger Print", 2 "Card".
QString gecisTipi(int gecisTip);
// The text that "Allow" shows beside its icon: only an unknown device (3) has one.
QString gecisDurumu(int gecisdurum);
} // namespace HareketMetni

// Names of doors (`kapi_gruplari`.`kapi_adi` by `id`) and devices (`cihazlar`.`cihazadi`
// by `cihazno`, the first row of a number), read again when asked.
class KapiCihazAdlari
{
public:
    // False when a statement failed; the names read before stay.
    bool oku(Database &db);
    QString kapi(int id) const { return m_kapilar.value(id); }
    QString cihaz(int cihazno) const { return m_cihazlar.value(cihazno); }
    bool kapiVar(int id) const { return m_kapilar.contains(id); }
    bool cihazVar(int cihazno) const { return m_cihazlar.contains(cihazno); }
    bool operator==(const KapiCihazAdlari &other) const = default;

private:
    QHash<int, QString> m_kapilar;
    QHash<int, QString> m_cihazlar;
};

// One line of the headless station's log for a decided read: date, time, R.No, result,
// card number, name, door, device, in/out, verify method and explanation, tab-separated.
QString hareketSatiri(const Hareket &hareket, const KapiCihazAdlari &adlar);
