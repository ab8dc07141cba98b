#pragma once

#include <QDialog>

class Database;
class Dataset;
class Prompter;
class VeriGezgini;
class VeriIzgarasi;

// "Visitor Card Definition": the stock of visitor cards, every column editable by hand.
class Tkartform : public QDialog
{
    Q_OBJECT
public:
    Tkartform(Database &db, Prompter &prompter, QWidget *parent = nullptr);

    VeriIzgarasi *izgara() const { return m_izgara; }
    VeriGezgini *gezgin() const { return m_gezgin; }
    Dataset *kartlar() const { return m_kartlar; }

    void done(int sonuc) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Dataset *m_kartlar;
    VeriIzgarasi *m_izgara;
    VeriGezgini *m_gezgin;
};
