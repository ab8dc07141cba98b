#include "gecismotoru.h"

#include "metinler.h"
#include "tdatalar.h"

#include <QDebug>

namespace {

const QString kOkunamayan = QStringLiteral("?????");
const QString kTanimsizPersonel = QStringLiteral("Tanımsız Personel");
const QString kTanimsizZiyaretci = QStringLiteral("Tanımsız Ziyaretçi");

// Lengths of the texts the decision keeps.
constexpr int kSonGecisUzunlugu = 20;
constexpr int kKartnoUzunlugu = 20;
constexpr int kIsimUzunlugu = 40;
constexpr int kZiyaretciAdiUzunlugu = 30;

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

// A leaving date before this day counts as none (an empty date of the old data reads 0).
const QDate kEnErkenCikis(1900, 1, 9);

const QString kCihaz = QStringLiteral(
    "select c.cihazno, c.giris_cikis , c.kapi_grubu, k.antipassback  from cihazlar as c, "
    "`kapi_gruplari` as k  where c.cihazno=? and k.id=c.kapi_grubu ");

const QString kPersonel = QStringLiteral(
    "select id,  kartno, adi, soyadi, giristarihi, cikistarihi ,grup_kod  "
    "from personel_kartlari where kartno=?");

const QString kOzelIzin = QStringLiteral(
    "select id, adet from ozel_izinler where (cihaz=?) and (tarih=?) and (basla_saat<=?) "
    "and (bitis_saat>=?) and (personel_id=?)");

const QString kOzelIzinKullanimi = QStringLiteral(
    "select count(*) from personel_giriscikis  where (girisplan_tip=\"1\") and "
    "(girisplan_id=?) and (giris_izin=\"1\")");

// %1: the day-plan column of today's weekday.
const QString kGrupYetkisi = QStringLiteral(
    "select cihazno, herzamanyetki, grup_id,  parmakiziyetki, kartyetki, sifreyetki, %1 "
    "from kapi_yetkileri where (cihazno=?) and (grup_id=?) ");

const QString kPencere = QStringLiteral(
    "select * from gun_detay where (gun_id=?) and (basla<=?) and (bitis>=?) ");

const QString kPencereKullanimi = QStringLiteral(
    "select count(*) from personel_giriscikis  where (tarih=?) and (girisplan_tip=\"0\") and "
    "(girisplan_id=?) and (giris_izin=\"1\")");

// Only the latest passage in the door group matters; ties on date and time go to the
// row stored last.
const QString kSonGecis = QStringLiteral(
    "select g.id, g.personel_id, g.tarih, g.saat, g.giris_izin, g.cihaz, g.giris_cikis, "
    "c.kapi_grubu  from `personel_giriscikis` as g, cihazlar as c  where (c.kapi_grubu=?) "
    "and (g.cihaz=c.cihazno) and (g.personel_id=?)  order by g.tarih desc, g.saat desc, "
    "g.id desc limit 1");

const QString kZiyaretciKarti = QStringLiteral("select * from kartlar where kartno=?");

const QString kAcikZiyaret = QStringLiteral(
    " select zk.kartno as kartno, zk.ziyaretci_id AS ziyaretci_id, zb.adisoyadi as adisoyadi  "
    "from ziyaretci_kartlari as zk,  ziyaretci_bilgileri as zb where (zk.tarih_basla<=?) and "
    "(zk.cikis_durum=\"0\")  and (zk.id=?) and (zb.id=zk.ziyaretci_id)");

const QString kZiyaretciYetkisi = QStringLiteral(
    " select izin  from z_kapiyetkileri where  (ziyaret_id=?) and  (cihazno=?)and  "
    "(izin=\"1\") and (basla<=?) and (bitis>=?)");

// Column of the authority row that allows a verify method, and its place in kGrupYetkisi.
int yontemSutunu(int dogrulama)
{
    switch (dogrulama) {
    case 0:
        return 5; // sifreyetki
    case 1:
        return 3; // parmakiziyetki
    default:
        return 4; // kartyetki
    }
}

constexpr int kGunPlaniSutunu = 6;

QString gunSutunu(const QDate &date)
{
    static const char *const gunler[] = {"pazartesi", "sali",      "carsamba", "persembe",
                                         "cuma",      "cumartesi", "pazar"};
    return QString::fromLatin1(gunler[date.dayOfWeek() - 1]);
}

} // namespace

// One read being decided, with the device's context once it is known.
struct GecisMotoru::Okuma
{
    QString kimlik;
    int cihazno = 0;
    int dogrulama = 0;
    QDateTime zaman;
    QString tarih; // date text of the statements
    QString saat;  // time text of the statements, to the minute
    int girisCikis = 1;
    int kapi = -1;
    bool antipassback = false;
};

struct GecisMotoru::Kisi
{
    int id = 0;
    int grup = 0;
    QDate giris;
    QDate cikis;
};

