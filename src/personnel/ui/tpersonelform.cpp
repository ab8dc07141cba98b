/*
 * Edits one person at a time beside a searchable list of the persons the login may see. The list
 * comes from PersonelListesi behind PersonelFiltresi. Choosing a row loads that person into
 * m_kisi, a Dataset holding at most one row, and into the detail models m_gecisler and m_izinler,
 * and fills the form fields. m_durum tracks Gezinme, Duzenleme and Ekleme, and each move away from
 * the person (another row, Insert, Refresh, Equalize, Close) first goes through
 * bekleyenleriKaydet, which posts both detail grids and then the person; a refusal keeps the
 * operator where they are. After a post or delete the list is read again and the saved or the next
 * person is selected.
 */
#include "tpersonelform.h"

#include "dataset.h"
#include "degerkutusu.h"
#include "kolonmodeli.h"
#include "personeldenetimi.h"
#include "personelgridi.h"
#include "personellistesi.h"
#include "prompter.h"
#include "simgeler.h"
#include "tbolumform.h"
#include "tdatalar.h"
#include "verigezgini.h"
#include "veriislemleri.h"
#include "veriizgarasi.h"

#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indent put before the captions of the organisation levels and the title.
const QString kBosluk = QStringLiteral("    ");

Dataset *detay(const char *tablo, const char *sira, const QSqlDatabase &db, QObject *parent)
{
    // Each detail model uses the main connection's handle and is owned by parent.
    auto *d = new Dataset(QString::fromLatin1(tablo), QString::fromLatin1(sira), db, parent);
    d->setTable(QString::fromLatin1(tablo));
    // Nothing is read until a person is shown.
    d->setFilter(QStringLiteral("0"));
    return d;
}

void alanaYaz(Dataset &veri, const char *alan, const QVariant &deger)
{
    // Writes into row 0 only: m_kisi holds at most the person shown or being added.
    veri.setData(veri.index(0, veri.col(QString::fromLatin1(alan))), deger);
}

// A value a new detail row starts with; the model leaves out of the insert whatever was
// not marked as set.
void ilkDeger(QSqlRecord &kayit, const char *alan, const QVariant &deger)
{
    kayit.setValue(QString::fromLatin1(alan), deger);
    kayit.setGenerated(QString::fromLatin1(alan), true);
}

// Room for a whole date, time or device name, whatever the first rows hold.
void genislikler(VeriIzgarasi &izgara, std::initializer_list<std::pair<const char *, int>> kolonlar)
{
    for (const auto &[alan, genislik] : kolonlar)
        izgara.setColumnWidth(izgara.kolonModeli()->kolon(QString::fromLatin1(alan)), genislik);
}

QVariant bosTarih()
{
    // A null QVariant of type QDate: an empty value for a date column.
    return QVariant(QMetaType::fromType<QDate>());
}

} // namespace

Tpersonelform::Tpersonelform(Tdatalar &datalar, const Oturum &oturum, Prompter &prompter,
                             QWidget *parent)
    : QDialog(parent), m_datalar(datalar), m_oturum(oturum), m_prompter(prompter),
      m_sayfalar(datalar.baglanti)
{
    setObjectName(QStringLiteral("personelform"));
    setWindowTitle(QStringLiteral("Personnel Cards"));

    const QSqlDatabase db = datalar.baglanti.handle();
    // m_kisi is ordered by kartno but never holds more than one row, since kisiyiGoster and kaydet
    // filter it to one id or to none.
    m_kisi = detay("personel_kartlari", "kartno", db, this);
    // The person's passages and special permissions go with the person.
    datalar.kurallar.izle(m_kisi);
    // kaydet clears m_eklenenId before a post and reads it afterwards, so it holds the id of the
    // row this insert added.
    connect(m_kisi, &Dataset::rowInserted, this,
            [this](const QSqlRecord &r) { m_eklenenId = r.value(QStringLiteral("id")).toLongLong(); });

    m_gecisler = detay("personel_giriscikis", "tarih, saat, id", db, this);
    // A new passage row starts with the shown person, today, the current time with seconds dropped
    // (14:37:52 becomes "14:37:00"), the four flags at 1, and the first device when any are known.
    connect(m_gecisler, &QSqlTableModel::primeInsert, this, [this](int, QSqlRecord &r) {
        ilkDeger(r, "personel_id", m_id);
        ilkDeger(r, "tarih", QDate::currentDate());
        ilkDeger(r, "saat", QTime::currentTime().toString(QStringLiteral("HH:mm:00")));
        ilkDeger(r, "giris_izin", 1);
        ilkDeger(r, "giris_cikis", 1);
        ilkDeger(r, "mesaj", 1);
        ilkDeger(r, "ellegiris", 1); // entered by hand
        if (!m_cihazlar.isEmpty())
            ilkDeger(r, "cihaz", m_cihazlar.first().second);
    });
    // A row added here is shown with the pages read so far (once the post is over: the
    // model must not be re-read while it posts).
    connect(m_gecisler, &Dataset::rowInserted, this, [this](const QSqlRecord &r) {
        // The new id is appended to the ids read so far; the passage grid's save compares their
        // count to find out whether a row was added.
        m_sayfalar.ekle(r.value(QStringLiteral("id")).toLongLong());
    });

    m_izinler = detay("ozel_izinler", "tarih, basla_saat, id", db, this);
    // A new special permission covers all of today, 00:00 to 23:59, with all three methods allowed
    // and adet 0.
    connect(m_izinler, &QSqlTableModel::primeInsert, this, [this](int, QSqlRecord &r) {
        ilkDeger(r, "personel_id", m_id);
        ilkDeger(r, "tarih", QDate::currentDate());
        ilkDeger(r, "basla_saat", QStringLiteral("00:00:00"));
        ilkDeger(r, "bitis_saat", QStringLiteral("23:59:00"));
        ilkDeger(r, "adet", 0);
        for (const char *yontem : {"parmakiziyetki", "kartyetki", "sifreyetki"})
            ilkDeger(r, yontem, 1);
        if (!m_cihazlar.isEmpty())
            ilkDeger(r, "cihaz", m_cihazlar.first().second);
    });

    m_personel = new PersonelListesi(this);
    m_filtre = new PersonelFiltresi(*m_personel, this);

    // A failed device read is reported and the window is built anyway; while m_cihazlar is empty,
    // new rows start without a cihaz.
    if (!cihazSecenekleri(datalar.baglanti, m_cihazlar))
        prompter.inform(QStringLiteral("Error"), datalar.baglanti.lastError().text(),
                        Prompter::Icon::Error);

    m_arama = aramaKutusu(this);
    m_liste = personelGridi(*m_filtre, this);

    auto *sol = new QVBoxLayout;
    sol->addWidget(new QLabel(QStringLiteral("Search Personnel"), this));
    sol->addWidget(m_arama);
    sol->addWidget(m_liste, 1);

    m_sekmeler = new QTabWidget(this);
    m_sekmeler->setObjectName(QStringLiteral("sekmeler"));
    m_sekmeler->addTab(bilgiSekmesi(), QStringLiteral("Personnel Information"));
    m_sekmeler->addTab(gecisSekmesi(), QStringLiteral("Access Times"));
    m_sekmeler->addTab(izinSekmesi(), QStringLiteral("Special Access Authorization"));

    auto *govde = new QHBoxLayout;
    govde->addLayout(sol, 0);
    govde->addWidget(m_sekmeler, 1);

    auto *kapat = new QPushButton(QStringLiteral("Close"), this);
    kapat->setObjectName(QStringLiteral("kapatbuton"));
    kapat->setAutoDefault(false);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(kapat);

    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->addWidget(gezgin());
    yerlesim->addLayout(govde, 1);
    yerlesim->addLayout(alt);
    m_liste->setMinimumWidth(360);

    connect(m_arama, &QLineEdit::textChanged, this, &Tpersonelform::aramaDegisti);
    // currentRowChanged fires for mouse and keyboard moves alike; secimDegisti ignores the ones
    // satiraGit makes.
    connect(m_liste->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Tpersonelform::secimDegisti);

    // The code boxes are filled before the list is loaded, so the first person's codes have
    // entries to be set to.
    secenekleriOku();
    // Id 0 selects the first row, if the list has any.
    listeyiYukle(0);
    resize(1120, 680);
}

