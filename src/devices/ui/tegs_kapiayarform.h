#pragma once

#include "cihazpenceresi.h"

class DeviceLink;
class Thesapform;

// The device window of the EGS bus: devices come from automatic addressing ("Appoint
// Adress") and are edited in the grid; a device added by hand gets the smallest free
// number as its number and bus address.
class Tegs_kapiayarform : public CihazPenceresi
{
    Q_OBJECT
public:
    Tegs_kapiayarform(Tdatalar &datalar, DeviceLink *link, Prompter &prompter,
                      QWidget *parent = nullptr);

    QPushButton *adreslemeDugmesi() const { return m_adresleme; }
    // The progress window shown while the controllers are discovered.
    Thesapform *hesapform() const { return m_hesapform; }

private:
    void ekle();
    void adresle();

    DeviceLink *m_link;
    QPushButton *m_adresleme;
    Thesapform *m_hesapform;
};
