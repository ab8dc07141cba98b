#pragma once

#include "gundurumu.h"
#include "kolonlar.h"
#include "kopyamenusu.h"

#include <QDialog>
#include <QList>
#include <utility>

class Dataset;
class DegerKutusu;
class Prompter;
class QAction;
class QCheckBox;
class QGroupBox;
class QMenu;
class Tdatalar;
class VeriGezgini;
class VeriIzgarasi;

// "Group Access Authorities": the access groups, the authority of the focused group at
// each device (always, by which methods, which day plan on each weekday), and the day
// plans with their time windows. It makes its own datasets when it opens; posted
// changes count at the next read of a device.
class Tgecisyetkiform : public QDialog
{
    Q_OBJECT
public:
    // `gunlukPlanYetkisi`: the user's right "Daily Plans" (`gunluk_plan_yetkisi`).
    Tgecisyetkiform(Tdatalar &datalar, Prompter &prompter, bool gunlukPlanYetkisi,
                    QWidget *parent = nullptr);

    VeriIzgarasi *grupIzgarasi() const { return m_grupIzgarasi; }
    VeriGezgini *grupGezgini() const { return m_grupGezgini; }
    VeriIzgarasi *yetkiIzgarasi() const { return m_yetkiIzgarasi; }
    VeriGezgini *yetkiGezgini() const { return m_yetkiGezgini; }
    VeriIzgarasi *planIzgarasi() const { return m_planIzgarasi; }
    VeriGezgini *planGezgini() const { return m_planGezgini; }
    VeriIzgarasi *zamanIzgarasi() const { return m_zamanIzgarasi; }
    VeriGezgini *zamanGezgini() const { return m_zamanGezgini; }
    QCheckBox *herzamanizinBox() const { return m_herzamanizin_box; }
    // The check box of a flag column (`herzamanyetki`, `parmakiziyetki`, ...).
    QCheckBox *onayKutusu(const QString &alan) const;
    // The list of a weekday column (`pazartesi` ... `pazar`).
    DegerKutusu *gunListesi(const QString &alan) const;
    QGroupBox *gunlerKutusu() const { return m_gunlerKutusu; }
    QGroupBox *planKutusu() const { return m_planKutusu; }
    QMenu *menu() const { return m_menu; }

    // `gunbox_goster`: the weekday and day-plan controls for the value of "Allow Access
    // Everytime".
    void gunbox_goster(bool herzaman);
    // Copies onto the focused authority row the authority of its group at the device of
    // the "Copy from" entry.
    void menuclick(QAction *giris);

    // Closing posts what was typed; a refused post keeps the window open.
    void done(int sonuc) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Dataset *veriAc(const QString &tablo, const QString &sira);
    void izgaraKur(VeriIzgarasi *izgara, Dataset *veri, const QList<KolonTanimi> &kolonlar);
    void detayBagla(VeriIzgarasi *ana, VeriIzgarasi *detay, const QString &alan);
    void detayiSuz(VeriIzgarasi *ana, VeriIzgarasi *detay, const QString &alan);
    QVariant anaId(VeriIzgarasi *izgara) const;

    void kontrolleriDoldur();
    void yetkiDegeriYaz(const QString &alan, const QVariant &deger);
    void planListeleriniDoldur();
    void kopyaGirisleriniEkle();
    void kopyaMenusunuAc(const QPoint &yer);
    void grupSil();
    void planSil();
    void zamanEkle();
    bool zamanlariKaydet();
    void durumuUygula();
    void hata(const QString &metin);

    Tdatalar &m_datalar;
    Prompter &m_prompter;
    const bool m_gunlukPlanYetkisi;
    GunDurumu m_gunDurumu;
    KopyaMenusu m_kopyaMenusu;

    Dataset *m_gruplar = nullptr;
    Dataset *m_yetkiler = nullptr;
    Dataset *m_planlar = nullptr;
    Dataset *m_zamanlar = nullptr;

    VeriIzgarasi *m_grupIzgarasi = nullptr;
    VeriGezgini *m_grupGezgini = nullptr;
    VeriIzgarasi *m_yetkiIzgarasi = nullptr;
    VeriGezgini *m_yetkiGezgini = nullptr;
    VeriIzgarasi *m_planIzgarasi = nullptr;
    VeriGezgini *m_planGezgini = nullptr;
    VeriIzgarasi *m_zamanIzgarasi = nullptr;
    VeriGezgini *m_zamanGezgini = nullptr;

    QGroupBox *m_yetkiKutusu = nullptr;
    QCheckBox *m_herzamanizin_box = nullptr;
    QGroupBox *m_onayKutusu = nullptr;
    QGroupBox *m_gunlerKutusu = nullptr;
    QGroupBox *m_planKutusu = nullptr;
    QList<std::pair<QCheckBox *, QString>> m_onaylar; // check box, flag column
    QList<std::pair<DegerKutusu *, QString>> m_gunListeleri; // list, weekday column
    QMenu *m_menu = nullptr;
    bool m_geriDonuluyor = false;
};

// Makes the window, shows it modally centred on `anaform` and destroys it when it closes.
void grupGecisYetkileriniGoster(Tdatalar &datalar, Prompter &prompter, bool gunlukPlanYetkisi,
                                QWidget *anaform);
