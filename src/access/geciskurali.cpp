#include "geciskurali.h"

namespace {

const QString kOkunamayan = QStringLiteral("?????");
const QString kTanimsizPersonel = QStringLiteral("Tanımsız Personel");
const QString kTanimsizZiyaretci = QStringLiteral("Tanımsız Ziyaretçi");

// Lengths of the texts the decision keeps.
constexpr int kSonGecisUzunlugu = 20;
constexpr int kKartnoUzunlugu = 20;
constexpr int kIsimUzunlugu = 40;
constexpr int kZiyaretciAdiUzunlugu = 30;

// A leaving date before this day counts as none (an empty date of the old data reads 0).
const QDate kEnErkenCikis(1900, 1, 9);

// Ends a decision that depends on anti-passback: allowed with `izinPlani`, or refused
// with 6 and `redPlani`. The person must alternate in and out within such a door group.
void antipassbackliKarar(const GecisBilgileri &b, int izinPlani, int redPlani,
                         PersonelGecisi &g)
{
    const bool gecer = !b.antipassback || b.girisCikis != b.sonYon;
    g.sonuc = gecer ? Izinli : Izinsiz;
    g.mesaj = gecer ? GecisIzni : AntiPassBack;
    g.planId = gecer ? izinPlani : redPlani;
}

void personelKarari(const Okuma &o, const GecisBilgileri &b, PersonelGecisi &g)
{
    const GecisBilgileri::Personel &kisi = *b.personel;
    const QDate bugun = o.zaman.date();
    const bool cikisVar = kisi.cikis.isValid() && kisi.cikis >= kEnErkenCikis;
    if ((kisi.giris.isValid() && bugun < kisi.giris) || (cikisVar && bugun > kisi.cikis)) {
        g.mesaj = TarihHatasi;
        return;
    }

    // A special permission for this device now comes first, as long as its quota lasts.
    std::optional<int> bitenIzin;
    if (b.ozelIzin) {
        const GecisBilgileri::Plan &izin = *b.ozelIzin;
        if (izin.adet <= 0 || izin.kullanilan < izin.adet) {
            g.planTip = 1;
            antipassbackliKarar(b, izin.id, izin.id, g);
            return;
        }
        bitenIzin = izin.id;
    }

    // The group's authority at this device: the verify method first.
    if (b.yontemYetkisi != 1) {
        g.mesaj = YontemYetkisiYok + o.dogrulama;
        g.planId = bitenIzin.value_or(0);
        return;
    }
    if (b.herzaman == 1) {
        antipassbackliKarar(b, -1, -1, g);
        return;
    }
    if (!b.pencere) {
        g.mesaj = bitenIzin ? HakYok : KapiYetkisiYok;
        g.planId = bitenIzin.value_or(-1);
        return;
    }
    const GecisBilgileri::Plan &pencere = *b.pencere;
    if (pencere.adet == 0) {
        antipassbackliKarar(b, pencere.id, -1, g);
        return;
    }
    // The window's quota counts today's allowed passages of everyone through it.
    if (pencere.kullanilan < pencere.adet) {
        antipassbackliKarar(b, pencere.id, pencere.id, g);
        return;
    }
    g.mesaj = HakYok;
    g.planId = pencere.id;
}

void ziyaretciKarari(const Okuma &o, const GecisBilgileri &b, ZiyaretciGecisi &z)
{
    z.ziyaretId = *b.ziyaretNo;
    z.girisCikis = b.girisCikis;
    z.kapi = b.kapi;
    z.cihazno = o.cihazno;
    z.zaman = o.zaman;
    z.kartno = o.kimlik;
    // The card works from the visit's start (to the minute) until the visitor leaves.
    if (!b.acikZiyaret) {
        if (z.ziyaretId != 0) {
            z.mesaj = ZiyaretSaatiDisi;
        } else {
            z.isim = kTanimsizZiyaretci;
            z.mesaj = ZiyaretYok;
        }
        return;
    }
    z.ziyaretciId = b.acikZiyaret->ziyaretciId;
    z.isim = b.acikZiyaret->adisoyadi.left(kZiyaretciAdiUzunlugu);
    // Visitors pass by their visit's door permissions alone.
    z.sonuc = b.ziyaretciYetkisi ? Izinli : Izinsiz;
    z.mesaj = b.ziyaretciYetkisi ? GecisIzni : KapiYetkisiYok;
}

} // namespace

bool okunamayanKimlik(const QString &kimlik)
{
    return kimlik == kOkunamayan;
}

GecisKarari gecisKarari(const Okuma &o, const GecisBilgileri &b)
{
    GecisKarari k;
    PersonelGecisi &g = k.personel;
    g.dogrulama = o.dogrulama;
    g.cihazno = o.cihazno;
    g.zaman = o.zaman;
    g.kartno = o.kimlik;
    if (okunamayanKimlik(o.kimlik)) {
        k.tur = GecisKarari::Okunamayan;
        g.isim = kTanimsizPersonel;
        g.mesaj = TanimsizPersonel;
        return k;
    }
    g.girisCikis = b.girisCikis;
    g.kapi = b.kapi;
    if (b.personel) {
        g.personelId = b.personel->id;
        g.kartno = b.personel->kartno.left(kKartnoUzunlugu);
        g.isim = (b.personel->adi + u' ' + b.personel->soyadi).left(kIsimUzunlugu);
        personelKarari(o, b, g);
        return k;
    }
    if (b.ziyaretNo) {
        k.tur = GecisKarari::Ziyaretci;
        ziyaretciKarari(o, b, k.ziyaretci);
        return k;
    }
    g.isim = kTanimsizPersonel;
    g.mesaj = TanimsizPersonel;
    return k;
}

bool tekrarOkuma(const SonGecis &son, const Okuma &okuma, int aralik)
{
    return okuma.kimlik == son.kimlik && okuma.cihazno == son.cihazno
           && okuma.zaman.addSecs(-aralik) < son.zaman;
}

SonGecis sonGecis(const Okuma &okuma)
{
    return {okuma.kimlik.left(kSonGecisUzunlugu), okuma.cihazno, okuma.zaman};
}
