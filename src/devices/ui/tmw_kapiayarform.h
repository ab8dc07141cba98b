#pragma once

#include "cihazpenceresi.h"

class DeviceLink;
class QModelIndex;

// The device window of the MW bus: devices are added and edited through the device
// dialog, a changed number takes the device's door authorities along, and the poll list
// is rebuilt after each ("Update").
class Tmw_kapiayarform : public CihazPenceresi
{
    Q_OBJECT
public:
    Tmw_kapiayarform(Tdatalar &datalar, DeviceLink *link, Prompter &prompter,
                     QWidget *parent = nullptr);

    QPushButton *guncelDugmesi() const { return m_guncel; }

    // Insert: "New Device" for a new row.
    void yeniCihaz();
    // Edit and a double click: "Edit Device" for the row under the cursor.
    void cihazduzenle();

private:
    bool sonuc(CihazKayitlari::Sonuc sonuc);
    void guncelle();

    DeviceLink *m_link;
    QPushButton *m_guncel;
};
