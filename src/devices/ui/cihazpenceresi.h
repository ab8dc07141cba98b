#pragma once

#include "cihazkayitlari.h"

#include <QDialog>

class DeviceLink;
class Prompter;
class QHBoxLayout;
class QPushButton;
class Tdatalar;
class VeriGezgini;
class VeriIzgarasi;

// What the three device windows share ("Door / Device Settings"): the device grid with
// the columns of the model, its navigator, "Door Groups" and "Close". Each family adds
// its own buttons and replaces the navigator actions it handles itself. The link of the
// model is the station's; a watching station has none, and its buttons are off.
class CihazPenceresi : public QDialog
{
    Q_OBJECT
public:
    CihazPenceresi(Tdatalar &datalar, int cihazmodel, Prompter &prompter,
                   QWidget *parent = nullptr);

    VeriIzgarasi *izgara() const { return m_izgara; }
    VeriGezgini *gezgin() const { return m_gezgin; }
    CihazKayitlari &kayitlar() { return m_kayitlar; }
    QPushButton *kapiGruplariDugmesi() const { return m_kapiGruplari; }
    QPushButton *kapatDugmesi() const { return m_kapat; }

    // "Door Groups": a door-groups window for this one showing.
    void kapiGruplariniAc();
    // Closing posts what was typed; a refused post keeps the window open.
    void done(int sonuc) override;

protected:
    // A button of the family, left of "Door Groups".
    QPushButton *dugmeEkle(const QString &metin, const QString &ad);
    // Posts the pending rows after their checks; says why when it cannot.
    bool kaydet();
    void uyar(const QString &metin);
    // Widens the window to its grid, within a 1280x800 screen.
    void boyutlandir();

    Tdatalar &m_datalar;
    Prompter &m_prompter;

private:
    CihazKayitlari m_kayitlar;
    VeriIzgarasi *m_izgara;
    VeriGezgini *m_gezgin;
    QHBoxLayout *m_dugmeler;
    int m_aileDugmeleri = 0;
    QPushButton *m_kapiGruplari;
    QPushButton *m_kapat;
};
