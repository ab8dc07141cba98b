#pragma once

#include "gecis.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The access decision as a pure function: from a read and the facts one fetch has read
// about it to the passage the writers store. No database, no clock.

// One presented credential and the moment it is decided.
struct Okuma
{
    QString kimlik;
    int cihazno = 0;
    int dogrulama = 0; // verify method: 0 password, 1 fingerprint, 2 card, other: card
    QDateTime zaman;
};

// Everything the decision may look at for one read. The fetch leaves out what the
// decision cannot reach on this read (a count whose quota is not consulted, the latest
// passage of a door group without anti-passback); those read as empty.
struct GecisBilgileri
{
    // The device and its door group; an unknown device is an entry without door group.
    int girisCikis = 1;
    int kapi = -1;
    bool antipassback = false;

    struct Personel
    {
        int id = 0;
        QString kartno;
        QString adi;
        QString soyadi;
        QDate giris; // invalid: none
        QDate cikis; // invalid, or before 1900-01-09: none
        int grup = 0;
    };
    std::optional<Personel> personel;

    // A quota (`adet`, 0 unlimited) and the allowed passages it has given (`kullanilan`).
    struct Plan
    {
        int id = 0;
        int adet = 0;
        int kullanilan = 0;
    };
    std::optional<Plan> ozelIzin; // today's special permission at this device, now
    // The group's authority row at the device; without one every flag reads 0.
    int yontemYetkisi = 0; // the flag of the read's verify method
    int herzaman = 0;
    std::optional<Plan> pencere; // the window of today's day plan that holds now
    int sonYon = 0; // direction of the latest passage in the door group, 0 none

    // A visitor card: its visit number, and the visit when it is open now.
    std::optional<int> ziyaretNo;
    struct Ziyaret
    {
        int ziyaretciId = 0;
        QString adisoyadi;
    };
    std::optional<Ziyaret> acikZiyaret;
    bool ziyaretciYetkisi = false; // the visit's door permission at this device, now
};

// Message codes of a decision.
enum Mesaj {
    GecisIzni = 1,
    KapiYetkisiYok = 3,
    HakYok = 4,
    TanimsizPersonel = 5,
    AntiPassBack = 6,
    TarihHatasi = 9,
    YontemYetkisiYok = 11, // plus the verify method
    ZiyaretSaatiDisi = 15,
    ZiyaretYok = 16,
};

// A decided personnel read as the personnel passage writer takes it.
struct PersonelGecisi
{
    int personelId = 0;
    QString kartno;
    QString isim;
    int dogrulama = 0; // verify method
    int mesaj = 0;
    int planId = -1;
    int planTip = 0; // 1 special permission, 0 group authority
    int girisCikis = 1;
    int kapi = -1;
    int cihazno = 0;
    int sonuc = Izinsiz;
    QDateTime zaman;

    bool operator==(const PersonelGecisi &) const = default;
};

// A decided visitor-card read as the visitor passage writer takes it.
struct ZiyaretciGecisi
{
    int ziyaretId = 0;
    int ziyaretciId = 0;
    QString isim;
    int mesaj = 0;
    int girisCikis = 1;
    int kapi = -1;
    int cihazno = 0;
    int sonuc = Izinsiz;
    QDateTime zaman;
    QString kartno;

    bool operator==(const ZiyaretciGecisi &) const = default;
};

// The outcome: which writer stores it, and what. An unreadable credential ("?????") is a
// feed row only, taken from `personel` (card text, name, code, device, time).
struct GecisKarari
{
    enum Tur { Personel, Ziyaretci, Okunamayan };
    Tur tur = Personel;
    PersonelGecisi personel;
    ZiyaretciGecisi ziyaretci;
};

// The text a device sends for a credential it could not attribute to anyone.
bool okunamayanKimlik(const QString &kimlik);

// Decides `okuma` on `bilgi`. An unreadable credential needs no facts.
GecisKarari gecisKarari(const Okuma &okuma, const GecisBilgileri &bilgi);

// The last read of any device (ZK terminals report one finger or card several times).
struct SonGecis
{
    QString kimlik;
    int cihazno = -1;
    QDateTime zaman{QDate(1899, 12, 31), QTime(0, 0)};
};

// True when `okuma` repeats `son` within `aralik` seconds: it is then ignored entirely.
bool tekrarOkuma(const SonGecis &son, const Okuma &okuma, int aralik);
// What the memory holds after `okuma` (every decided read counts, refused ones too).
SonGecis sonGecis(const Okuma &okuma);
