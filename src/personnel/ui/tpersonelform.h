#pragma once

#include "kisigecisleri.h"
#include "kodtablolari.h"
#include "oturum.h"

#include <QByteArray>
#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class Dataset;
class DegerKutusu;
class PersonelFiltresi;
class PersonelListesi;
class Prompter;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class Tdatalar;
class VeriGezgini;
class VeriIzgarasi;

// "Personnel Cards": the persons the login may see, searched by card number, name or
// surname; one person's card, organisation codes, access group, dates and photo; the
// person's passages ("Access Times") and special permissions ("Special Access
// Authorization"), each editable only with its right.
class Tpersonelform : public QDialog
{
    Q_OBJECT
public:
    enum class Dugme { Ilk, Onceki, Sonraki, Son, Ekle, Sil, Duzenle, Kaydet, Iptal, Yenile };
    enum class Durum { Gezinme, Duzenleme, Ekleme };
    enum Sekme { Bilgiler, GirisCikis, OzelIzinler };

    Tpersonelform(Tdatalar &datalar, const Oturum &oturum, Prompter &prompter,
                  QWidget *parent = nullptr);
    ~Tpersonelform() override;

    // "Equalize Personnel" starts `esitle` (the transfer from the PDKS database), which
    // calls the function it is handed once the transfer has ended: the list is shown
    // again then. Without one the button stays disabled.
    using Esitleme = std::function<void(std::function<void()> bitince)>;
    void setPersonelEsitle(Esitleme esitle);

    QToolButton *dugme(Dugme dugme) const { return m_dugmeler.value(dugme); }
    void tikla(Dugme dugme);
    Durum durum() const { return m_durum; }
    // Id of the person shown; 0 when none (or a new one not posted yet).
    qint64 gecerliId() const { return m_id; }

    // Takes a JPEG file as the person's photo, to be stored with the next post.
    bool resimYukle(const QString &dosya);

    QLineEdit *arama() const { return m_arama; }
    QTableView *liste() const { return m_liste; }
    PersonelFiltresi *filtre() const { return m_filtre; }
    QTabWidget *sekmeler() const { return m_sekmeler; }
    QLineEdit *kartno() const { return m_kartno; }
    QLineEdit *adi() const { return m_adi; }
    QLineEdit *soyadi() const { return m_soyadi; }
    QLineEdit *unvani() const { return m_unvani; }
    DegerKutusu *kodKutusu(KodTablosu tablo) const { return m_kodKutulari.value(int(tablo)); }
    DegerKutusu *grup() const { return m_grup; }
    QLineEdit *giristarihi() const { return m_giris; }
    QLineEdit *cikistarihi() const { return m_cikis; }
    QLabel *resim() const { return m_resim; }
    QToolButton *kodDugmesi(KodTablosu tablo) const { return m_kodDugmeleri.value(int(tablo)); }
    QPushButton *esitleDugmesi() const { return m_esitle; }
    VeriIzgarasi *gecisIzgarasi() const { return m_gecisIzgarasi; }
    VeriGezgini *gecisGezgini() const { return m_gecisGezgini; }
    VeriIzgarasi *izinIzgarasi() const { return m_izinIzgarasi; }
    VeriGezgini *izinGezgini() const { return m_izinGezgini; }

    // Closing posts what was typed; a refused post keeps the window open.
    void done(int sonuc) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *bilgiSekmesi();
    QWidget *gecisSekmesi();
    QWidget *izinSekmesi();
    QWidget *gezgin();
    void isimAlani(QLineEdit *alan);
    void secenekleriOku();

    bool listeyiYukle(qint64 secilecek);
    void satiraGit(int satir);
    void secimDegisti();
    void kisiyiGoster(qint64 id);
    void alanlariDoldur();
    void detaylariGoster();
    void resmiGoster();
    void degisti();
    void aramaDegisti();
    void durumuGuncelle();

    // Posts the person being edited, then shows the list again with `gosterilecek` (the
    // posted person when -1). False when the post was refused.
    bool kaydet(qint64 gosterilecek = -1);
    // Posts the detail grids and the person before the window moves to another person.
    bool bekleyenleriKaydet(qint64 gosterilecek);
    void iptal();
    void ekle();
    void sil();
    void yenile();
    void kodPenceresi(KodTablosu tablo);
    void resimSec();
    void gecisSayfasiEkle();

    Tdatalar &m_datalar;
    const Oturum &m_oturum;
    Prompter &m_prompter;
    PersonelListesi *m_personel;
    PersonelFiltresi *m_filtre;
    Dataset *m_kisi;
    Dataset *m_gecisler;
    Dataset *m_izinler;
    GecisSayfalari m_sayfalar;
    QList<QPair<QString, int>> m_cihazlar;

    QHash<Dugme, QToolButton *> m_dugmeler;
    QLineEdit *m_arama = nullptr;
    QTableView *m_liste = nullptr;
    QTabWidget *m_sekmeler = nullptr;
    QLineEdit *m_kartno = nullptr;
    QLineEdit *m_adi = nullptr;
    QLineEdit *m_soyadi = nullptr;
    QLineEdit *m_unvani = nullptr;
    QHash<int, DegerKutusu *> m_kodKutulari;
    QHash<int, QLabel *> m_kodEtiketleri;
    QLabel *m_unvanEtiketi = nullptr;
    DegerKutusu *m_grup = nullptr;
    QLineEdit *m_giris = nullptr;
    QLineEdit *m_cikis = nullptr;
    QLabel *m_resim = nullptr;
    QPushButton *m_resimDugmesi = nullptr;
    QHash<int, QToolButton *> m_kodDugmeleri;
    QPushButton *m_esitle = nullptr;
    Esitleme m_esitlemeIslemi;
    VeriIzgarasi *m_gecisIzgarasi = nullptr;
    VeriGezgini *m_gecisGezgini = nullptr;
    VeriIzgarasi *m_izinIzgarasi = nullptr;
    VeriGezgini *m_izinGezgini = nullptr;

    Durum m_durum = Durum::Gezinme;
    qint64 m_id = 0;
    qint64 m_oncekiId = 0; // the person shown before Insert, back on Cancel
    QString m_kayitliKartno;
    QByteArray m_resimVerisi;
    qint64 m_eklenenId = 0;
    bool m_dolduruluyor = false;
    bool m_secimDegisiyor = false;
};