GecisMotoru::GecisMotoru(Tdatalar &datalar, QObject *parent)
    : QObject(parent),
      m_datalar(datalar),
      m_sorgular(datalar.baglanti),
      m_yazici(m_sorgular, datalar.ayarlar),
      m_saat([] { return QDateTime::currentDateTime(); })
{
    connect(&m_yazici, &GecisYazici::hareketYazildi, this, &GecisMotoru::hareketYazildi);
}

void GecisMotoru::gecisdenetle(const QString &kimlik, int cihazno, int dogrulama)
{
    const QDateTime simdi = m_saat();
    // ZK terminals repeat a read; the serial controllers report each one once.
    if (m_datalar.ayarlar.cihazmodel == 0 && tekrarOkuma(kimlik, cihazno, simdi))
        return;
    m_songecis = {kimlik.left(kSonGecisUzunlugu), cihazno, simdi};

    Okuma okuma;
    okuma.kimlik = kimlik;
    okuma.cihazno = cihazno;
    okuma.dogrulama = dogrulama;
    okuma.zaman = simdi;
    okuma.tarih = tarihmetni(simdi.date());
    okuma.saat = saatmetni(simdi.time());
    if (!karar(okuma)) {
        qWarning().noquote() << QStringLiteral("read %1 at device %2 not decided: %3")
                                    .arg(kimlik)
                                    .arg(cihazno)
                                    .arg(m_datalar.baglanti.lastError().text());
    }
}

bool GecisMotoru::tekrarOkuma(const QString &kimlik, int cihazno, const QDateTime &simdi) const
{
    return kimlik == m_songecis.kimlik && cihazno == m_songecis.cihazno
           && simdi.addSecs(-m_datalar.ayarlar.pespesegecisaraligi) < m_songecis.zaman;
}

bool GecisMotoru::karar(Okuma &o)
{
    if (o.kimlik == kOkunamayan) {
        return m_yazici.tanimsizgecisyaz(o.cihazno, kTanimsizPersonel, o.kimlik, TanimsizPersonel,
                                         o.zaman);
    }
    if (!cihazBaglami(o))
        return false;

    SorguSonucu *q = m_sorgular.calistir(kPersonel, {o.kimlik});
    if (!q)
        return false;
    if (!q->next())
        return ziyaretciKarti(o);

    Kisi kisi;
    kisi.id = q->value(0).toInt();
    kisi.giris = q->value(4).toDate();
    kisi.cikis = q->value(5).toDate();
    kisi.grup = q->value(6).toInt();

    PersonelGecisi g;
    g.personelId = kisi.id;
    g.kartno = q->value(1).toString().left(kKartnoUzunlugu);
    g.isim = (q->value(2).toString() + u' ' + q->value(3).toString()).left(kIsimUzunlugu);
    g.dogrulama = o.dogrulama;
    g.girisCikis = o.girisCikis;
    g.kapi = o.kapi;
    g.cihazno = o.cihazno;
    g.zaman = o.zaman;
    if (!personelKarari(o, kisi, g))
        return false;
    return m_yazici.personelgecisyaz(g);
}

bool GecisMotoru::cihazBaglami(Okuma &o)
{
    SorguSonucu *q = m_sorgular.calistir(kCihaz, {o.cihazno});
    if (!q)
        return false;
    // An unknown device reads as an entry with no door group and no anti-passback.
    if (q->next()) {
        o.girisCikis = q->value(1).toInt();
        o.kapi = q->value(2).toInt();
        o.antipassback = q->value(3).toInt() != 0;
    }
    return true;
}