Tpersonelform::~Tpersonelform() = default;

QWidget *Tpersonelform::gezgin()
{
    struct Tanim
    {
        Dugme dugme;
        const char *metin;
        const char *ad;
    };
    // Pairs each button with its caption and object name; the buttons are kept in m_dugmeler for
    // durumuGuncelle to enable.
    const Tanim tanimlar[] = {
        {Dugme::Ilk, "First", "ilk"},       {Dugme::Onceki, "Prior", "onceki"},
        {Dugme::Sonraki, "Next", "sonraki"}, {Dugme::Son, "Last", "son"},
        {Dugme::Ekle, "Insert", "ekle"},    {Dugme::Sil, "Delete", "sil"},
        {Dugme::Duzenle, "Edit", "duzenle"}, {Dugme::Kaydet, "Post", "kaydet"},
        {Dugme::Iptal, "Cancel", "iptal"},  {Dugme::Yenile, "Refresh", "yenile"},
    };
    // Navigation buttons take the style's media icons, the others the icons of Simgeler.
    auto simge = [this](Dugme d) -> QIcon {
        switch (d) {
        case Dugme::Ilk: return style()->standardIcon(QStyle::SP_MediaSkipBackward);
        case Dugme::Onceki: return style()->standardIcon(QStyle::SP_MediaSeekBackward);
        case Dugme::Sonraki: return style()->standardIcon(QStyle::SP_MediaSeekForward);
        case Dugme::Son: return style()->standardIcon(QStyle::SP_MediaSkipForward);
        case Dugme::Ekle: return Simgeler::gezinti(Simgeler::Gezinti::Ekle);
        case Dugme::Sil: return Simgeler::gezinti(Simgeler::Gezinti::Sil);
        case Dugme::Duzenle: return Simgeler::gezinti(Simgeler::Gezinti::Duzenle);
        case Dugme::Kaydet: return Simgeler::gezinti(Simgeler::Gezinti::Kaydet);
        case Dugme::Iptal: return Simgeler::gezinti(Simgeler::Gezinti::Iptal);
        case Dugme::Yenile: return Simgeler::gezinti(Simgeler::Gezinti::Yenile);
        }
        return {};
    };
    auto *cubuk = new QWidget(this);
    cubuk->setObjectName(QStringLiteral("gezgin"));
    auto *yerlesim = new QHBoxLayout(cubuk);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->setSpacing(2);
    for (const Tanim &t : tanimlar) {
        QToolButton *dugme =
            gezginDugmesi(t.ad, simge(t.dugme), QString::fromLatin1(t.metin), cubuk);
        yerlesim->addWidget(dugme);
        m_dugmeler.insert(t.dugme, dugme);
        // Every button goes through tikla, which updates all the buttons afterwards.
        connect(dugme, &QToolButton::clicked, this, [this, d = t.dugme] { tikla(d); });
    }
    yerlesim->addStretch();
    return cubuk;
}

