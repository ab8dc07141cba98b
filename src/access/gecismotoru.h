#pragma once

#include "gecis.h"

#include <QObject>

class Tdatalar;

// The access decision engine: decides every presented credential, stores the passage
// through the passage writers and answers the device through the configured link.
class GecisMotoru : public QObject, public GecisDenetimi
{
    Q_OBJECT
public:
    explicit GecisMotoru(Tdatalar &datalar, QObject *parent = nullptr);

    // The device link of the configured model; null when the model has none.
    void setCihazCevabi(CihazCevabi *cevap) { m_cevap = cevap; }

    void gecisdenetle(const QString &kimlik, int cihazno, int dogrulama) override;

Q_SIGNALS:
    // A feed row was stored (the live list takes it in; the headless station logs it).
    void hareketYazildi(const Hareket &hareket);

private:
    Tdatalar &m_datalar;
    CihazCevabi *m_cevap = nullptr;
};
