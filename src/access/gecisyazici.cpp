#include "gecisyazici.h"

#include "ayarlar.h"
#include "hazirsorgular.h"
#include "metinler.h"

namespace {

const QString kPersonelGecisi = QStringLiteral(
    "insert into personel_giriscikis (id, personel_id, tarih, saat, giris_izin, cihaz, kapi, "
    "giris_cikis, girisplan_tip, girisplan_id, ellegiris, mesaj, gecis_tip) "
    "values (\"\", ?, ?, ?, ?, ?, ?, ?, ?, ?, \"0\", ?, ?)");

const QString kPersonelHareketi = QStringLiteral(
    "insert into hareketler (id, kartno, isim, tarih, saat, kapi_id, cihaz, gecisdurum,  "
    "durummesaj, giris_cikis, gecis_tip)  values (\"\" , ? , ?, ?, ?, ?, ?, ?, ?, ?, ? )");

const QString kZiyaretciGecisi = QStringLiteral(
    "insert into ziyaretci_giriscikis (id, ziyaret_id, ziyaretci_id, kartno, tarih, saat, "
    "giris_izin, cihaz, kapi, giris_cikis, ellegiris, mesaj) "
    "values (\"\", ?, ?, ?, ?, ?, ?, ?, ?, ?, \"0\", ?)");

const QString kZiyaretciHareketi = QStringLiteral(
    "insert into hareketler (id, kartno, isim, tarih, saat, kapi_id, cihaz, gecisdurum, "
    "durummesaj, giris_cikis, gecis_tip) values (\"\", ?, ?, ?, ?, ?, ?, ?, ?, ?, \"2\")");

const QString kTanimsizHareket = QStringLiteral(
    "insert into hareketler (id, kartno, isim, tarih, saat, cihaz, gecisdurum, durummesaj)  "
    "values (\"\" , ? , ?, ?, ?, ?, ?, ? )");

// The passage (when the first value is true) and the feed row in one statement, which
// returns the feed row's id. Both rows go in one transaction: one commit (one log flush on
// a server that flushes at every commit) instead of two, and no passage without its feed
// row when the second insert fails. A transaction the connection already has open (a
// window's, interrupted by a read) is neither committed nor rolled back here: the rows
// join it, as separate statements would.
QString birlikte(const QString &gecis, const QString &hareket)
{
    return QStringLiteral(
               "begin not atomic declare v_kendi int default @@in_transaction = 0; "
               "declare exit handler for sqlexception begin if v_kendi then rollback; end if; "
               "resignal; end; "
               "if v_kendi then start transaction; end if; "
               "if ? then %1; end if; %2; "
               "if v_kendi then commit; end if; "
               "select last_insert_id(); end")
        .arg(gecis, hareket);
}

} // namespace

struct GecisYazici::Yazim
{
    QString gecis;
    QString hareket;
    QString birlikte;
};

namespace {

const GecisYazici::Yazim kPersonelYazimi{kPersonelGecisi, kPersonelHareketi,
                                         birlikte(kPersonelGecisi, kPersonelHareketi)};
const GecisYazici::Yazim kZiyaretciYazimi{kZiyaretciGecisi, kZiyaretciHareketi,
                                          birlikte(kZiyaretciGecisi, kZiyaretciHareketi)};

// A visitor's feed name carries this mark after the name.
const QString kZiyaretciIsareti = QStringLiteral("   (Ziyaretçi)");

// Passage tables keep the second; the stored time drops the milliseconds rather than
// letting the server round them up into the next second.
QTime saniyeyeKadar(const QTime &time)
{
    return QTime(time.hour(), time.minute(), time.second());
}

QTime dakikayaKadar(const QTime &time)
{
    return QTime(time.hour(), time.minute());
}

} // namespace

GecisYazici::GecisYazici(HazirSorgular &sorgular, const Ayarlar &ayarlar, QObject *parent)
    : QObject(parent), m_sorgular(sorgular), m_ayarlar(ayarlar)
{
}

bool GecisYazici::kaydedilsinMi(int sonuc) const
{
    return sonuc == Izinli || m_ayarlar.izinsizlerikaydet;
}

