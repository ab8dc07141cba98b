#pragma once

#include "kullanicikayitlari.h"

#include <QDialog>
#include <QHash>
#include <array>

class Dataset;
class Prompter;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSqlRecord;
class Tdatalar;
class VeriGezgini;
class VeriIzgarasi;

// "Users": the program users with their passwords, full or limited authority, each
// right, the personnel scope (four check lists of codes) and the device control role.
// Changes count from each user's next login.
class Tkullaniciform : public QDialog
{
    Q_OBJECT
public:
    Tkullaniciform(Tdatalar &datalar, Prompter &prompter, QWidget *parent = nullptr);

    Dataset *users() const { return m_users; }
    VeriIzgarasi *izgara() const { return m_izgara; }
    VeriGezgini *gezgin() const { return m_gezgin; }
    QLineEdit *kullaniciEdit() const { return m_kullanici; }
    QLineEdit *sifreEdit() const { return m_sifre; }
    QComboBox *yetkiBox() const { return m_yetki; }
    QGroupBox *ayrintibox() const { return m_ayrinti; }
    // The check box of a right or of an "All ..." box, by its `users` column.
    QCheckBox *kutu(const QString &alan) const { return m_kutular.value(alan); }
    // The check list of scope kind 0 companies, 1 departments, 2 parts, 3 groups.
    QListWidget *kapsamListesi(int tur) const { return m_listeler[tur]; }
    QRadioButton *programYetkisi(int deger) const { return m_programYetkisi[deger == 1]; }
    QPushButton *kapatDugmesi() const { return m_kapat; }

    // Enables the rights panel for a limited user and disables it for full authority.
    void ayrintibox_goster();
    // Closing drops what was not posted.
    void done(int sonuc) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *kurHaklar();
    void listeleriDoldur();
    void satiriGoster();
    void isaretleriYukle(int tur);
    void listeDegisti(int tur);
    void tumKutusuDegisti(int tur);
    void alaniYaz(const QString &alan, const QVariant &deger);
    void yeniSatir(int satir, QSqlRecord &kayit);
    bool kaydet();
    void sil();
    void iptal();
    bool sonucuBildir(KullaniciKayitlari::Sonuc sonuc, const QString &hata);

    Tdatalar &m_datalar;
    Prompter &m_prompter;
    KullaniciTablosu m_tablo;
    Dataset *m_users;
    VeriIzgarasi *m_izgara;
    VeriGezgini *m_gezgin;
    QLineEdit *m_kullanici;
    QLineEdit *m_sifre;
    QComboBox *m_yetki;
    QGroupBox *m_ayrinti = nullptr;
    QHash<QString, QCheckBox *> m_kutular;
    std::array<QListWidget *, 4> m_listeler{};
    std::array<QCheckBox *, 4> m_tumKutulari{};
    std::array<QRadioButton *, 2> m_programYetkisi{}; // [0] value 0, [1] value 1
    QPushButton *m_kapat;
    bool m_yukleniyor = false;
};
