#pragma once

#include "raporokuyucu.h"
#include "raportablosu.h"

#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class ArkaPlanIsi;
class Database;
class KontrolDugmesi;
class Prompter;
class QButtonGroup;
class QDate;
class QDateEdit;
class QDialog;
class QGroupBox;
class QLabel;
class QProgressDialog;
class QPushButton;
class QTimer;
class QTreeView;
class QVBoxLayout;
class QWidget;
class RaporModeli;

// What the report windows share: their option boxes, their buttons, their grid, and the
// reading, preview and export of the report they show.

// A titled box with the "From" and "To" dates, both starting empty (see kutudakiTarih).
QGroupBox *tarihAraligi(const QString &baslik, QDateEdit **baslangic, QDateEdit **bitis,
                        QWidget *parent);
// The box's date; null while the box shows its lowest date, which stands for "no date".
QDate kutudakiTarih(const QDateEdit *kutu);
// A titled box of radio buttons in `sutun` columns, ids in order; the first one is chosen.
QGroupBox *secimKutusu(const QString &baslik, const QStringList &secimler, QButtonGroup *grup,
                       int sutun, QWidget *parent);
// Fills a door or device list from a statement giving id and name.
void listeyiDoldur(KontrolDugmesi *liste, Database &db, const QString &sql);

// The buttons of a report window: "Report", the preview (its caption differs between the
// windows), "To Excel", and "Close", which rejects the window; laid out in `sutun`.
struct RaporDugmeleri
{
    QPushButton *rapor;
    QPushButton *onizle;
    QPushButton *excel;
};
RaporDugmeleri raporDugmeleri(QDialog *pencere, const QString &onizleMetni, QVBoxLayout *sutun);
// The bold caption above the grid that names the report and its dates.
QLabel *kalinEtiket(QWidget *parent);
// The read-only grid a report is shown in, a row at a time.
QTreeView *raporIzgarasi(QWidget *parent);

// Asks where a spreadsheet goes; the chosen format's extension is added when the name has
// none. The first format is the default.
enum class KayitBicimleri { Xls, XlsVeXlsx };
QString kayitYoluSor(QWidget *parent, KayitBicimleri bicimler);
// The print preview of a report, modal over `parent`.
void raporuOnizle(QWidget *parent, const RaporTablosuPtr &tablo);

// Reads a report and exports the shown one, one job at a time on a thread of its own, and
// shows what was read in the window's grid; it answers the preview and export buttons.
// While a job runs the window's buttons are disabled and the window shows a busy cursor,
// or, with ilerlemeGoster(), a progress dialog after half a second whose "Cancel" stops
// the job. It keeps the rows of the shown report so that a change of grouping or shown
// fields can lay it out again without reading it again.
class RaporIsi : public QObject
{
    Q_OBJECT
public:
    // Asks for the spreadsheet's file name (empty: cancelled).
    using DosyaSecici = std::function<QString()>;
    // Shows the print preview of a report.
    using Onizleyici = std::function<void(const RaporTablosuPtr &)>;
    // The layout of the rows by the window's choices at the time it is called.
    using Duzenleyici = std::function<RaporDuzeni()>;

    // `sunucu` is where a running statement is stopped on cancel.
    RaporIsi(QWidget *pencere, Database &sunucu, Prompter &prompter, QTreeView *izgara,
             QLabel *seviye, const RaporDugmeleri &dugmeler);
    ~RaporIsi() override;

    void ilerlemeGoster() { m_ilerlemeGoster = true; }
    void setDosyaSecici(DosyaSecici secici) { m_dosyaSecici = std::move(secici); }
    void setOnizleyici(Onizleyici onizleyici) { m_onizleyici = std::move(onizleyici); }

    RaporModeli *model() const { return m_model; }
    bool calisiyor() const;

    // Starts reading; the table is built on the reading's thread too, since grouping many
    // rows takes a while.
    void oku(const BaglantiAyarlari &ayarlar, const RaporSorgusu &sorgu,
             const OrgutBasliklari &basliklar, const QString &seviye, Duzenleyici duzenleyici);
    void onizle();
    void disaAktar();
    // Asks a running job to stop, on the server too.
    void durdur();
    // Lays the shown report out again (nothing while none is shown or a job runs).
    void yenidenDuzenle();
    void tabloyuGoster(RaporTablosuPtr tablo);
    // Forgets the shown report.
    void temizle();

Q_SIGNALS:
    // A report was read and is shown (or failed: the grid stays empty).
    void raporHazir();
    // An export ended: written, or not (cancelled or failed).
    void disaAktarildi(bool yazildi);

private:
    void basladi(const QString &metin);
    void bitti();

    QWidget *m_pencere;
    Database &m_sunucu;
    Prompter &m_prompter;
    QTreeView *m_izgara;
    QLabel *m_seviye;
    RaporDugmeleri m_dugmeler;
    RaporModeli *m_model;
    DosyaSecici m_dosyaSecici;
    Onizleyici m_onizleyici;
    bool m_ilerlemeGoster = false;

    ArkaPlanIsi *m_is;
    QProgressDialog *m_ilerleme = nullptr;
    QTimer *m_ilerlemeSaati;
    struct Okuma
    {
        RaporSonucu sonuc;
        RaporTablosuPtr tablo;
        OrgutBasliklari basliklar;
        Duzenleyici duzenleyici;
    };
    struct Aktarim
    {
        bool yazildi = false;
        QString hata;
    };
    std::shared_ptr<Okuma> m_okuma;
    std::shared_ptr<Okuma> m_gosterilen;
    std::shared_ptr<Aktarim> m_aktarim;
};