void Tpersonelform::isimAlani(QLineEdit *alan)
{
    // Only textEdited, which setText does not emit, triggers this, so fields filled from the
    // database keep their case; the cursor is put back where it was after the text is replaced.
    connect(alan, &QLineEdit::textEdited, this, [alan](const QString &metin) {
        const QString buyuk = buyukHarfli(metin);
        if (buyuk == metin)
            return;
        const int imlec = alan->cursorPosition();
        alan->setText(buyuk);
        alan->setCursorPosition(imlec);
    });
}

QWidget *Tpersonelform::bilgiSekmesi()
{
    auto *sayfa = new QWidget(this);
    auto satir = [sayfa](const char *ad, int uzunluk) {
        auto *alan = new QLineEdit(sayfa);
        alan->setObjectName(QString::fromLatin1(ad));
        alan->setMaxLength(uzunluk);
        return alan;
    };
    m_kartno = satir("kartno", 20);
    m_adi = satir("adi", 30);
    m_soyadi = satir("soyadi", 30);
    m_unvani = satir("unvani", 40);
    for (QLineEdit *alan : {m_adi, m_soyadi, m_unvani})
        isimAlani(alan);
    m_giris = satir("giristarihi", 10);
    m_cikis = satir("cikistarihi", 10);
    for (QLineEdit *tarih : {m_giris, m_cikis}) {
        // The mask takes digits only, in dd.mm.yyyy form; an untouched field reads as ".." from
        // text(), with the blank places left out.
        tarih->setInputMask(QStringLiteral("00.00.0000;_"));
        tarih->setPlaceholderText(QStringLiteral("dd.mm.yyyy"));
        tarih->setMaximumWidth(120);
    }
    // Typing in any of these fields moves a shown person into editing through degisti.
    for (QLineEdit *alan : {m_kartno, m_adi, m_soyadi, m_unvani, m_giris, m_cikis})
        connect(alan, &QLineEdit::textEdited, this, &Tpersonelform::degisti);

    const Ayarlar &ayarlar = m_datalar.ayarlar;
    auto *form = new QGridLayout;
    int sira = 0;
    // Puts a caption, a field and an optional side widget on one grid row, then moves sira to the
    // next row.
    auto ekle = [&](QLabel *etiket, QWidget *alan, QWidget *yan = nullptr) {
        form->addWidget(etiket, sira, 0);
        form->addWidget(alan, sira, 1);
        if (yan)
            form->addWidget(yan, sira, 2);
        ++sira;
    };
    ekle(new QLabel(QStringLiteral("Card No"), sayfa), m_kartno);
    ekle(new QLabel(QStringLiteral("Name"), sayfa), m_adi);
    ekle(new QLabel(QStringLiteral("Surname"), sayfa), m_soyadi);
    for (KodTablosu tablo : {KodTablosu::Sirket, KodTablosu::Departman, KodTablosu::Bolum}) {
        auto *kutu = new DegerKutusu(sayfa);
        kutu->setObjectName(kodTablosuAdi(tablo));
        // activated is emitted only for a choice by the operator, so setting a value while a
        // person is loaded does not count as an edit.
        connect(kutu, &QComboBox::activated, this, &Tpersonelform::degisti);
        // Boxes, captions and buttons are keyed by the KodTablosu value as an int.
        m_kodKutulari.insert(int(tablo), kutu);
        auto *etiket = new QLabel(kBosluk + kodAdi(tablo, ayarlar), sayfa);
        m_kodEtiketleri.insert(int(tablo), etiket);
        // The code windows of the main window, shown by their picture only.
        auto *dugme = new QToolButton(sayfa);
        dugme->setObjectName(kodTablosuAdi(tablo) + QStringLiteral("_dugme"));
        dugme->setIcon(QIcon(QStringLiteral(":/access/kod.png")));
        dugme->setIconSize(QSize(20, 20));
        dugme->setToolTip(kodBasligi(tablo, ayarlar));
        connect(dugme, &QToolButton::clicked, this, [this, tablo] { kodPenceresi(tablo); });
        m_kodDugmeleri.insert(int(tablo), dugme);
        ekle(etiket, kutu, dugme);
    }
    m_unvanEtiketi = new QLabel(kBosluk + ayarlar.unvan, sayfa);
    ekle(m_unvanEtiketi, m_unvani);
    m_grup = new DegerKutusu(sayfa);
    m_grup->setObjectName(QStringLiteral("grup_kod"));
    connect(m_grup, &QComboBox::activated, this, &Tpersonelform::degisti);
    ekle(new QLabel(QStringLiteral("Group"), sayfa), m_grup);
    ekle(new QLabel(QStringLiteral("Date of Employ."), sayfa), m_giris);
    ekle(new QLabel(QStringLiteral("Date of Out Emp."), sayfa), m_cikis);
    form->setColumnStretch(1, 1);
    // The empty row after the last field takes the spare height, keeping the fields at the top.
    form->setRowStretch(sira, 1);

    m_resim = new QLabel(sayfa);
    m_resim->setObjectName(QStringLiteral("personelresmi"));
    m_resim->setFixedSize(120, 130);
    m_resim->setFrameShape(QFrame::Box);
    m_resim->setAlignment(Qt::AlignCenter);
    // The picture is stretched to the fixed 120x130 frame, whatever its own size.
    m_resim->setScaledContents(true);
    m_resimDugmesi = new QPushButton(QStringLiteral("Load Picture..."), sayfa);
    m_resimDugmesi->setObjectName(QStringLiteral("resimyukle"));
    m_resimDugmesi->setAutoDefault(false);
    connect(m_resimDugmesi, &QPushButton::clicked, this, &Tpersonelform::resimSec);
    auto *resimKutusu = new QVBoxLayout;
    resimKutusu->addWidget(m_resim, 0, Qt::AlignHCenter);
    resimKutusu->addWidget(new QLabel(QStringLiteral("120x130"), sayfa), 0, Qt::AlignHCenter);
    resimKutusu->addWidget(m_resimDugmesi);
    resimKutusu->addStretch();

    m_esitle = new QPushButton(QIcon(QStringLiteral(":/access/esitle.png")),
                               QStringLiteral("Equalize Personnel"), sayfa);
    m_esitle->setObjectName(QStringLiteral("esitle"));
    m_esitle->setAutoDefault(false);
    // Enabled by durumuGuncelle once setPersonelEsitle has supplied an operation.
    m_esitle->setEnabled(false);
    connect(m_esitle, &QPushButton::clicked, this, [this] {
        // The copy starts only when an operation is set, the login has the peresitle right and
        // pending edits of the person are posted; kaydet(m_id) keeps the same person shown.
        if (!m_esitlemeIslemi || !yetkili(m_oturum.peresitle, m_prompter) || !kaydet(m_id))
            return;
        // The transfer runs on from the event loop; this window may be gone when it ends.
        m_esitlemeIslemi([pencere = QPointer<Tpersonelform>(this)] {
            // The code boxes and the list are read again, keeping the person that was shown.
            if (pencere) {
                pencere->secenekleriOku();
                pencere->listeyiYukle(pencere->m_id);
            }
        });
    });

    auto *ust = new QHBoxLayout;
    ust->addLayout(form, 1);
    ust->addSpacing(16);
    ust->addLayout(resimKutusu);
    auto *yerlesim = new QVBoxLayout(sayfa);
    yerlesim->addLayout(ust, 1);
    auto *alt = new QHBoxLayout;
    alt->addWidget(m_esitle);
    alt->addStretch();
    yerlesim->addLayout(alt);
    return sayfa;
}

