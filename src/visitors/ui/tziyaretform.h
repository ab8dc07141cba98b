#pragma once

#include "ziyaretislemleri.h"

#include <QDialog>

class Database;
class KapiIzinModeli;
class Prompter;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimeEdit;
class QToolButton;
class Tkartsecform;
class Tziyaretcisecform;

// "Visitor Entry": opens, edits, finishes and deletes one visit with its visitor, the
// person visited, the lent card and the visit's door permissions. The visit window is made
// once by the desk and shown for a new visit or for the desk's focused visit.
class Tziyaretform : public QDialog
{
    Q_OBJECT
public:
    Tziyaretform(Database &db, Prompter &prompter, const QString &kapsamFiltresi,
                 QWidget *parent = nullptr);

    // `visit_window_mode` 1: a new visit, not stored until it is saved.
    void yeniZiyaret();
    // `visit_window_mode` 2: the stored visit `id`; false when it does not exist.
    bool ziyaretiAc(int id);

    // The navigator's Save, Delete (after its confirmation), Cancel and Refresh.
    bool kaydet();
    void sil();
    void iptal();
    void yenile();
    // "Finish Visit".
    void bitir();
    // A click on "  Card Returned" that left the box `iade`.
    void kartIadeDegisti(bool iade);
    // "Select Card" and the visitor button beside Name.
    void kartSec();
    void ziyaretciSec();

    // The visit as the window shows it (with unsaved changes) and as last stored.
    Ziyaret gosterilen() const;
    const Ziyaret &kayitli() const { return m_ziyaret; }
    QString tutulanKart() const { return m_tutulanKart; }
    Ziyaretci kutular() const;
    KapiIzinModeli *izinModeli() const { return m_izinModeli; }
    Tkartsecform *kartSecimi() const { return m_kartSec; }
    Tziyaretcisecform *ziyaretciSecimi() const { return m_ziyaretciSec; }
    // The finish moment box; an invalid moment empties it.
    void setBitis(const QDateTime &bitis);
    // Chooses the visited person by `personel_kartlari.id`.
    void setZiyaretEdilen(int id);

Q_SIGNALS:
    // A visit was stored, finished, deleted or had its card returned.
    void ziyaretlerDegisti();

private:
    void listeleriYenile();
    void yenikayit();
    void kayitduzenle();
    void satiriGoster();
    void durumuGoster();
    void iadeRengi();
    void kisileriSuz();
    void izinleriGoster(const QList<KapiIzni> &izinler);
    void hataGoster();
    QDateTime bitisAni() const;

    ZiyaretIslemleri m_islem;
    Prompter &m_prompter;
    Tkartsecform *m_kartSec;
    Tziyaretcisecform *m_ziyaretciSec;
    QString m_kapsam; // the personnel the logged-in user may see
    QList<ZiyaretEdilen> m_kisiler;

    int m_mod = 1;
    Ziyaret m_ziyaret;      // the visit as stored (or the new visit's start values)
    QString m_tutulanKart;  // `held_card_no`
    QString m_kartno;       // the card the window shows
    int m_ziyaretEdilen = 0;

    QLineEdit *m_isim;
    QLineEdit *m_kimlik;
    QLineEdit *m_firma;
    QLineEdit *m_tel;
    QLineEdit *m_cep;
    QPlainTextEdit *m_ziyaretciAciklama;
    QComboBox *m_sirket;
    QComboBox *m_departman;
    QComboBox *m_personelAd;
    QComboBox *m_personelSoyad;
    KapiIzinModeli *m_izinModeli;
    QTableView *m_izinler;
    QLineEdit *m_ziyaretNo;
    QLineEdit *m_kartnoKutusu;
    QPushButton *m_kartSecButon;
    QDateEdit *m_baslaTarih;
    QTimeEdit *m_baslaSaat;
    QDateEdit *m_bitisTarih;
    QTimeEdit *m_bitisSaat;
    QPlainTextEdit *m_aciklama;
    QCheckBox *m_iade;
    QPushButton *m_cikisYap;
};
