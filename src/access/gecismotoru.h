#pragma once

#include "gecis.h"
#include "geciskurali.h"
#include "gecisyazici.h"
#include "hazirsorgular.h"

#include <QDateTime>
#include <QObject>
#include <functional>

class Tdatalar;

// The access decision engine: decides every presented credential, stores the passage
// through the passage writers and answers the device through the configured link.
// A decision is one fetch of the facts, the rule over them (geciskurali.h) and one write.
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
    bool karar(const Okuma &okuma);

    Tdatalar &m_datalar;
    HazirSorgular m_sorgular;
    GecisYazici m_yazici;
    Saat m_saat;
    SonGecis m_songecis;
};
