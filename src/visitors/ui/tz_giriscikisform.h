#pragma once

#include <QDialog>
#include <QTableView>

class Database;
class GecisListesi;
class Prompter;
class QCheckBox;
class QLineEdit;
class QToolButton;
class ZiyaretciListesi;
class ZiyaretciZiyaretleri;

// The passages grid: a post first takes what an open cell editor holds.
class GecisIzgarasi : public QTableView
{
    Q_OBJECT
public:
    using QTableView::QTableView;
    void duzenlemeyiBitir();
};

// "Access Times During Visit": pick a visitor and one of the visitor's visits and see the
// passages of that visit, or of all the visitor's visits; passages may be added by hand.
// Made once; the search text stays between openings.
class Tz_giriscikisform : public QDialog
{
    Q_OBJECT
public:
    Tz_giriscikisform(Database &db, Prompter &prompter, QWidget *parent = nullptr);

    // What showing the window does: the visitors under the search text, the visits and
    // passages re-read. `ziyaretId` (the desk's focused visit, 0 for none) is focused
    // when its visitor is listed.
    void hazirla(int ziyaretId = 0);
    // hazirla() and the modal showing.
    int ac(int ziyaretId);

    // The focused visitor's and visit's ids; 0 when none is focused.
    int odaktakiZiyaretci() const;
    int odaktakiZiyaret() const;
    // Focuses a listed visitor or visit; false when it is not listed.
    bool ziyaretciSec(int ziyaretciId);
    bool ziyaretSec(int ziyaretId);

    // The navigator over the passages. Insert appends a row for the focused visit; Save
    // posts the pending row once it has a date, a time and a device.
    void ekle();
    void sil();
    void duzenle();
    bool kaydet();
    void iptal();
    void yenile();

    QLineEdit *aramaKutusu() const { return m_arama; }
    QCheckBox *tumGecislerKutusu() const { return m_tumu; }
    QTableView *ziyaretciIzgarasi() const { return m_ziyaretciIzgarasi; }
    QTableView *ziyaretIzgarasi() const { return m_ziyaretIzgarasi; }
    GecisIzgarasi *gecisIzgarasi() const { return m_gecisIzgarasi; }
    ZiyaretciListesi *ziyaretciler() const { return m_ziyaretciler; }
    ZiyaretciZiyaretleri *ziyaretler() const { return m_ziyaretler; }
    GecisListesi *gecisler() const { return m_gecisler; }
    QToolButton *dugme(const QString &ad) const;

protected:
    void done(int sonuc) override;

private:
    // `z_filtre`: the visitors under the search text, with `odak` focused when listed.
    void ziyaretcileriListele(int odak);
    void ziyaretleriListele();
    // `filtrele`: the focused visit's passages, or the focused visitor's with the box.
    void filtrele();
    // Posts a row left pending before the list changes; a refused row is dropped with
    // the reason shown.
    void bekleyeniBitir();
    void durumuGoster();
    void hataGoster(const QString &hata);

    Database &m_db;
    Prompter &m_prompter;
    ZiyaretciListesi *m_ziyaretciler;
    ZiyaretciZiyaretleri *m_ziyaretler;
    GecisListesi *m_gecisler;
    QLineEdit *m_arama;
    QCheckBox *m_tumu;
    QTableView *m_ziyaretciIzgarasi;
    QTableView *m_ziyaretIzgarasi;
    GecisIzgarasi *m_gecisIzgarasi;
    QList<QToolButton *> m_dugmeler;
    int m_istenenZiyaret = 0; // the visit the desk asked for, focused once listed
};
