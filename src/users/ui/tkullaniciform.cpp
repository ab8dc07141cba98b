/*
 * Shows the users table in a grid that takes no edits, and edits its current row through the
 * fields, rights check boxes, four scope check lists and role buttons beside it. Each operator
 * action writes straight into the dataset row through alaniYaz, and satiriGoster fills every
 * control back from the row whenever the current row changes. The shared flag
 * m_datalar.duzenlemede marks a row under edit, so the lists keep their ticks while it is set.
 * m_datalar.secim_tamponu holds each list's composed text, which kaydet checks against the column
 * lengths before KullaniciKayitlari posts anything. The lists are rebuilt from the database on
 * each show and emptied in done, and m_yukleniyor mutes their item signals while that happens.
 */
#include "tkullaniciform.h"

#include "kapsamlistesi.h"
#include "kolonlar.h"
#include "prompter.h"
#include "tdatalar.h"
#include "verigezgini.h"
#include "veriizgarasi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

const QString kYetki = QStringLiteral("yetki");
const QString kProgramYetkisi = QStringLiteral("programyetkisi");
// Item data role in which each list item keeps its short code. That code, not the shown text, is
// what the users list columns store.
constexpr int kKisaMetin = Qt::UserRole;

// A users column and the caption of its check box. The column name is also the box's object name
// and its key in m_kutular.
struct HakTanimi
{
    const char *alan;
    const char *baslik;
};

// The two columns of rights, left then right.
const HakTanimi kSolHaklar[] = {
    {"perkart", "Personnel Cards"},
    {"ozel_izin_yetkisi", "Can Allow Special Authority"},
    {"grupgecisyetki", "Group Access Authorities"},
    {"kapiayar", "Door / Device Settings"},
    {"kullanicilar", "Users"},
    {"pdksaktar", "PDKS Transfer Settings"},
    {"raporlar", "Reports"},
};
const HakTanimi kSagHaklar[] = {
    {"peresitle", "Equalize Personnel"},
    {"mudahale_yetkisi", "Can Change Manually Access Times"},
    {"gunluk_plan_yetkisi", "Daily Plans"},
    {"sirkettanim", "Company Definitions"},
    {"departmantanim", "Department Definitions"},
    {"bolumtanim", "Part Definitions"},
    {"ziyaretcitakip", "Visitor Control"},
};

// The grid shows only the user name and the role, both read-only. The role is shown by the option
// text for a stored 1 or 0.
QList<KolonTanimi> kullaniciKolonlari()
{
    KolonTanimi ad;
    ad.alan = QStringLiteral("kullanici");
    ad.baslik = QStringLiteral("User Name");
    ad.saltOkunur = true;
    KolonTanimi rol;
    rol.alan = kProgramYetkisi;
    rol.baslik = QStringLiteral("Device Control Authority");
    rol.tur = KolonTanimi::Tur::Liste;
    rol.saltOkunur = true;
    rol.secenekler = {
        {QStringLiteral("Program what user opens, can command devices and program"), 1},
        {QStringLiteral("User only command program."), 0},
    };
    return {ad, rol};
}

// Short codes of the ticked items, in list order. The result is empty when nothing is ticked.
QStringList isaretliler(const QListWidget *liste)
{
    QStringList kisalar;
    for (int i = 0; i < liste->count(); ++i) {
        if (liste->item(i)->checkState() == Qt::Checked)
            kisalar << liste->item(i)->data(kKisaMetin).toString();
    }
    return kisalar;
}

} // namespace

