#pragma once

#include <QDialog>

class Prompter;
class QPushButton;
class Tdatalar;
class VeriGezgini;
class VeriIzgarasi;

// "Door Groups": the door groups of the site, named and flagged for anti-passback in
// place. Deleting a group does not look at the devices that name it.
class Tkapigrupform : public QDialog
{
    Q_OBJECT
public:
    Tkapigrupform(Tdatalar &datalar, Prompter &prompter, QWidget *parent = nullptr);

    VeriIzgarasi *izgara() const { return m_izgara; }
    VeriGezgini *gezgin() const { return m_gezgin; }
    QPushButton *kapatDugmesi() const { return m_kapat; }

    // Closing posts what was typed; a refused post keeps the window open.
    void done(int sonuc) override;

private:
    VeriIzgarasi *m_izgara;
    VeriGezgini *m_gezgin;
    QPushButton *m_kapat;
};
