/*
 * A dialog for the access report of kind m_raporno. It gathers the dates, personnel, allowance,
 * verification ways, direction, doors, devices and grouping into RaporSecenekleri. raporla()
 * checks the choices, builds the statement and hands the read to a RaporIsi that shows the result
 * in the grid. Changing the grouping or a shown-field tick lays the shown report out again without
 * reading it again; the tick is also saved to the settings and the ini file. Each showEvent resets
 * the state, and done() stops a running job.
 */
#include "traporform.h"

#include "kontroldugmesi.h"
#include "prompter.h"
#include "rapormodeli.h"
#include "tdatalar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <array>

Traporform::Traporform(Tdatalar &datalar, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_datalar(datalar), m_prompter(prompter)
{
    setWindowTitle(QStringLiteral("Raporlar"));
    // This default picker declines, so "Select Personnel" leaves m_personel unchanged.
    m_personelSecici = [](QString *) { return false; };
    kur();
}

Traporform::~Traporform() = default;

void Traporform::kur()
{
    auto *ana = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    auto *alt = new QHBoxLayout;
    ana->addLayout(ust);
    ana->addLayout(alt);

    ust->addWidget(tarihAraligi(QStringLiteral("Date"), &m_baslangic, &m_bitis, this));

    auto *personel = new QGroupBox(QStringLiteral("Personnel"), this);
    auto *personelDuzeni = new QVBoxLayout(personel);
    m_tumPersonel = new QCheckBox(QStringLiteral("All Personnel"), personel);
    m_personelSec = new QPushButton(QStringLiteral("Select Personnel"), personel);
    personelDuzeni->addWidget(m_tumPersonel);
    personelDuzeni->addWidget(m_personelSec);
    ust->addWidget(personel);
    // clicked fires only on user clicks. Unticking "All Personnel" clears the previous selection,
    // so a report needs a fresh pick.
    connect(m_tumPersonel, &QCheckBox::clicked, this, [this](bool isaretli) {
        m_personelSec->setEnabled(!isaretli);
        if (!isaretli)
            m_personel.clear();
    });
    connect(m_personelSec, &QPushButton::clicked, this, [this] {
        QString liste;
        // m_personel is replaced only when the picker accepts.
        if (m_personelSecici(&liste))
            m_personel = liste;
    });

    m_izin = new QButtonGroup(this);
    ust->addWidget(secimKutusu(QStringLiteral("Allowance State"),
                               {QStringLiteral("All"), QStringLiteral("Show only allowed"),
                                QStringLiteral("Show only not allowed")},
                               m_izin, 1, this));

    auto *dogrulama = new QGroupBox(QStringLiteral("Verification Way"), this);
    auto *dogrulamaDuzeni = new QVBoxLayout(dogrulama);
    // The three boxes are added in the order secenekler() turns into the dogrulama string, and all
    // start ticked.
    for (const QString &ad : {QStringLiteral("Finger Print"), QStringLiteral("Card"),
                              QStringLiteral("Password")}) {
        auto *kutu = new QCheckBox(ad, dogrulama);
        kutu->setChecked(true);
        dogrulamaDuzeni->addWidget(kutu);
        m_dogrulama << kutu;
    }
    ust->addWidget(dogrulama);

    m_yon = new QButtonGroup(this);
    ust->addWidget(secimKutusu(QStringLiteral("In / Out State"),
                               {QStringLiteral("All"), QStringLiteral("Show only In State"),
                                QStringLiteral("Show only Out State")},
                               m_yon, 1, this));

    auto *dugmeler = new QVBoxLayout;
    m_dugmeler = raporDugmeleri(this, QStringLiteral("  Preview"), dugmeler);
    ust->addLayout(dugmeler);

    auto *kapiCihaz = new QGroupBox(QStringLiteral("Door / Device Selection"), this);
    auto *kapiDuzeni = new QGridLayout(kapiCihaz);
    m_kapilar = new KontrolDugmesi(kapiCihaz);
    m_cihazlar = new KontrolDugmesi(kapiCihaz);
    kapiDuzeni->addWidget(new QLabel(QStringLiteral("Select Doors"), kapiCihaz), 0, 0);
    kapiDuzeni->addWidget(m_kapilar, 0, 1);
    kapiDuzeni->addWidget(new QLabel(QStringLiteral("Select Devices"), kapiCihaz), 1, 0);
    kapiDuzeni->addWidget(m_cihazlar, 1, 1);
    alt->addWidget(kapiCihaz, 2);

    m_grup = new QButtonGroup(this);
    alt->addWidget(secimKutusu(QStringLiteral("Group Fields"),
                               {QStringLiteral("None"), QStringLiteral("Group Companies"),
                                QStringLiteral("Group Departments"),
                                QStringLiteral("Group Parts")},
                               m_grup, 2, this),
                   2);

    m_gosterKutusu = new QGroupBox(QStringLiteral("Show Fields"), this);
    auto *gosterDuzeni = new QGridLayout(m_gosterKutusu);
    // Four boxes in two columns, in the order sirket, departman, bolum, unvan; showEvent gives
    // them their texts and ticks.
    for (int i = 0; i < 4; ++i) {
        auto *kutu = new QCheckBox(m_gosterKutusu);
        gosterDuzeni->addWidget(kutu, i / 2, i % 2);
        m_goster << kutu;
        connect(kutu, &QCheckBox::clicked, this, [this, i](bool v) { gosterDegisti(i, v); });
    }
    alt->addWidget(m_gosterKutusu, 2);

    m_seviye = kalinEtiket(this);
    ana->addWidget(m_seviye);
    m_izgara = raporIzgarasi(this);
    ana->addWidget(m_izgara, 1);

    // This window uses the progress dialog and offers both .xls and .xlsx.
    m_rapor = new RaporIsi(this, m_datalar.baglanti, m_prompter, m_izgara, m_seviye, m_dugmeler);
    m_rapor->ilerlemeGoster();
    m_rapor->setDosyaSecici([this] { return kayitYoluSor(this, KayitBicimleri::XlsVeXlsx); });
    m_izgara->setModel(m_rapor->model());
    connect(m_rapor, &RaporIsi::raporHazir, this, &Traporform::raporHazir);
    connect(m_rapor, &RaporIsi::disaAktarildi, this, &Traporform::disaAktarildi);
    connect(m_dugmeler.rapor, &QPushButton::clicked, this, &Traporform::raporla);
    // Choosing another grouping rebuilds the shown report; the duzenleyici reads the new choice.
    connect(m_grup, &QButtonGroup::idClicked, m_rapor, &RaporIsi::yenidenDuzenle);
    resize(1180, 720);
}

QCheckBox *Traporform::dogrulamaKutusu(int sira) const
{
    // QList::value gives nullptr for an index out of range.
    return m_dogrulama.value(sira);
}

QCheckBox *Traporform::gosterAlani(int sira) const
{
    return m_goster.value(sira);
}

void Traporform::listeleriDoldur()
{
    listeyiDoldur(m_kapilar, m_datalar.baglanti,
                  QStringLiteral("select id, kapi_adi from kapi_gruplari order by id"));
    // Devices are listed with cihazno as their id, which is what the device filter of
    // RaporSecenekleri expects.
    listeyiDoldur(m_cihazlar, m_datalar.baglanti,
                  QStringLiteral("select cihazno, cihazadi from cihazlar order by id"));
}

void Traporform::showEvent(QShowEvent *event)
{
    m_gosterKutusu->setEnabled(true);
    // Kind 7 hides the "Show Fields" box.
    m_gosterKutusu->setVisible(m_raporno != 7);
    // Each show starts with an empty grid, the kind's title as caption, no personnel and the door
    // and device lists refilled with no ticks.
    m_rapor->temizle();
    m_seviye->setText(raporBasligi(m_raporno));
    m_personel.clear();
    listeleriDoldur();
    // done() unticks "All Personnel", so after a close and reopen the button is enabled.
    m_personelSec->setEnabled(!m_tumPersonel->isChecked());
    const Ayarlar &a = m_datalar.ayarlar;
    // A field counts as shown only when its settings flag equals 1.
    const std::array<bool, 4> flaglar = {a.sirketgoster == 1, a.departmangoster == 1,
                                         a.bolumgoster == 1, a.unvangoster == 1};
    const std::array<QString, 4> adlar = {a.sirket, a.departman, a.bolum, a.unvan};
    for (int i = 0; i < 4; ++i) {
        m_goster[i]->setChecked(flaglar[size_t(i)]);
        m_goster[i]->setText(adlar[size_t(i)]);
    }
    QDialog::showEvent(event);
}

void Traporform::done(int sonuc)
{
    // Any running job is stopped before the dialog closes.
    m_rapor->durdur();
    m_personel.clear();
    m_tumPersonel->setChecked(false);
    m_personelSec->setEnabled(true);
    QDialog::done(sonuc);
}

RaporSecenekleri Traporform::secenekler() const
{
    RaporSecenekleri s;
    s.raporno = m_raporno;
    s.baslangic = kutudakiTarih(m_baslangic);
    s.bitis = kutudakiTarih(m_bitis);
    s.personel = m_personel;
    s.kapsamFiltresi = m_kapsamFiltresi;
    s.kapilar = m_kapilar->secilenler();
    s.cihazlar = m_cihazlar->secilenler();
    s.dogrulama.clear();
    for (QCheckBox *kutu : m_dogrulama)
        s.dogrulama += kutu->isChecked() ? u'1' : u'0';
    // The radio ids follow the captions' order, which matches the enums: "Show only not allowed"
    // has id 2 and gives IzinSecimi::Izinsiz, and "Group Parts" has id 3 and gives
    // GrupAlani::Bolum.
    s.izin = IzinSecimi(m_izin->checkedId());
    s.yon = YonSecimi(m_yon->checkedId());
    s.grup = GrupAlani(m_grup->checkedId());
    return s;
}

namespace {

GorunenAlanlar gorunenAlanlar(const QList<QCheckBox *> &kutular)
{
    // The box order matches the fields of GorunenAlanlar.
    return {kutular[0]->isChecked(), kutular[1]->isChecked(), kutular[2]->isChecked(),
            kutular[3]->isChecked()};
}

OrgutBasliklari orgutBasliklari(const Ayarlar &a)
{
    return {a.sirket, a.departman, a.bolum, a.unvan};
}

} // namespace

void Traporform::gosterDegisti(int sira, bool gorunur)
{
    static const char *const anahtarlar[] = {"sirketgoster", "departmangoster", "bolumgoster",
                                             "unvangoster"};
    Ayarlar &a = m_datalar.ayarlar;
    // sira picks the flag, the ini key and the box in the same order, 0 to 3.
    quint8 *flaglar[] = {&a.sirketgoster, &a.departmangoster, &a.bolumgoster, &a.unvangoster};
    *flaglar[sira] = gorunur ? 1 : 0;
    m_datalar.ini().writeString(QStringLiteral("ayarlar"), QLatin1String(anahtarlar[sira]),
                                gorunur ? QStringLiteral("1") : QStringLiteral("0"));
    // The shown report is laid out again at once with the new column set.
    m_rapor->yenidenDuzenle();
}

void Traporform::raporla()
{
    if (m_rapor->calisiyor())
        return;
    const bool tumu = m_tumPersonel->isChecked();
    const RaporKontrolu kontrol = raporKontrolu(m_raporno, m_personel, tumu,
                                                kutudakiTarih(m_baslangic),
                                                kutudakiTarih(m_bitis));
    // The personnel check comes first. Only after it passes does a ticked "All Personnel" set
    // m_personel to "All", which stays even if the date check below fails.
    if (kontrol == RaporKontrolu::PersonelSecilmedi) {
        m_prompter.inform(RaporMesaji::baslik, RaporMesaji::personelSecin,
                          Prompter::Icon::Exclamation);
        return;
    }
    if (tumu)
        m_personel = QStringLiteral("All");
    if (kontrol == RaporKontrolu::TarihSecilmedi) {
        m_prompter.inform(RaporMesaji::baslik, RaporMesaji::tarihSecin,
                          Prompter::Icon::Exclamation);
        return;
    }
    // A reversed range stops here with no message.
    if (kontrol == RaporKontrolu::TersTarih)
        return;

    const RaporSecenekleri s = secenekler();
    // Laid out again by the group and shown fields chosen later, without reading again.
    auto duzenleyici = [this, s] {
        RaporSecenekleri t = s;
        t.grup = GrupAlani(m_grup->checkedId());
        return raporDuzeni(t, gorunenAlanlar(m_goster));
    };
    // Connection settings are read from the ini file on each report, and the level caption is
    // built from the options used for the statement.
    m_rapor->oku(BaglantiAyarlari::oku(m_datalar.ini()), raporSorgusu(s),
                 orgutBasliklari(m_datalar.ayarlar),
                 seviyeBasligi(s.raporno, s.baslangic, s.bitis), duzenleyici);
}