bool GecisYazici::yaz(const Yazim &yazim, bool kaydet, const QVariantList &gecis,
                      const QVariantList &hareketDegerleri, Hareket &hareket)
{
    if (m_sorgular.dogrudan()) {
        SorguSonucu *query = m_sorgular.calistir(
            yazim.birlikte, QVariantList{kaydet ? 1 : 0} + gecis + hareketDegerleri);
        if (!query)
            return false;
        hareket.id = query->next() ? query->value(0).toLongLong() : 0;
        return true;
    }
    // The SQL driver reads the first result of a statement only: the rows go as two
    // statements, in a transaction of their own as above.
    if (!kaydet)
        return hareketEkle(yazim.hareket, hareketDegerleri, hareket);
    SorguSonucu *acik = m_sorgular.calistir(QStringLiteral("select @@in_transaction"), {});
    if (!acik || !acik->next())
        return false;
    const bool kendi = acik->value(0).toInt() == 0;
    if (kendi && !m_sorgular.calistir(QStringLiteral("start transaction"), {}))
        return false;
    const bool yazildi = m_sorgular.calistir(yazim.gecis, gecis)
                         && hareketEkle(yazim.hareket, hareketDegerleri, hareket);
    if (!kendi)
        return yazildi;
    if (yazildi)
        return m_sorgular.calistir(QStringLiteral("commit"), {}) != nullptr;
    m_sorgular.calistir(QStringLiteral("rollback"), {}); // the insert's error stays the one told
    return false;
}

bool GecisYazici::hareketEkle(const QString &sql, const QVariantList &values, Hareket &hareket)
{
    SorguSonucu *query = m_sorgular.calistir(sql, values);
    if (!query)
        return false;
    hareket.id = query->lastInsertId().toLongLong();
    return true;
}

void GecisYazici::duyurVeCevapla(const Hareket &hareket)
{
    Q_EMIT hareketYazildi(hareket);
    if (m_cevap)
        m_cevap->cihazagonder(hareket.cihaz, hareket.gecisdurum, hareket);
}

bool GecisYazici::personelgecisyaz(const PersonelGecisi &g)
{
    const QDate tarih = g.zaman.date();
    const QTime saat = g.zaman.time();
    Hareket h;
    h.kartno = g.kartno;
    h.isim = g.isim;
    h.tarih = tarih;
    h.saat = dakikayaKadar(saat);
    h.kapiId = g.kapi;
    h.cihaz = g.cihazno;
    h.gecisdurum = g.sonuc;
    h.durummesaj = g.mesaj;
    h.girisCikis = g.girisCikis;
    h.gecisTip = g.dogrulama;
    if (!yaz(kPersonelYazimi, kaydedilsinMi(g.sonuc),
             {g.personelId, tarih, saniyeyeKadar(saat), g.sonuc, g.cihazno, g.kapi,
              g.girisCikis, g.planTip, g.planId, g.mesaj, g.dogrulama},
             {h.kartno, h.isim, tarihmetni(tarih), saatmetni(saat), h.kapiId, h.cihaz,
              h.gecisdurum, h.durummesaj, h.girisCikis, h.gecisTip},
             h)) {
        return false;
    }
    duyurVeCevapla(h);
    return true;
}

bool GecisYazici::ziyaretcigecisyaz(const ZiyaretciGecisi &g)
{
    const QDate tarih = g.zaman.date();
    const QTime saat = saniyeyeKadar(g.zaman.time());
    Hareket h;
    h.kartno = g.kartno;
    h.isim = g.isim + kZiyaretciIsareti;
    h.tarih = tarih;
    h.saat = saat;
    h.kapiId = g.kapi;
    h.cihaz = g.cihazno;
    h.gecisdurum = g.sonuc;
    h.durummesaj = g.mesaj;
    h.girisCikis = g.girisCikis;
    h.gecisTip = 2;
    if (!yaz(kZiyaretciYazimi, kaydedilsinMi(g.sonuc),
             {g.ziyaretId, g.ziyaretciId, g.kartno, tarih, saat, g.sonuc, g.cihazno, g.kapi,
              g.girisCikis, g.mesaj},
             {h.kartno, h.isim, tarih, saat, h.kapiId, h.cihaz, h.gecisdurum, h.durummesaj,
              h.girisCikis},
             h)) {
        return false;
    }
    duyurVeCevapla(h);
    return true;
}

bool GecisYazici::tanimsizgecisyaz(int cihazno, const QString &isim, const QString &kartno,
                                   int mesaj, const QDateTime &zaman)
{
    Hareket h;
    h.kartno = kartno;
    h.isim = isim;
    h.tarih = zaman.date();
    h.saat = dakikayaKadar(zaman.time());
    h.cihaz = cihazno;
    h.gecisdurum = Izinsiz;
    h.durummesaj = mesaj;
    if (!hareketEkle(kTanimsizHareket,
                     {h.kartno, h.isim, tarihmetni(h.tarih), saatmetni(h.saat), h.cihaz,
                      h.gecisdurum, h.durummesaj},
                     h)) {
        return false;
    }
    duyurVeCevapla(h);
    return true;
}
