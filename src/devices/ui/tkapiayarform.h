#pragma once

#include "cihazpenceresi.h"

class DeviceLink;

// The device window of the ZK terminals: devices are added and edited in the grid; a new
// device gets the smallest free number, which never changes, and its terminal object at
// once; "Connect" opens the link of the device under the cursor.
class Tkapiayarform : public CihazPenceresi
{
    Q_OBJECT
public:
    Tkapiayarform(Tdatalar &datalar, DeviceLink *link, Prompter &prompter,
                  QWidget *parent = nullptr);

    QPushButton *baglanDugmesi() const { return m_baglan; }

private:
    void ekle();
    void sil();
    void baglan();
    int gecerliCihazNo() const;

    DeviceLink *m_link;
    QPushButton *m_baglan;
};
