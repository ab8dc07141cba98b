#pragma once

#include "ziyaretislemleri.h"
#include "ziyaretmasasi.h"

#include <QDialog>

class Database;
class Prompter;
class QAction;
class QButtonGroup;
class QDateEdit;
class QTableView;
class QToolBar;
class Tkartform;
class Tziyaretform;
class ZiyaretListesi;

// "Visitor Control": the visits narrowed by state and start dates, and the way to every
// other visitor window. Made once; its filter stays between openings.
class Tziyaretanaform : public QDialog
{
    Q_OBJECT
public:
    Tziyaretanaform(Database &db, Prompter &prompter, const QString &kapsamFiltresi,
                    QWidget *parent = nullptr);

    // `filtrele` with the date range applied or not.
    void filtrele(bool tarihUygula);
    // A state button pressed; a range choice made (on `bugun`, normally today).
    void durumSec(ZiyaretMasasi::Durum durum);
    void aralikSec(ZiyaretMasasi::Aralik aralik, const QDate &bugun = QDate::currentDate());
    // "Filter": the boxes' range, whatever the range choice.
    void filtreDugmesi();

    // "Visitor Entry", "Edit", "Visitor Exit" and the navigator's Delete and Refresh.
    void ziyaretciGirisi();
    void duzenle();
    void ziyaretciCikisi();
    void sil();
    void yenile();

    // The focused visit's id; 0 when the list is empty.
    int odaktakiZiyaret() const;

    ZiyaretListesi *liste() const { return m_liste; }
    QTableView *izgara() const { return m_izgara; }
    Tziyaretform *ziyaretPenceresi() const { return m_ziyaretform; }
    Tkartform *kartPenceresi() const { return m_kartform; }
    QAction *eylem(const QString &ad) const;
    QDateEdit *baslangicKutusu() const { return m_tarihinden; }
    QDateEdit *bitisKutusu() const { return m_tarihine; }

Q_SIGNALS:
    // "Inputs Outputs" for the focused visit (0: none) and "Reports": their windows are
    // opened by whoever connects here.
    void girisCikislarIstendi(int ziyaretId);
    void raporlarIstendi();

private:
    ZiyaretIslemleri m_islem;
    Prompter &m_prompter;
    ZiyaretListesi *m_liste;
    QTableView *m_izgara;
    QToolBar *m_araclar;
    QButtonGroup *m_durumlar;
    QButtonGroup *m_araliklar;
    QDateEdit *m_tarihinden;
    QDateEdit *m_tarihine;
    Tziyaretform *m_ziyaretform;
    Tkartform *m_kartform;
    ZiyaretMasasi::Durum m_durum = ZiyaretMasasi::Durum::Hepsi; // `desk_state_filter`
    bool m_tumZamanlar = false;                                 // `desk_all_times`
};
