#pragma once

#include "pencereler.h"
#include "raporturleri.h"

#include <QMainWindow>
#include <memory>

class AccessIni;
class HareketGrid;
class HareketModeli;
class Istasyon;
class Prompter;
class QAction;
class QCheckBox;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class QToolBar;
class QTreeWidget;

// The station's home window: the login on its first showing, the navigation (pane,
// menus, large buttons) gated by the rights of the login record, the live movement
// monitor, the notification-area icon with close-to-tray, and the exit.
class Tanaform : public QMainWindow
{
    Q_OBJECT
public:
    Tanaform(AccessIni &ini, Prompter &prompter, QWidget *parent = nullptr);
    ~Tanaform() override;

    // The first showing: connects, runs the login and shows the window. Runs once; false
    // when the program has to end (no connection, login cancelled or refused).
    bool ac();
    // "Show" of the notification icon: back from the tray, in front.
    void goster();

    Istasyon &istasyon() { return *m_istasyon; }
    HareketModeli *hareketler() const { return m_hareketler; }
    HareketGrid *hareketgrid() const { return m_hareketgrid; }
    // Replaces the screens the operations open (tests record them).
    void setPencereler(std::unique_ptr<Pencereler> pencereler);

    // The report last chosen; the reports window reads it.
    int raporno() const { return m_raporno; }
    QTimer *HareketTimer() const { return m_hareketTimer; }
    QCheckBox *tazelebox() const { return m_tazelebox; }
    QSystemTrayIcon *trayikon() const { return m_trayikon; }
    QMenu *RaporPopupMenu() const { return m_raporPopupMenu; }
    QTreeWidget *navigasyon() const { return m_navigasyon; }
    QToolBar *butonlar() const { return m_butonlar; }
    // The entries of "Defination Process": company, department, part.
    QAction *kodEylemi(Pencereler::Kod kod) const;
    // The action behind a caption of the pane, the menus or the buttons.
    QAction *eylem(const QString &objectName) const;

    // The operations; those that name a right test it first.
    void personelKartlari();
    void kapiAyarlari();
    void grupGecisYetkileri();
    void pdksAyarlari();
    void personelEsitle();
    void kullanicilar();
    void kodTanimlari(Pencereler::Kod kod);
    void ziyaretciTakip();
    void raporal(int raporno);
    void veritabaniGuncelle();
    void hakkinda();
    void tabloyuTemizle();
    void programkapa();

    // The captions of the report entries 0 to 12.
    static QString raporBasligi(int raporno);
    static constexpr int kRaporSayisi = kRaporTuruSayisi;

Q_SIGNALS:
    // The program's run is over with this exit code.
    void sonlandi(int exitCode);

protected:
    void closeEvent(QCloseEvent *event) override;
    // The menu bar and the button row are fixed: no menu to hide or move them.
    QMenu *createPopupMenu() override { return nullptr; }

private:
    bool girisSirasi();
    void girisSonu();
    bool yetkili(quint8 flag);
    void navigasyonuKapat();
    void tazele();
    void hataGoster(const QString &message);
    void bitir(int exitCode);

    void menuleriKur();
    void butonlariKur();
    void navigasyonuKur();
    void merkeziKur();
    void tepsiyiKur();
    QAction *yeniEylem(const QString &name, const QString &text, const char *icon,
                       void (Tanaform::*operation)());

    AccessIni &m_ini;
    Prompter &m_prompter;
    std::unique_ptr<Istasyon> m_istasyon;
    std::unique_ptr<Pencereler> m_pencereler;
    HareketModeli *m_hareketler = nullptr;
    HareketGrid *m_hareketgrid = nullptr;
    QTimer *m_hareketTimer = nullptr;
    QCheckBox *m_tazelebox = nullptr;
    QSystemTrayIcon *m_trayikon = nullptr;
    QMenu *m_raporPopupMenu = nullptr;
    QTreeWidget *m_navigasyon = nullptr;
    QToolBar *m_butonlar = nullptr;
    QList<QAction *> m_kodEylemleri;
    QList<QMenu *> m_ustMenuler;
    int m_raporno = 0;
    bool m_girisYapildi = false;
    bool m_kutuAcik = false;
    bool m_tikte = false;
    bool m_tikHatasi = false;
};
