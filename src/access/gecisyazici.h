#pragma once

#include "gecis.h"
#include "geciskurali.h"

#include <QDateTime>
#include <QObject>

class HazirSorgular;
struct Ayarlar;

// The three passage writers: each stores the passage (allowed ones always, refused ones
// when `izinsizlerikaydet` is on) and adds the live feed row in one round trip, then
// announces the row and answers the device. A database error ends a writer where it
// happened (false, the error is in the connection's lastError()); the device then gets
// no answer.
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

    // The statements of one kind of passage: the passage row, the feed row, both.
    struct Yazim;

Q_SIGNALS:
    // The feed row just stored, before the device is answered.
    void hareketYazildi(const Hareket &hareket);

private:
    bool kaydedilsinMi(int sonuc) const;
    // Stores the passage (when `kaydet`) and the feed row; `hareket` gets the row's id.
    bool yaz(const Yazim &yazim, bool kaydet, const QVariantList &gecis,
             const QVariantList &hareketDegerleri, Hareket &hareket);
    bool hareketEkle(const QString &sql, const QVariantList &values, Hareket &hareket);
    void duyurVeCevapla(const Hareket &hareket);

    HazirSorgular &m_sorgular;
    const Ayarlar &m_ayarlar;
    CihazCevabi *m_cevap = nullptr;
};
