#pragma once

#include "ziyaretislemleri.h"

#include <QDialog>

class Database;
class Prompter;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QToolButton;
class ZiyaretciListesi;

// "Visitor Selection": finds a stored visitor by the start of the name or the identity
// number, shows the visitor's details, and deletes visitors.
class Tziyaretcisecform : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kSecimYok = -4;

    Tziyaretcisecform(Database &db, Prompter &prompter, QWidget *parent = nullptr);

    // Shows the dialog modally; returns `chosen_visitor_id`, -4 when none was chosen.
    int sec();
    int secilenId() const { return m_secilenId; }
    // The focused visitor (empty when none is listed).
    Ziyaretci odaktaki() const;

    // The dialog's show: an empty search box lists every visitor; no choice yet.
    void hazirla();
    void secVeKapat();
    // The navigator's Delete, after the confirmation.
    void sil();

    QLineEdit *aramaKutusu() const { return m_arama; }
    QTableView *izgara() const { return m_izgara; }
    ZiyaretciListesi *liste() const { return m_liste; }

private:
    void filtrele();
    void bilgileriGoster();

    ZiyaretIslemleri m_islem;
    Prompter &m_prompter;
    ZiyaretciListesi *m_liste;
    QLineEdit *m_arama;
    QTableView *m_izgara;
    QLineEdit *m_firma;
    QLineEdit *m_telefon;
    QLineEdit *m_cep;
    QPlainTextEdit *m_aciklama;
    int m_secilenId = kSecimYok;
};