QWidget *Tpersonelform::gecisSekmesi()
{
    auto *sayfa = new QWidget(this);
    // Without mudahale_yetkisi the passage grid is read-only, and durumuGuncelle keeps its
    // navigator disabled.
    const bool degisir = Oturum::izinli(m_oturum.mudahale_yetkisi);
    m_gecisIzgarasi = new VeriIzgarasi(sayfa);
    m_gecisIzgarasi->setObjectName(QStringLiteral("gecisgrid"));
    m_gecisIzgarasi->kur(*m_gecisler, gecisKolonlari(m_cihazlar, degisir), nullptr, m_prompter);
    m_gecisIzgarasi->setKaydet([this] {
        // The count of ids read is taken before the post, so a row added during the post shows up
        // as a larger count.
        const qsizetype okunan = m_sayfalar.kimlikler().size();
        QString neden;
        if (!VeriIslemleri::kaydet(*m_gecisler, &neden)) {
            m_prompter.inform(QStringLiteral("Error"), neden, Prompter::Icon::Error);
            return false;
        }
        // When a row was added, the model is filtered again to include it and that row becomes
        // current, after the post is over.
        if (m_sayfalar.kimlikler().size() != okunan) {
            // The newest id is the last one that m_sayfalar.ekle appended.
            const qint64 yeni = m_sayfalar.kimlikler().last();
            m_gecisler->setFilter(m_sayfalar.filtre());
            m_gecisler->select();
            // Every loaded row is checked, and the one with the new id is made current.
            for (int satir = 0; satir < m_gecisler->rowCount(); ++satir) {
                if (m_gecisler->record(satir).value(QStringLiteral("id")).toLongLong() == yeni)
                    m_gecisIzgarasi->satiraGit(satir);
            }
        }
        return true;
    });
    genislikler(*m_gecisIzgarasi,
                {{"tarih", 100}, {"saat", 60}, {"giris_izin", 100}, {"cihaz", 170}});
    m_gecisGezgini = new VeriGezgini(*m_gecisIzgarasi, sayfa);
    if (!degisir)
        m_gecisIzgarasi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The next page is read when the operator scrolls to the end of the ones read.
    connect(m_gecisIzgarasi->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        // Reaching the bottom reads the next page only while dahaVar reports more; once it is
        // false, scrolling to the end reads nothing.
        if (v == m_gecisIzgarasi->verticalScrollBar()->maximum() && m_sayfalar.dahaVar())
            gecisSayfasiEkle();
    });
    auto *yerlesim = new QVBoxLayout(sayfa);
    yerlesim->addWidget(m_gecisGezgini);
    yerlesim->addWidget(m_gecisIzgarasi, 1);
    return sayfa;
}

QWidget *Tpersonelform::izinSekmesi()
{
    auto *sayfa = new QWidget(this);
    // ozel_izin_yetkisi plays the same part here as mudahale_yetkisi does for passages.
    const bool degisir = Oturum::izinli(m_oturum.ozel_izin_yetkisi);
    m_izinIzgarasi = new VeriIzgarasi(sayfa);
    m_izinIzgarasi->setObjectName(QStringLiteral("ozelizingrid"));
    m_izinIzgarasi->kur(*m_izinler, ozelIzinKolonlari(m_cihazlar, degisir), nullptr, m_prompter);
    genislikler(*m_izinIzgarasi, {{"tarih", 100}, {"basla_saat", 60}, {"bitis_saat", 60},
                                  {"cihaz", 170}, {"parmakiziyetki", 60}, {"kartyetki", 60},
                                  {"sifreyetki", 60}});
    m_izinGezgini = new VeriGezgini(*m_izinIzgarasi, sayfa);
    if (!degisir)
        m_izinIzgarasi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *yerlesim = new QVBoxLayout(sayfa);
    yerlesim->addWidget(m_izinGezgini);
    yerlesim->addWidget(m_izinIzgarasi, 1);
    return sayfa;
}

