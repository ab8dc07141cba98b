#pragma once

#include "ayarlar.h"
#include "raporparcalari.h"
#include "ziyaretraporu.h"

#include <QDialog>
#include <functional>
#include <memory>

class Database;
class KontrolDugmesi;
class Prompter;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeView;
class RaporModeli;

// "Ziyaret Raporları": visits, or visitors' passages, for a range of visit dates, grouped,
// previewed, printed and exported by the shared report output. Made for one opening.
// Reading and exporting run on a thread of their own.
class Tziyaretraporform : public QDialog
{
    Q_OBJECT
public:
    // Puts the chosen persons' IN list into `inList`; false when the choice was cancelled.
    using PersonelSecici = std::function<bool(QString *inList)>;
    // The visitor selection: `chosen_visitor_id`, negative when none was chosen.
    using ZiyaretciSecici = std::function<qint64()>;
    // Asks for the spreadsheet's file name (empty: cancelled).
    using DosyaSecici = RaporIsi::DosyaSecici;
    // Shows the print preview of a report.
    using Onizleyici = RaporIsi::Onizleyici;

    Tziyaretraporform(Database &db, const BaglantiAyarlari &ayarlar, Prompter &prompter,
                      QWidget *parent = nullptr);
    ~Tziyaretraporform() override;

    // "Select Visited Personnels" asks this; without one it chooses nobody.
    void setPersonelSecici(PersonelSecici secici) { m_personelSecici = std::move(secici); }
    void setZiyaretciSecici(ZiyaretciSecici secici) { m_ziyaretciSecici = std::move(secici); }
    void setDosyaSecici(DosyaSecici secici) { m_rapor->setDosyaSecici(std::move(secici)); }
    void setOnizleyici(Onizleyici onizleyici) { m_rapor->setOnizleyici(std::move(onizleyici)); }

    // The visitor and visited-person lists: empty, "All" or an IN list.
    const QString &ziyaretciSecimi() const { return m_ziyaretciler; }
    const QString &ziyaretEdilenSecimi() const { return m_ziyaretEdilenler; }
    ZiyaretRaporu::Secenekler secenekler() const;
    RaporModeli *model() const { return m_rapor->model(); }
    bool calisiyor() const { return m_rapor->calisiyor(); }

    // "Report", " Preview" and "To Excel" as the buttons do them.
    void raporla();
    void onizle() { m_rapor->onizle(); }
    void excelAktar() { m_rapor->disaAktar(); }

    QAbstractButton *turDugmesi(ZiyaretRaporu::Tur tur) const;
    QDateEdit *baslangicKutusu() const { return m_baslangic; }
    QDateEdit *bitisKutusu() const { return m_bitis; }
    QPushButton *ziyaretciSecDugmesi() const { return m_ziyaretciSec; }
    QCheckBox *tumZiyaretcilerKutusu() const { return m_tumZiyaretciler; }
    QPushButton *ziyaretEdilenSecDugmesi() const { return m_ziyaretEdilenSec; }
    QCheckBox *tumZiyaretEdilenlerKutusu() const { return m_tumZiyaretEdilenler; }
    QButtonGroup *durumGrubu() const { return m_durum; }
    QButtonGroup *izinGrubu() const { return m_izin; }
    QButtonGroup *yonGrubu() const { return m_yon; }
    QButtonGroup *grupAlanlari() const { return m_grup; }
    QGroupBox *izinKutusu() const { return m_izinKutusu; }
    QGroupBox *yonKutusu() const { return m_yonKutusu; }
    QGroupBox *kapiCihazKutusu() const { return m_kapiCihazKutusu; }
    KontrolDugmesi *kapiListesi() const { return m_kapilar; }
    KontrolDugmesi *cihazListesi() const { return m_cihazlar; }
    QLabel *seviyeEtiketi() const { return m_seviye; }
    QTreeView *izgara() const { return m_izgara; }
    QPushButton *raporDugmesi() const { return m_dugmeler.rapor; }

Q_SIGNALS:
    // A report was read and is shown (or failed: the grid stays empty).
    void raporHazir();
    // An export ended: written, or not (failed).
    void disaAktarildi(bool yazildi);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int sonuc) override;

private:
    void kur();
    void listeleriDoldur();
    void turSecildi(int tur);

    Database &m_db;
    BaglantiAyarlari m_ayarlar;
    Prompter &m_prompter;
    QString m_ziyaretciler;
    qint64 m_ziyaretciId = 0; // the visitor chosen for the visitor list
    QString m_ziyaretEdilenler;
    PersonelSecici m_personelSecici;
    ZiyaretciSecici m_ziyaretciSecici;

    QButtonGroup *m_tur;
    QDateEdit *m_baslangic;
    QDateEdit *m_bitis;
    QPushButton *m_ziyaretciSec;
    QCheckBox *m_tumZiyaretciler;
    QPushButton *m_ziyaretEdilenSec;
    QCheckBox *m_tumZiyaretEdilenler;
    QButtonGroup *m_durum;
    QButtonGroup *m_izin;
    QButtonGroup *m_yon;
    QButtonGroup *m_grup;
    QGroupBox *m_izinKutusu;
    QGroupBox *m_yonKutusu;
    QGroupBox *m_kapiCihazKutusu;
    KontrolDugmesi *m_kapilar;
    KontrolDugmesi *m_cihazlar;
    QLabel *m_seviye;
    QTreeView *m_izgara;
    RaporDugmeleri m_dugmeler;
    RaporIsi *m_rapor;
};
