#pragma once

#include "gecis.h"

#include <QDateTime>
#include <QObject>

class HazirSorgular;
struct Ayarlar;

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
};

// The three passage writers: each stores the passage (allowed ones always, refused ones
// when `izinsizlerikaydet` is on), adds the live feed row, announces it and answers the
// device. A database error ends a writer where it happened (false, the error is in
// the connection's lastError()); the device then gets no answer.
class GecisYazici : public QObject
{
    Q_OBJECT
public:
    GecisYazici(HazirSorgular &sorgular, const Ayarlar &ayarlar, QObject *parent = nullptr);

    void setCihazCevabi(CihazCevabi *cevap) { m_cevap = cevap; }

    bool personelgecisyaz(const PersonelGecisi &gecis);
    bool ziyaretcigecisyaz(const ZiyaretciGecisi &gecis);
    // An unreadable credential: a feed row only, always refused.
    bool tanimsizgecisyaz(int cihazno, const QString &isim, const QString &kartno, int mesaj,
                          const QDateTime &zaman);

Q_SIGNALS:
    // The feed row just stored, before the device is answered.
    void hareketYazildi(const Hareket &hareket);

private:
    bool kaydedilsinMi(int sonuc) const;
    bool hareketEkle(const QString &sql, const QVariantList &values, Hareket &hareket);
    void duyurVeCevapla(const Hareket &hareket);

    HazirSorgular &m_sorgular;
    const Ayarlar &m_ayarlar;
    CihazCevabi *m_cevap = nullptr;
};