void Tpersonelform::secenekleriOku()
{
    Database &db = m_datalar.baglanti;
    bool ok = true;
    for (KodTablosu tablo : {KodTablosu::Sirket, KodTablosu::Departman, KodTablosu::Bolum}) {
        QList<Kod> kodlar;
        // kodlariOku stands left of && so every table is read even after an earlier one failed.
        ok = kodlariOku(db, tablo, kodlar) && ok;
        QList<QPair<QString, int>> secenekler;
        for (const Kod &kod : kodlar)
            secenekler.append({kod.aciklama, int(kod.id)});
        // The current value is saved before the entries are replaced and set again afterwards.
        DegerKutusu *kutu = m_kodKutulari.value(int(tablo));
        // What the operator chose stays chosen.
        const QVariant secili = kutu->deger();
        kutu->setSecenekler(secenekler);
        kutu->setDeger(secili);
    }
    QList<QPair<QString, int>> gruplar;
    ok = grupSecenekleri(db, gruplar) && ok;
    const QVariant grup = m_grup->deger();
    m_grup->setSecenekler(gruplar);
    m_grup->setDeger(grup);
    // One message covers all failures and shows the connection's last error.
    if (!ok)
        m_prompter.inform(QStringLiteral("Error"), db.lastError().text(), Prompter::Icon::Error);
}

void Tpersonelform::setPersonelEsitle(Esitleme esitle)
{
    // Setting or clearing the operation enables or disables Equalize through durumuGuncelle.
    m_esitlemeIslemi = std::move(esitle);
    durumuGuncelle();
}

void Tpersonelform::showEvent(QShowEvent *event)
{
    // Each show starts on the information tab.
    m_sekmeler->setCurrentIndex(Bilgiler);
    QDialog::showEvent(event);
}

bool Tpersonelform::listeyiYukle(qint64 secilecek)
{
    const bool ok = m_personel->yukle(m_datalar.baglanti, m_oturum.kapsam_filtresi);
    if (!ok) {
        m_prompter.inform(QStringLiteral("Error"), m_datalar.baglanti.lastError().text(),
                          Prompter::Icon::Error);
    }
    // With secilecek 42 hidden by a search, satir stays -1, the selection is cleared and
    // kisiyiGoster(42) still shows that person; with secilecek 0 and an empty list, nobody is
    // shown.
    int satir = secilecek ? m_filtre->siraBul(secilecek) : -1;
    if (satir < 0 && secilecek == 0 && m_filtre->rowCount() > 0)
        satir = 0;
    satiraGit(satir);
    // A person the list does not show (outside the search) is still the one shown.
    kisiyiGoster(satir >= 0 ? m_filtre->satir(satir).id : secilecek);
    return ok;
}