Tkullaniciform::Tkullaniciform(Tdatalar &datalar, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_datalar(datalar), m_prompter(prompter)
{
    setObjectName(QStringLiteral("kullaniciform"));
    setWindowTitle(QStringLiteral("Users"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // The defaults and lengths are read once. yeniSatir uses the defaults for new rows, and kaydet
    // uses the lengths through listeSigmiyor.
    m_tablo = KullaniciTablosu::oku(datalar.baglanti);
    m_users = new Dataset(QStringLiteral("users"), QStringLiteral("id"),
                          datalar.baglanti.handle(), this);
    m_users->setTable(QStringLiteral("users"));
    m_datalar.kurallar.izle(m_users);
    // primeInsert fires while the model builds a new row, before it is shown, so yeniSatir can
    // fill it with the table defaults.
    connect(m_users, &QSqlTableModel::primeInsert, this, &Tkullaniciform::yeniSatir);
    m_users->select();

    m_izgara = new VeriIzgarasi(this);
    m_izgara->setObjectName(QStringLiteral("kullanicigrid"));
    m_izgara->kur(*m_users, kullaniciKolonlari(), nullptr, prompter);
    // The grid itself is never edited. Every value reaches the row through the controls on the
    // right.
    m_izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_izgara->setKaydet([this] { return kaydet(); });
    m_gezgin = new VeriGezgini(*m_izgara, this);
    m_gezgin->setIslem(VeriGezgini::Dugme::Sil, [this] { sil(); });
    m_gezgin->setIslem(VeriGezgini::Dugme::Iptal, [this] { iptal(); });
    // Every field of the row is edited beside the grid.
    m_gezgin->setIslem(VeriGezgini::Dugme::Duzenle, [this] { m_kullanici->setFocus(); });

    m_kullanici = new QLineEdit(this);
    m_kullanici->setObjectName(QStringLiteral("kullaniciedit"));
    m_sifre = new QLineEdit(this);
    m_sifre->setObjectName(QStringLiteral("sifreedit"));
    m_yetki = new QComboBox(this);
    m_yetki->setObjectName(QStringLiteral("yetkibox"));
    m_yetki->addItem(QStringLiteral("Full Authority"), 1);
    m_yetki->addItem(QStringLiteral("Limited Authority"), 0);
    // textEdited fires only for typing, not for setText. Without this, satiriGoster's setText
    // would write the shown value back into the row.
    connect(m_kullanici, &QLineEdit::textEdited, this,
            [this](const QString &t) { alaniYaz(QStringLiteral("kullanici"), t); });
    connect(m_sifre, &QLineEdit::textEdited, this,
            [this](const QString &t) { alaniYaz(QStringLiteral("sifre"), t); });
    // activated fires only for an operator choice, so only that choice changes the row.
    // currentIndexChanged also fires when satiriGoster sets the index, so the panel's enabled
    // state follows both.
    connect(m_yetki, &QComboBox::activated, this,
            [this](int i) { alaniYaz(kYetki, m_yetki->itemData(i)); });
    connect(m_yetki, &QComboBox::currentIndexChanged, this, &Tkullaniciform::ayrintibox_goster);

    auto *alanlar = new QFormLayout;
    alanlar->addRow(QStringLiteral("   User Name"), m_kullanici);
    alanlar->addRow(QStringLiteral("   Password"), m_sifre);
    alanlar->addRow(QStringLiteral("   Program Authority"), m_yetki);

    auto *rol = new QGroupBox(QStringLiteral("Device Control Authority"), this);
    rol->setObjectName(QStringLiteral("programyetkisibox"));
    auto *rolYerlesim = new QVBoxLayout(rol);
    auto *rolGrubu = new QButtonGroup(rol);
    const QString rolMetinleri[] = {
        QStringLiteral("User only command program."),
        QStringLiteral("Program what User opens, can command devices and program."),
    };
    // The button for value 1 is made first. rolMetinleri is indexed by the value, so value 1 gets
    // the second text and value 0 the first. The button's group id equals its value, and
    // m_programYetkisi is indexed by that value.
    for (int deger : {1, 0}) {
        auto *dugme = new QRadioButton(rolMetinleri[deger], rol);
        dugme->setObjectName(QStringLiteral("programyetkisi%1").arg(deger));
        rolGrubu->addButton(dugme, deger);
        rolYerlesim->addWidget(dugme);
        m_programYetkisi[deger] = dugme;
        // clicked fires only on an operator click, so the setChecked calls in satiriGoster do not
        // write into the row.
        connect(dugme, &QRadioButton::clicked, this,
                [this, deger] { alaniYaz(kProgramYetkisi, deger); });
    }

    m_kapat = new QPushButton(QStringLiteral("Close"), this);
    m_kapat->setObjectName(QStringLiteral("kapatbuton"));
    m_kapat->setAutoDefault(false);
    connect(m_kapat, &QPushButton::clicked, this, &QDialog::accept);

    auto *sol = new QVBoxLayout;
    sol->addWidget(m_gezgin);
    sol->addWidget(m_izgara, 1);

    auto *sag = new QVBoxLayout;
    sag->addLayout(alanlar);
    sag->addWidget(kurHaklar(), 1);
    sag->addWidget(rol);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(m_kapat);
    sag->addLayout(dugmeler);

    auto *yerlesim = new QHBoxLayout(this);
    yerlesim->addLayout(sol, 3);
    yerlesim->addLayout(sag, 5);

    // Any change of the grid's current row refills every control from that row.
    connect(m_izgara->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &Tkullaniciform::satiriGoster);
    m_izgara->horizontalHeader()->setStretchLastSection(true);
    m_izgara->satiraGit(0);
    setFixedSize(1200, 720);
}

QWidget *Tkullaniciform::kurHaklar()
{
    m_ayrinti = new QGroupBox(QStringLiteral("Program usage authorities"), this);
    m_ayrinti->setObjectName(QStringLiteral("ayrintibox"));
    auto *izgara = new QGridLayout(m_ayrinti);
    // Registers the box in m_kutular under its column name, so satiriGoster loads it and
    // ayrintibox_goster enables it. A click writes 1 or 0 into that column.
    auto hakKutusu = [this](const HakTanimi &h) {
        auto *k = new QCheckBox(QString::fromUtf8(h.baslik), m_ayrinti);
        const QString alan = QLatin1String(h.alan);
        k->setObjectName(alan);
        m_kutular.insert(alan, k);
        connect(k, &QCheckBox::clicked, this,
                [this, alan](bool isaretli) { alaniYaz(alan, isaretli ? 1 : 0); });
        return k;
    };
    int satir = 0;
    // Seven rights on each side take rows 0 to 6. The left ones span grid columns 0 and 1, the
    // right ones columns 2 and 3.
    for (const HakTanimi &h : kSolHaklar)
        izgara->addWidget(hakKutusu(h), satir++, 0, 1, 2);
    satir = 0;
    for (const HakTanimi &h : kSagHaklar)
        izgara->addWidget(hakKutusu(h), satir++, 2, 1, 2);

    for (int tur = 0; tur < 4; ++tur) {
        const KapsamTuru &k = kapsamTurleri()[size_t(tur)];
        // The "All" box of a scope kind is handled like a right: it is loaded from and written to
        // its own column. Its toggled signal also greys or frees its list.
        QCheckBox *tum = hakKutusu({k.tumAlani, k.baslik});
        m_tumKutulari[tur] = tum;
        connect(tum, &QCheckBox::toggled, this, [this, tur] { tumKutusuDegisti(tur); });
        auto *liste = new QListWidget(m_ayrinti);
        liste->setObjectName(QLatin1String(k.listeAlani));
        liste->setMinimumHeight(110);
        m_listeler[tur] = liste;
        // itemChanged also fires for ticks set by code; m_yukleniyor filters those out.
        connect(liste, &QListWidget::itemChanged, this, [this, tur] {
            if (m_yukleniyor)
                return;
            // A tick by the operator starts the edit of the row.
            if (m_izgara->gecerliSatir() >= 0)
                m_datalar.duzenlemede = true;
            listeDegisti(tur);
        });
        // The scope pairs sit below the rights: kinds 0 and 1 in row 7, kinds 2 and 3 in row 8.
        // Each "All" box stands left of its list. For example, tur 3 gives r = 8 and c = 2, so its
        // list goes in column 3.
        const int r = 7 + tur / 2;
        const int c = (tur % 2) * 2;
        izgara->addWidget(tum, r, c, Qt::AlignTop);
        izgara->addWidget(liste, r, c + 1);
        izgara->setRowStretch(r, 1);
    }
    // The list columns 1 and 3 take the spare width.
    izgara->setColumnStretch(1, 1);
    izgara->setColumnStretch(3, 1);
    return m_ayrinti;
}

void Tkullaniciform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show from the window system, such as a restore, keeps the form as it was.
    if (event->spontaneous())
        return;
    // The lists are rebuilt on each show because done empties them. The edit flag is then cleared
    // so satiriGoster loads the ticks from the current row.
    listeleriDoldur();
    m_datalar.duzenlemede = false;
    satiriGoster();
}

void Tkullaniciform::listeleriDoldur()
{
    for (int tur = 0; tur < 4; ++tur) {
        QList<KapsamOgesi> ogeler;
        QString hata;
        // A failing kind is reported, and filling goes on with the other kinds.
        if (!kapsamOgeleri(m_datalar.baglanti, kapsamTurleri()[size_t(tur)], &ogeler, &hata))
            m_prompter.inform(QStringLiteral("Error"), hata, Prompter::Icon::Error);
        QListWidget *liste = m_listeler[tur];
        // Muted so that clearing and unticking the new items cannot reach listeDegisti and
        // overwrite the buffer or the row.
        m_yukleniyor = true;
        liste->clear();
        for (const KapsamOgesi &o : ogeler) {
            auto *oge = new QListWidgetItem(o.metin, liste);
            oge->setData(kKisaMetin, o.kisaMetin);
            oge->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            oge->setCheckState(Qt::Unchecked);
        }
        m_yukleniyor = false;
    }
}

void Tkullaniciform::satiriGoster()
{
    const int satir = m_izgara->gecerliSatir();
    // With no current row, the table's empty record is used: blank fields, limited authority, no
    // ticks and role 0.
    const QSqlRecord r = satir >= 0 ? m_users->record(satir) : m_users->record();
    m_kullanici->setText(r.value(QStringLiteral("kullanici")).toString());
    m_sifre->setText(r.value(QStringLiteral("sifre")).toString());
    // Any value but 1 is limited authority, as the login reads it.
    m_yetki->setCurrentIndex(r.value(kYetki).toInt() == 1 ? 0 : 1);
    for (auto it = m_kutular.cbegin(); it != m_kutular.cend(); ++it) {
        // Blocking keeps the "All" boxes' toggled signal from running tumKutusuDegisti in the
        // middle of loading. The loop below runs it once every box is set.
        const QSignalBlocker sessiz(it.value());
        it.value()->setChecked(r.value(it.key()).toInt() == 1);
    }
    for (int tur = 0; tur < 4; ++tur)
        tumKutusuDegisti(tur);
    const int rol = r.value(kProgramYetkisi).toInt();
    m_programYetkisi[1]->setChecked(rol == 1);
    // Any role other than 1, null included, selects the value-0 button.
    m_programYetkisi[0]->setChecked(rol != 1);
    // A row being edited keeps the lists as the operator left them.
    if (!m_datalar.duzenlemede) {
        for (int tur = 0; tur < 4; ++tur)
            isaretleriYukle(tur);
    }
    // Called directly because currentIndexChanged does not fire when the index stays the same. The
    // enabled state must still be applied after the boxes are loaded.
    ayrintibox_goster();
}

void Tkullaniciform::isaretleriYukle(int tur)
{
    const int satir = m_izgara->gecerliSatir();
    const QString liste =
        satir >= 0
            ? m_users->record(satir).value(QLatin1String(kapsamTurleri()[size_t(tur)].listeAlani))
                  .toString()
            : QString();
    // The row's list text is split into its short codes. Each item is ticked only if its code is
    // among them, and an empty text unticks all.
    const QSet<QString> parcalar = listeParcalari(liste);
    QListWidget *w = m_listeler[tur];
    m_yukleniyor = true;
    for (int i = 0; i < w->count(); ++i) {
        QListWidgetItem *oge = w->item(i);
        oge->setCheckState(parcalar.contains(oge->data(kKisaMetin).toString()) ? Qt::Checked
                                                                               : Qt::Unchecked);
    }
    m_yukleniyor = false;
    // This is called only while no row is being edited, so listeDegisti just refreshes the buffer
    // and writes nothing.
    listeDegisti(tur);
}

void Tkullaniciform::listeDegisti(int tur)
{
    // The list text is composed from the ticked codes. It is stored in the buffer even when
    // nothing is written, so kaydet always checks what the lists show.
    const QString metin = listeMetni(isaretliler(m_listeler[tur]));
    if (m_datalar.duzenlemede)
        alaniYaz(QLatin1String(kapsamTurleri()[size_t(tur)].listeAlani), metin);
    m_datalar.secim_tamponu[size_t(tur)] = metin;
}

void Tkullaniciform::tumKutusuDegisti(int tur)
{
    QCheckBox *tum = m_tumKutulari[tur];
    // A list can be used only while its "All" box is unticked and enabled. Under full authority
    // the boxes are disabled, so all four lists are disabled whatever their "All" box says.
    m_listeler[tur]->setEnabled(!tum->isChecked() && tum->isEnabled());
}

void Tkullaniciform::ayrintibox_goster()
{
    // Full authority is the combo item whose data is 1.
    const bool tam = m_yetki->currentData().toInt() == 1;
    m_ayrinti->setEnabled(!tam);
    for (QCheckBox *k : std::as_const(m_kutular))
        k->setEnabled(!tam);
    for (int tur = 0; tur < 4; ++tur)
        tumKutusuDegisti(tur);
}

void Tkullaniciform::alaniYaz(const QString &alan, const QVariant &deger)
{
    const int satir = m_izgara->gecerliSatir();
    const int kolon = m_users->col(alan);
    // Nothing is written when there is no current row or the dataset gives a negative column for
    // the name.
    if (satir < 0 || kolon < 0)
        return;
    m_users->setData(m_users->index(satir, kolon), deger);
}

void Tkullaniciform::yeniSatir(int, QSqlRecord &kayit)
{
    // A new user starts with the column defaults of the table, shown before it is posted.
    for (auto it = m_tablo.varsayilanlar.cbegin(); it != m_tablo.varsayilanlar.cend(); ++it) {
        // id is never prefilled, and defaults for columns the record lacks are skipped.
        if (it.key() == QLatin1String("id") || kayit.indexOf(it.key()) < 0)
            continue;
        kayit.setValue(it.key(), it.value());
        // Marking the field generated makes the default part of the INSERT, not only the display.
        kayit.setGenerated(it.key(), true);
    }
}

bool Tkullaniciform::sonucuBildir(KullaniciKayitlari::Sonuc sonuc, const QString &hata)
{
    // Returns true only for Tamam; every other outcome is shown to the operator first.
    switch (sonuc) {
    case KullaniciKayitlari::Sonuc::Tamam:
        return true;
    case KullaniciKayitlari::Sonuc::SonTamKullanici:
        m_prompter.inform(KullaniciMesaji::uyariBasligi, KullaniciMesaji::sonTamKullanici,
                          Prompter::Icon::Warning);
        return false;
    case KullaniciKayitlari::Sonuc::Hata:
        m_prompter.inform(QStringLiteral("Error"), hata, Prompter::Icon::Error);
        return false;
    }
    // Reached only for a value outside the enum.
    return false;
}

bool Tkullaniciform::kaydet()
{
    // The length check runs on the buffered list texts before anything is posted. A list that is
    // too long stops the save, and the message names it.
    const QString sigmiyor = m_tablo.listeSigmiyor(m_datalar.secim_tamponu);
    if (!sigmiyor.isEmpty()) {
        m_prompter.inform(KullaniciMesaji::uyariBasligi, sigmiyor, Prompter::Icon::Warning);
        return false;
    }
    QString hata;
    return sonucuBildir(KullaniciKayitlari::kaydet(*m_users, m_datalar.baglanti, &hata), hata);
}

void Tkullaniciform::sil()
{
    const int satir = m_izgara->gecerliSatir();
    if (satir < 0
        || !m_prompter.ask(QString(), QStringLiteral("Delete record?"), Prompter::Icon::Warning,
                           false))
        return;
    QString hata;
    if (sonucuBildir(KullaniciKayitlari::sil(*m_users, satir, m_datalar.baglanti, &hata), hata))
        m_datalar.duzenlemede = false;
    satiriGoster();
}

void Tkullaniciform::iptal()
{
    // revertAll drops every pending change of the dataset, not only the current row's.
    m_users->revertAll();
    m_datalar.duzenlemede = false;
    satiriGoster();
}

void Tkullaniciform::done(int sonuc)
{
    // QDialog's accept and reject both end here, so a Close click also drops unposted changes.
    m_datalar.duzenlemede = false;
    m_users->revertAll();
    // Muted while clearing so that emptying the lists cannot touch the buffer. The next show
    // rebuilds them.
    m_yukleniyor = true;
    for (QListWidget *liste : m_listeler)
        liste->clear();
    m_yukleniyor = false;
    QDialog::done(sonuc);
}
