/*
 * Turns each presented credential into a stored passage: it drops ZK repeat reads, fetches the
 * facts in one round trip, applies the pure rule and hands the outcome to the writer matching its
 * kind. The last read is held in memory between calls, and a read that cannot be fetched or
 * written is logged with the connection's last error.
 */
#include "gecismotoru.h"

#include "cihazmodeli.h"
#include "gecisbilgisi.h"
#include "tdatalar.h"

#include <QDebug>

GecisMotoru::GecisMotoru(Tdatalar &datalar, QObject *parent)
    : QObject(parent),
      m_datalar(datalar),
      m_sorgular(datalar.baglanti),
      m_yazici(m_sorgular, datalar.ayarlar),
      m_saat([] { return QDateTime::currentDateTime(); })
{
    // Forwards the writer's feed signal, so listeners need only connect to the engine.
    connect(&m_yazici, &GecisYazici::hareketYazildi, this, &GecisMotoru::hareketYazildi);
}

void GecisMotoru::gecisdenetle(const QString &kimlik, int cihazno, int dogrulama)
{
    const Okuma okuma{kimlik, cihazno, dogrulama, m_saat()};
    // ZK terminals repeat a read; the serial controllers report each one once.
    if (m_datalar.ayarlar.cihazmodel == CihazModeli::Zk
        && tekrarOkuma(m_songecis, okuma, m_datalar.ayarlar.pespesegecisaraligi)) {
        return;
    }
    // The memory is updated before deciding, so a read whose fetch or write fails still suppresses
    // its repeats.
    m_songecis = sonGecis(okuma);

    if (!karar(okuma)) {
        qWarning().noquote() << QStringLiteral("read %1 at device %2 not decided: %3")
                                    .arg(kimlik)
                                    .arg(cihazno)
                                    .arg(m_datalar.baglanti.lastError().text());
    }
}

bool GecisMotoru::karar(const Okuma &okuma)
{
    GecisBilgileri bilgi;
    // An unreadable credential needs no facts: it only goes to the feed.
    if (!okunamayanKimlik(okuma.kimlik)) {
        const std::optional<GecisBilgileri> okunan = gecisBilgileriniOku(m_sorgular, okuma);
        if (!okunan)
            return false;
        bilgi = *okunan;
    }
    const GecisKarari k = gecisKarari(okuma, bilgi);
    switch (k.tur) {
    case GecisKarari::Personel:
        return m_yazici.personelgecisyaz(k.personel);
    case GecisKarari::Ziyaretci:
        return m_yazici.ziyaretcigecisyaz(k.ziyaretci);
    case GecisKarari::Okunamayan:
        break;
    }
    // An unreadable credential stores only a feed row, built from the decision's personnel part.
    return m_yazici.tanimsizgecisyaz(k.personel.cihazno, k.personel.isim, k.personel.kartno,
                                     k.personel.mesaj, k.personel.zaman);
}
