#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Codes of a decided read. Verify method: 0 password, 1 fingerprint, 2 card.
// Result: 1 allowed, 2 refused. Direction: 1 in, 2 out.
enum Sonuc { Izinli = 1, Izinsiz = 2 };

// One row of the live movement feed `hareketler`, as a writer has just stored it.
struct Hareket
{
    qint64 id = 0;
    QString kartno;
    QString isim;
    QDate tarih;
    QTime saat;
    int kapiId = 0;
    int cihaz = 0;
    int gecisdurum = 0;
    int durummesaj = 0;
    int girisCikis = 0;
    int gecisTip = 0;
};

// The engine entry every device link calls for a presented credential.
class GecisDenetimi
{
public:
    virtual ~GecisDenetimi() = default;
    virtual void gecisdenetle(const QString &kimlik, int cihazno, int dogrulama) = 0;
};

// What the device link of the configured model offers the passage writers: the answer
// to the device that read the credential. `hareket` is the feed row just written
// (a ZK terminal shows its card number and name).
class CihazCevabi
{
public:
    virtual ~CihazCevabi() = default;
    virtual void cihazagonder(int cihazno, int izin, const Hareket &hareket) = 0;
};
