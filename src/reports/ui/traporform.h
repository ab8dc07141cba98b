#pragma once

#include "raporparcalari.h"

#include <QDialog>
#include <functional>

class KontrolDugmesi;
class Prompter;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeView;
class RaporModeli;
class Tdatalar;

// "Raporlar": the access reports over the stored passages. The kind (`raporno`) is set
// before each showing; the window is made once and keeps its settings between showings.
// Reading and exporting run on a thread of their own behind a progress dialog.
class Traporform : public QDialog
{
    Q_OBJECT
public:
    // Puts the chosen persons' IN list into `inList`; false when the choice was cancelled.
    using PersonelSecici = std::function<bool(QString *inList)>;
    // Asks for the spreadsheet's file name (empty: cancelled).
    using DosyaSecici = RaporIsi::DosyaSecici;
    // Shows the print preview of a report.
    using Onizleyici = RaporIsi::Onizleyici;

    Traporform(Tdatalar &datalar, Prompter &prompter, QWidget *parent = nullptr);
    ~Traporform() override;

    void setRaporno(int raporno) { m_raporno = raporno; }
    int raporno() const { return m_raporno; }
    // The login's personnel scope (`kapsam_filtresi`).
    void setKapsamFiltresi(const QString &filtre) { m_kapsamFiltresi = filtre; }
    void setPersonelSecici(PersonelSecici secici) { m_personelSecici = std::move(secici); }
    void setDosyaSecici(DosyaSecici secici) { m_rapor->setDosyaSecici(std::move(secici)); }
    void setOnizleyici(Onizleyici onizleyici) { m_rapor->setOnizleyici(std::move(onizleyici)); }

    // The persons selection: empty, "All" or an IN list of ids.
    const QString &personelSecimi() const { return m_personel; }
    RaporSecenekleri secenekler() const;
    RaporModeli *model() const { return m_rapor->model(); }
    // Shows a report built elsewhere (also what a finished reading does).
    void tabloyuGoster(RaporTablosuPtr tablo) { m_rapor->tabloyuGoster(std::move(tablo)); }
    bool calisiyor() const { return m_rapor->calisiyor(); }

    // "Report", "  Preview", "To Excel" as the buttons do them.
    void raporla();
    void onizle() { m_rapor->onizle(); }
    void excelAktar() { m_rapor->disaAktar(); }

    QDateEdit *baslangicKutusu() const { return m_baslangic; }
    QDateEdit *bitisKutusu() const { return m_bitis; }
    QCheckBox *tumPersonelKutusu() const { return m_tumPersonel; }
    QPushButton *personelSecDugmesi() const { return m_personelSec; }
    QButtonGroup *izinGrubu() const { return m_izin; }
    QButtonGroup *yonGrubu() const { return m_yon; }
    QButtonGroup *grupAlanlari() const { return m_grup; }
    QCheckBox *dogrulamaKutusu(int sira) const; // Finger Print, Card, Password
    KontrolDugmesi *kapiListesi() const { return m_kapilar; }
    KontrolDugmesi *cihazListesi() const { return m_cihazlar; }
    QGroupBox *gosterKutusu() const { return m_gosterKutusu; }
    QCheckBox *gosterAlani(int sira) const; // company, department, part, title
    QLabel *seviyeEtiketi() const { return m_seviye; }
    QTreeView *izgara() const { return m_izgara; }
    QPushButton *raporDugmesi() const { return m_dugmeler.rapor; }

Q_SIGNALS:
    // A report was read and is shown (or failed: the grid stays empty).
    void raporHazir();
    // An export ended: written, or not (cancelled or failed).
    void disaAktarildi(bool yazildi);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int sonuc) override;

private:
    void kur();
    void listeleriDoldur();
    void gosterDegisti(int sira, bool gorunur);

    Tdatalar &m_datalar;
    Prompter &m_prompter;
    int m_raporno = 0;
    QString m_kapsamFiltresi;
    QString m_personel;
    PersonelSecici m_personelSecici;

    QDateEdit *m_baslangic;
    QDateEdit *m_bitis;
    QCheckBox *m_tumPersonel;
    QPushButton *m_personelSec;
    QButtonGroup *m_izin;
    QButtonGroup *m_yon;
    QButtonGroup *m_grup;
    QList<QCheckBox *> m_dogrulama;
    KontrolDugmesi *m_kapilar;
    KontrolDugmesi *m_cihazlar;
    QGroupBox *m_gosterKutusu;
    QList<QCheckBox *> m_goster;
    QLabel *m_seviye;
    QTreeView *m_izgara;
    RaporDugmeleri m_dugmeler;
    RaporIsi *m_rapor;
};
