#pragma once

#include "gecis.h"
#include "gecisyazici.h"
#include "hazirsorgular.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <optional>

class Tdatalar;

// The access decision engine: decides every presented credential, stores the passage
// through the passage writers and answers the device through the configured link.
// It reads the device model and its settings from the data module at every call, and
// everything else from the database, so edits in the screens count at the next read.
class GecisMotoru : public QObject, public GecisDenetimi
{
    Q_OBJECT
public:
    using Saat = std::function<QDateTime()>;

    explicit GecisMotoru(Tdatalar &datalar, QObject *parent = nullptr);

    // The device link of the configured model; null when the model has none.
    void setCihazCevabi(CihazCevabi *cevap) { m_yazici.setCihazCevabi(cevap); }
    // Where the engine takes "now" from; the current local time unless a test sets it.
    void setSaat(Saat saat) { m_saat = std::move(saat); }

    void gecisdenetle(const QString &kimlik, int cihazno, int dogrulama) override;

Q_SIGNALS:
    // A feed row was stored (the live list takes it in; the headless station logs it).
    void hareketYazildi(const Hareket &hareket);

private:
    struct Okuma;
    struct Kisi;

    bool tekrarOkuma(const QString &kimlik, int cihazno, const QDateTime &simdi) const;
    bool karar(Okuma &okuma);
    bool cihazBaglami(Okuma &okuma);
    bool personelKarari(const Okuma &okuma, const Kisi &kisi, PersonelGecisi &gecis);
    bool ziyaretciKarti(const Okuma &okuma);
    // Ends a decision that depends on anti-passback: allowed with `izinPlani`, or
    // refused with 6 and `redPlani`. False on a database error.
    bool antipassbackliKarar(const Okuma &okuma, int personelId, int izinPlani, int redPlani,
                             PersonelGecisi &gecis);
    std::optional<bool> antipassbackkontrol(const Okuma &okuma, int personelId);
    std::optional<int> say(const QString &sql, const QVariantList &values);

    Tdatalar &m_datalar;
    HazirSorgular m_sorgular;
    GecisYazici m_yazici;
    Saat m_saat;

    // The last read of any device (ZK terminals report one finger or card several times).
    struct SonGecis
    {
        QString kimlik;
        int cihazno = -1;
        QDateTime zaman{QDate(1899, 12, 31), QTime(0, 0)};
    } m_songecis;
};