void Tpersonelform::satiraGit(int satir)
{
    // The flag makes secimDegisti ignore the currentRowChanged this move emits, so the person
    // shown does not change.
    m_secimDegisiyor = true;
    if (satir >= 0 && satir < m_filtre->rowCount()) {
        const QModelIndex hedef = m_filtre->index(satir, PersonelListesi::Kartno);
        m_liste->selectionModel()->setCurrentIndex(
            hedef, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_liste->scrollTo(hedef);
    } else {
        // Any row out of range, -1 included, clears the selection.
        m_liste->selectionModel()->clear();
    }
    m_secimDegisiyor = false;
}

void Tpersonelform::secimDegisti()
{
    if (m_secimDegisiyor)
        return;
    const QModelIndex gecerli = m_liste->currentIndex();
    // No current row stands for id 0, nobody.
    const qint64 yeni = gecerli.isValid() ? m_filtre->satir(gecerli.row()).id : 0;
    // Reselecting the person shown, with nothing pending, needs no work.
    if (yeni == m_id && m_durum == Durum::Gezinme)
        return;
    // Pending edits are posted first, with yeni passed as the person kaydet shows after a post.
    if (!bekleyenleriKaydet(yeni)) {
        // The refused post keeps the operator on the person being edited.
        satiraGit(m_filtre->siraBul(m_id));
        return;
    }
    // After a post, kaydet has already shown yeni through listeyiYukle; only a move with nothing
    // to post loads the person here.
    if (m_id != yeni)
        kisiyiGoster(yeni);
}

bool Tpersonelform::bekleyenleriKaydet(qint64 gosterilecek)
{
    return m_gecisIzgarasi->kaydet() && m_izinIzgarasi->kaydet() && kaydet(gosterilecek);
}

void Tpersonelform::aramaDegisti()
{
    m_filtre->setArama(m_arama->text());
    const int satir = m_filtre->siraBul(m_id);
    // The shown person stays when still listed, when an edit or insert is pending, or when nothing
    // matches; otherwise the first match is selected without the m_secimDegisiyor guard, so
    // secimDegisti posts and shows it.
    if (satir >= 0 || m_durum != Durum::Gezinme || m_filtre->rowCount() == 0) {
        satiraGit(satir);
        return;
    }
    // The person shown is no longer in the list: the first one found is.
    m_liste->selectionModel()->setCurrentIndex(
        m_filtre->index(0, PersonelListesi::Kartno),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void Tpersonelform::kisiyiGoster(qint64 id)
{
    m_id = id;
    // Loading a person drops any pending mode; callers post first when edits must be kept.
    m_durum = Durum::Gezinme;
    // Id 0 uses the filter "0", which loads no row.
    m_kisi->setFilter(id ? QStringLiteral("id=%1").arg(id) : QStringLiteral("0"));
    if (!m_kisi->select())
        m_prompter.inform(QStringLiteral("Error"), m_kisi->lastError().text(), Prompter::Icon::Error);
    // An id the table no longer has becomes 0, so the form shows nobody.
    if (m_kisi->rowCount() == 0)
        m_id = 0;
    alanlariDoldur();
    detaylariGoster();
    durumuGuncelle();
}

void Tpersonelform::alanlariDoldur()
{
    // m_dolduruluyor keeps degisti from counting these changes as edits.
    m_dolduruluyor = true;
    // With no row, an empty record gives every field an empty or null value.
    const QSqlRecord r = m_kisi->rowCount() > 0 ? m_kisi->record(0) : QSqlRecord();
    auto metin = [&r](const char *alan) { return r.value(QString::fromLatin1(alan)).toString(); };
    m_kartno->setText(metin("kartno"));
    // The card number as stored is passed to personelDenetle as eskiKartno when an edit is posted.
    m_kayitliKartno = m_kartno->text();
    m_adi->setText(metin("adi"));
    m_soyadi->setText(metin("soyadi"));
    m_unvani->setText(metin("unvani"));
    m_kodKutulari.value(int(KodTablosu::Sirket))->setDeger(r.value(QStringLiteral("sirket_kod")));
    m_kodKutulari.value(int(KodTablosu::Departman))
        ->setDeger(r.value(QStringLiteral("departman_kod")));
    m_kodKutulari.value(int(KodTablosu::Bolum))->setDeger(r.value(QStringLiteral("bolum_kod")));
    m_grup->setDeger(r.value(QStringLiteral("grup_kod")));
    m_giris->setText(TarihMetni::yaz(r.value(QStringLiteral("giristarihi")).toDate()));
    m_cikis->setText(TarihMetni::yaz(r.value(QStringLiteral("cikistarihi")).toDate()));
    // The picture bytes are kept apart from the model and written back by kaydet.
    m_resimVerisi = r.value(QStringLiteral("personelresmi")).toByteArray();
    resmiGoster();
    m_dolduruluyor = false;
}

void Tpersonelform::detaylariGoster()
{
    if (m_id) {
        // basla starts the passage paging at this person; its filter names the rows of the pages
        // read so far.
        if (!m_sayfalar.basla(m_id)) {
            m_prompter.inform(QStringLiteral("Error"), m_datalar.baglanti.lastError().text(),
                              Prompter::Icon::Error);
        }
        m_gecisler->setFilter(m_sayfalar.filtre());
        m_izinler->setFilter(QStringLiteral("personel_id=%1").arg(m_id));
    } else {
        // Without a person both detail models are filtered empty.
        m_gecisler->setFilter(QStringLiteral("0"));
        m_izinler->setFilter(QStringLiteral("0"));
    }
    for (Dataset *d : {m_gecisler, m_izinler}) {
        if (!d->select())
            m_prompter.inform(QStringLiteral("Error"), d->lastError().text(), Prompter::Icon::Error);
    }
}

void Tpersonelform::gecisSayfasiEkle()
{
    // Pending passage edits are posted first, as the select below reads the model again.
    if (!m_gecisIzgarasi->kaydet())
        return;
    QScrollBar *kaydirma = m_gecisIzgarasi->verticalScrollBar();
    // The scroll position is saved, because the select resets the view.
    const int yer = kaydirma->value();
    if (!m_sayfalar.sonrakiSayfa()) {
        m_prompter.inform(QStringLiteral("Error"), m_datalar.baglanti.lastError().text(),
                          Prompter::Icon::Error);
        return;
    }
    m_gecisler->setFilter(m_sayfalar.filtre());
    m_gecisler->select();
    // The rows are on the client already; the view goes on where it was.
    while (m_gecisler->canFetchMore())
        m_gecisler->fetchMore();
    kaydirma->setValue(yer);
}

void Tpersonelform::resmiGoster()
{
    QPixmap resim;
    // Bytes that do not decode as an image count as no picture.
    if (!m_resimVerisi.isEmpty() && resim.loadFromData(m_resimVerisi)) {
        m_resim->setPixmap(resim);
    } else {
        // The pixmap is cleared before the text is set, because a QLabel shows one or the other.
        m_resim->setPixmap(QPixmap());
        m_resim->setText(QStringLiteral("No Picture!"));
    }
}

void Tpersonelform::degisti()
{
    if (m_dolduruluyor)
        return;
    // Ekleme stays Ekleme; only a shown person moves to Duzenleme, and with nobody shown the mode
    // does not change.
    if (m_durum == Durum::Gezinme && m_id)
        m_durum = Durum::Duzenleme;
    durumuGuncelle();
}

void Tpersonelform::durumuGuncelle()
{
    const bool kisiVar = m_id != 0;
    const bool duzenleniyor = m_durum != Durum::Gezinme;
    const bool listeDolu = m_filtre->rowCount() > 0;
    for (Dugme d : {Dugme::Ilk, Dugme::Onceki, Dugme::Sonraki, Dugme::Son})
        m_dugmeler[d]->setEnabled(listeDolu);
    // During an insert, Delete works as Cancel (see sil).
    m_dugmeler[Dugme::Sil]->setEnabled(kisiVar || m_durum == Durum::Ekleme);
    m_dugmeler[Dugme::Duzenle]->setEnabled(kisiVar && !duzenleniyor);
    m_dugmeler[Dugme::Kaydet]->setEnabled(duzenleniyor);
    m_dugmeler[Dugme::Iptal]->setEnabled(duzenleniyor);
    // Fields take input only for a person shown or being added.
    const bool alanlar = kisiVar || m_durum == Durum::Ekleme;
    for (QWidget *w : std::initializer_list<QWidget *>{m_kartno, m_adi, m_soyadi, m_unvani, m_grup,
                                                      m_giris, m_cikis, m_resimDugmesi})
        w->setEnabled(alanlar);
    for (DegerKutusu *kutu : std::as_const(m_kodKutulari))
        kutu->setEnabled(alanlar);
    // A detail row belongs to a stored person.
    m_gecisGezgini->setEnabled(kisiVar && Oturum::izinli(m_oturum.mudahale_yetkisi));
    m_izinGezgini->setEnabled(kisiVar && Oturum::izinli(m_oturum.ozel_izin_yetkisi));
    m_esitle->setEnabled(static_cast<bool>(m_esitlemeIslemi));
}

void Tpersonelform::tikla(Dugme dugme)
{
    // git moves the current row, which reaches secimDegisti, so leaving an edited person posts it
    // or stays on it.
    auto git = [this](int satir) {
        if (satir < 0 || satir >= m_filtre->rowCount())
            return;
        m_liste->selectionModel()->setCurrentIndex(
            m_filtre->index(satir, PersonelListesi::Kartno),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_liste->scrollTo(m_liste->currentIndex());
    };
    // -1 when no row is current.
    const int satir = m_liste->currentIndex().isValid() ? m_liste->currentIndex().row() : -1;
    switch (dugme) {
    case Dugme::Ilk: git(0); break;
    // With no current row, Prior and Next both land on row 0: qMax(0, -2) is 0 and qMin(n - 1, 0)
    // is 0; with an empty list, git rejects the row.
    case Dugme::Onceki: git(qMax(0, satir - 1)); break;
    case Dugme::Sonraki: git(qMin(m_filtre->rowCount() - 1, satir + 1)); break;
    case Dugme::Son: git(m_filtre->rowCount() - 1); break;
    case Dugme::Ekle: ekle(); break;
    case Dugme::Sil: sil(); break;
    case Dugme::Duzenle:
        if (m_id) {
            // Edit only switches the mode and moves focus; the fields are already enabled for a
            // shown person.
            m_durum = Durum::Duzenleme;
            m_sekmeler->setCurrentIndex(Bilgiler);
            m_kartno->setFocus();
        }
        break;
    case Dugme::Kaydet: kaydet(); break;
    case Dugme::Iptal: iptal(); break;
    case Dugme::Yenile: yenile(); break;
    }
    // The buttons are updated after every action, whatever it did.
    durumuGuncelle();
}

bool Tpersonelform::kaydet(qint64 gosterilecek)
{
    // Nothing pending counts as success, without a reload.
    if (m_durum == Durum::Gezinme)
        return true;
    const bool yeni = m_durum == Durum::Ekleme;
    PersonelGirdisi girdi;
    girdi.id = yeni ? 0 : m_id;
    girdi.kartno = m_kartno->text();
    girdi.eskiKartno = yeni ? QString() : m_kayitliKartno;
    girdi.giristarihi = m_giris->text();
    girdi.cikistarihi = m_cikis->text();
    // Only the card number, the old card number and the two date texts go to the check, together
    // with the connection.
    const PersonelHatasi hata = personelDenetle(girdi, m_datalar.baglanti);
    if (hata.var()) {
        m_prompter.inform(PersonelMesaji::uyari, hata.mesaj, Prompter::Icon::Warning);
        m_sekmeler->setCurrentIndex(Bilgiler);
        // The field the error names gets the focus; any other error sends it to the card number.
        switch (hata.alan) {
        case PersonelHatasi::Alan::Giristarihi: m_giris->setFocus(); break;
        case PersonelHatasi::Alan::Cikistarihi: m_cikis->setFocus(); break;
        default: m_kartno->setFocus(); break;
        }
        return false;
    }

    // A new person becomes row 0 of an emptied m_kisi, which is the row alanaYaz writes.
    if (yeni) {
        m_kisi->setFilter(QStringLiteral("0"));
        m_kisi->select();
        m_kisi->insertRow(0);
    }
    auto kod = [](DegerKutusu *kutu) {
        // Nothing chosen leaves the column's default to a new row and empties an old one.
        return kutu->deger();
    };
    alanaYaz(*m_kisi, "kartno", m_kartno->text());
    alanaYaz(*m_kisi, "adi", m_adi->text());
    alanaYaz(*m_kisi, "soyadi", m_soyadi->text());
    alanaYaz(*m_kisi, "unvani", m_unvani->text());
    alanaYaz(*m_kisi, "sirket_kod", kod(m_kodKutulari.value(int(KodTablosu::Sirket))));
    alanaYaz(*m_kisi, "departman_kod", kod(m_kodKutulari.value(int(KodTablosu::Departman))));
    alanaYaz(*m_kisi, "bolum_kod", kod(m_kodKutulari.value(int(KodTablosu::Bolum))));
    alanaYaz(*m_kisi, "grup_kod", kod(m_grup));
    alanaYaz(*m_kisi, "giristarihi", TarihMetni::oku(m_giris->text()).tarih);
    // An exit date that TarihMetni does not read as Gecerli, a blank one included, is written as
    // an empty date.
    const TarihMetni cikis = TarihMetni::oku(m_cikis->text());
    alanaYaz(*m_kisi, "cikistarihi",
             cikis.durum == TarihMetni::Durum::Gecerli ? QVariant(cikis.tarih) : bosTarih());
    // No picture bytes are written as a null byte array.
    alanaYaz(*m_kisi, "personelresmi",
             m_resimVerisi.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>())
                                     : QVariant(m_resimVerisi));
    // Cleared so that, after the post, it holds only the id rowInserted reports for this insert.
    m_eklenenId = 0;
    QString neden;
    if (!VeriIslemleri::kaydet(*m_kisi, &neden)) {
        // A failed post drops the values written to the model; the fields keep what was typed and
        // the mode stays as it was.
        m_kisi->revertAll();
        m_prompter.inform(QStringLiteral("Error"), neden, Prompter::Icon::Error);
        return false;
    }
    // A new person is known by the id caught from rowInserted, an edited one by m_id.
    const qint64 kaydedilen = yeni ? m_eklenenId : m_id;
    m_durum = Durum::Gezinme;
    // The list is read again after every post, as other stations may have changed it.
    listeyiYukle(gosterilecek < 0 ? kaydedilen : gosterilecek);
    return true;
}

void Tpersonelform::iptal()
{
    // Cancelling an insert reloads the list and returns to the person shown before Insert.
    if (m_durum == Durum::Ekleme) {
        listeyiYukle(m_oncekiId);
        return;
    }
    if (m_durum == Durum::Duzenleme) {
        m_durum = Durum::Gezinme;
        // Cancelling an edit refills the fields from m_kisi, which the edit never wrote to.
        alanlariDoldur();
    }
    m_gecisIzgarasi->duzenlemeyiBirak();
    m_izinIzgarasi->duzenlemeyiBirak();
}

void Tpersonelform::ekle()
{
    m_sekmeler->setCurrentIndex(Bilgiler);
    m_kartno->setFocus();
    // A second Insert only moves focus; pending edits that are refused cancel the insert.
    if (m_durum == Durum::Ekleme || !bekleyenleriKaydet(m_id))
        return;
    // The person to return to on Cancel.
    m_oncekiId = m_id;
    // The selection is cleared under the m_secimDegisiyor guard, so secimDegisti does not react.
    satiraGit(-1);
    m_id = 0;
    m_kisi->setFilter(QStringLiteral("0"));
    m_kisi->select();
    alanlariDoldur();
    detaylariGoster();
    // The mode is set after the fields and detail models are emptied, so durumuGuncelle then
    // enables the fields for input.
    m_durum = Durum::Ekleme;
    durumuGuncelle();
    m_kartno->setFocus();
}

void Tpersonelform::sil()
{
    if (m_durum == Durum::Ekleme) {
        iptal();
        return;
    }
    // Nothing happens with nobody shown or when the question is declined.
    if (!m_id || !m_prompter.ask(PersonelMesaji::silmeBasligi, PersonelMesaji::silinsinMi,
                                 Prompter::Icon::Warning, false)) {
        return;
    }
    // The next person in the list is shown afterwards, or the one before at its end.
    const int satir = m_liste->currentIndex().isValid() ? m_liste->currentIndex().row() : -1;
    // In a list of three, deleting row 1 shows row 2's person and deleting row 2 shows row 1's;
    // deleting the only row leaves 0, which listeyiYukle turns into the first row, if any.
    qint64 sonraki = 0;
    if (satir >= 0 && satir + 1 < m_filtre->rowCount())
        sonraki = m_filtre->satir(satir + 1).id;
    else if (satir > 0)
        sonraki = m_filtre->satir(satir - 1).id;
    QString neden;
    // The person is deleted as row 0 of m_kisi.
    if (!VeriIslemleri::satiriSil(*m_kisi, 0, &neden)) {
        m_prompter.inform(QStringLiteral("Error"), neden, Prompter::Icon::Error);
        m_kisi->revertAll();
        return;
    }
    m_durum = Durum::Gezinme;
    listeyiYukle(sonraki);
}

void Tpersonelform::yenile()
{
    // Refresh posts pending edits first and then shows the same person.
    if (!bekleyenleriKaydet(m_id))
        return;
    secenekleriOku();
    listeyiYukle(m_id);
}

void Tpersonelform::kodPenceresi(KodTablosu tablo)
{
    // Each level has its own right; any table other than Sirket and Departman uses bolumtanim.
    const quint8 hak = tablo == KodTablosu::Sirket      ? m_oturum.sirkettanim
                       : tablo == KodTablosu::Departman ? m_oturum.departmantanim
                                                        : m_oturum.bolumtanim;
    if (!yetkili(hak, m_prompter))
        return;
    // The code window runs modally; afterwards the boxes are refilled, keeping the current
    // choices, so added or renamed codes appear.
    Tbolumform kodlar(m_datalar, tablo, m_prompter, this);
    kodlar.exec();
    secenekleriOku();
}

void Tpersonelform::resimSec()
{
    // Only .jpg files are offered; resimDenetle judges the bytes read.
    const QString dosya = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open"), QString(), QStringLiteral("Jpeg Resim Dosyaları (*.jpg)"));
    if (!dosya.isEmpty())
        resimYukle(dosya);
}

bool Tpersonelform::resimYukle(const QString &dosya)
{
    // A picture needs a shown person or an insert in progress.
    if (!m_id && m_durum != Durum::Ekleme)
        return false;
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly)) {
        m_prompter.inform(QStringLiteral("Warning"), f.errorString(), Prompter::Icon::Warning);
        return false;
    }
    const QByteArray veri = f.readAll();
    const QString hata = resimDenetle(veri, dosya);
    if (!hata.isEmpty()) {
        m_prompter.inform(QStringLiteral("Warning"), hata, Prompter::Icon::Warning);
        return false;
    }
    m_resimVerisi = veri;
    resmiGoster();
    // A loaded picture counts as an edit and is written by the next post.
    degisti();
    return true;
}

void Tpersonelform::done(int sonuc)
{
    // Any close posts pending edits first; a refusal keeps the window open.
    if (!bekleyenleriKaydet(m_id))
        return;
    QDialog::done(sonuc);
}