bool GecisMotoru::personelKarari(const Okuma &o, const Kisi &kisi, PersonelGecisi &g)
{
    const QDate bugun = o.zaman.date();
    const bool cikisVar = kisi.cikis.isValid() && kisi.cikis >= kEnErkenCikis;
    if ((kisi.giris.isValid() && bugun < kisi.giris) || (cikisVar && bugun > kisi.cikis)) {
        g.mesaj = TarihHatasi;
        g.planId = -1;
        return true;
    }

    // A special permission for this device now comes first, as long as its quota lasts.
    std::optional<int> bitenIzin;
    SorguSonucu *q = m_sorgular.calistir(kOzelIzin, {o.cihazno, o.tarih, o.saat, o.saat, kisi.id});
    if (!q)
        return false;
    if (q->next()) {
        const int izin = q->value(0).toInt();
        const int adet = q->value(1).toInt();
        bool hakVar = true;
        if (adet > 0) {
            const std::optional<int> kullanilan = say(kOzelIzinKullanimi, {izin});
            if (!kullanilan)
                return false;
            hakVar = *kullanilan < adet;
        }
        if (hakVar) {
            g.planTip = 1;
            return antipassbackliKarar(o, kisi.id, izin, izin, g);
        }
        bitenIzin = izin;
    }

    // The group's authority at this device; a missing row allows nothing.
    g.planTip = 0;
    q = m_sorgular.calistir(kGrupYetkisi.arg(gunSutunu(bugun)), {o.cihazno, kisi.grup});
    if (!q)
        return false;
    int yontemYetkisi = 0;
    int herzaman = 0;
    int gunPlani = 0;
    if (q->next()) {
        yontemYetkisi = q->value(yontemSutunu(o.dogrulama)).toInt();
        herzaman = q->value(1).toInt();
        gunPlani = q->value(kGunPlaniSutunu).toInt();
    }
    if (yontemYetkisi != 1) {
        g.mesaj = YontemYetkisiYok + o.dogrulama;
        g.planId = bitenIzin.value_or(0);
        return true;
    }
    if (herzaman == 1)
        return antipassbackliKarar(o, kisi.id, -1, -1, g);

    q = m_sorgular.calistir(kPencere, {gunPlani, o.saat, o.saat});
    if (!q)
        return false;
    if (!q->next()) {
        g.mesaj = bitenIzin ? HakYok : KapiYetkisiYok;
        g.planId = bitenIzin.value_or(-1);
        return true;
    }
    const int pencere = q->value(QStringLiteral("id")).toInt();
    const int adet = q->value(QStringLiteral("adet")).toInt();
    if (adet == 0)
        return antipassbackliKarar(o, kisi.id, pencere, -1, g);
    // The window's quota counts today's allowed passages of everyone through it.
    const std::optional<int> kullanilan = say(kPencereKullanimi, {o.tarih, pencere});
    if (!kullanilan)
        return false;
    if (*kullanilan < adet)
        return antipassbackliKarar(o, kisi.id, pencere, pencere, g);
    g.mesaj = HakYok;
    g.planId = pencere;
    return true;
}

bool GecisMotoru::antipassbackliKarar(const Okuma &o, int personelId, int izinPlani,
                                      int redPlani, PersonelGecisi &g)
{
    const std::optional<bool> gecer = antipassbackkontrol(o, personelId);
    if (!gecer)
        return false;
    g.sonuc = *gecer ? Izinli : Izinsiz;
    g.mesaj = *gecer ? GecisIzni : AntiPassBack;
    g.planId = *gecer ? izinPlani : redPlani;
    return true;
}

std::optional<bool> GecisMotoru::antipassbackkontrol(const Okuma &o, int personelId)
{
    if (!o.antipassback)
        return true;
    // Refused passages count too when they are stored: the person must alternate.
    SorguSonucu *q = m_sorgular.calistir(kSonGecis, {o.kapi, personelId});
    if (!q)
        return std::nullopt;
    const int sonYon = q->next() ? q->value(6).toInt() : 0;
    return o.girisCikis != sonYon;
}

std::optional<int> GecisMotoru::say(const QString &sql, const QVariantList &values)
{
    SorguSonucu *q = m_sorgular.calistir(sql, values);
    if (!q)
        return std::nullopt;
    return q->next() ? q->value(0).toInt() : 0;
}

bool GecisMotoru::ziyaretciKarti(const Okuma &o)
{
    SorguSonucu *q = m_sorgular.calistir(kZiyaretciKarti, {o.kimlik});
    if (!q)
        return false;
    if (!q->next()) {
        PersonelGecisi g;
        g.kartno = o.kimlik;
        g.isim = kTanimsizPersonel;
        g.dogrulama = o.dogrulama;
        g.mesaj = TanimsizPersonel;
        g.girisCikis = o.girisCikis;
        g.kapi = o.kapi;
        g.cihazno = o.cihazno;
        g.zaman = o.zaman;
        return m_yazici.personelgecisyaz(g);
    }
    const int ziyaretNo = q->value(QStringLiteral("ziyaretno")).toInt();

    ZiyaretciGecisi z;
    z.ziyaretId = ziyaretNo;
    z.girisCikis = o.girisCikis;
    z.kapi = o.kapi;
    z.cihazno = o.cihazno;
    z.zaman = o.zaman;
    z.kartno = o.kimlik;

    // The card works from the visit's start (to the minute) until the visitor leaves.
    q = m_sorgular.calistir(kAcikZiyaret, {o.tarih + u' ' + o.saat, ziyaretNo});
    if (!q)
        return false;
    if (!q->next()) {
        if (ziyaretNo != 0) {
            z.mesaj = ZiyaretSaatiDisi;
        } else {
            z.isim = kTanimsizZiyaretci;
            z.mesaj = ZiyaretYok;
        }
        return m_yazici.ziyaretcigecisyaz(z);
    }
    z.ziyaretciId = q->value(1).toInt();
    z.isim = q->value(2).toString().left(kZiyaretciAdiUzunlugu);

    // Visitors pass by their visit's door permissions alone.
    q = m_sorgular.calistir(kZiyaretciYetkisi, {ziyaretNo, o.cihazno, o.saat, o.saat});
    if (!q)
        return false;
    const bool izinli = q->next();
    z.sonuc = izinli ? Izinli : Izinsiz;
    z.mesaj = izinli ? GecisIzni : KapiYetkisiYok;
    return m_yazici.ziyaretcigecisyaz(z);
}
