#pragma once

#include "kodtablolari.h"

#include <QDialog>

class Dataset;
class Prompter;
class Tdatalar;
class VeriGezgini;
class VeriIzgarasi;

// The code window of one organisation level (companies, departments or parts): ids and
// descriptions edited in place, captioned with the site's word for the level.
class Tbolumform : public QDialog
{
    Q_OBJECT
public:
    Tbolumform(Tdatalar &datalar, KodTablosu tablo, Prompter &prompter, QWidget *parent = nullptr);

    Dataset *veri() const { return m_veri; }
    VeriIzgarasi *izgara() const { return m_izgara; }
    VeriGezgini *gezgin() const { return m_gezgin; }

    // Closing posts what was typed; a refused post keeps the window open.
    void done(int sonuc) override;

private:
    bool kaydet();

    Prompter &m_prompter;
    Dataset *m_veri;
    VeriIzgarasi *m_izgara;
    VeriGezgini *m_gezgin;
};
