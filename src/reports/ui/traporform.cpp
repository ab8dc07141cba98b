#include "traporform.h"

#include "arkaplanisi.h"
#include "disaaktarim.h"
#include "kontrollistesi.h"
#include "prompter.h"
#include "raporonizleme.h"
#include "rapormodeli.h"
#include "tdatalar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <array>

namespace {

// A date box that starts empty: its lowest date stands for "no date".
QDateEdit *tarihKutusu(QWidget *parent)
{
    auto *kutu = new QDateEdit(parent);
    kutu->setCalendarPopup(true);
    kutu->setDisplayFormat(QStringLiteral("MM.dd.yyyy"));
    kutu->setMinimumDate(QDate(1900, 1, 1));
    kutu->setSpecialValueText(QStringLiteral(" "));
    kutu->setDate(kutu->minimumDate());
    return kutu;
}

QDate tarihi(const QDateEdit *kutu)
{
    return kutu->date() == kutu->minimumDate() ? QDate() : kutu->date();
}

QGroupBox *secimKutusu(const QString &baslik, const QStringList &secimler, QButtonGroup *grup,
                       int sutun = 1)
{
    auto *kutu = new QGroupBox(baslik);
    auto *duzen = new QGridLayout(kutu);
    for (int i = 0; i < secimler.size(); ++i) {
        auto *dugme = new QRadioButton(secimler.at(i), kutu);
        grup->addButton(dugme, i);
        duzen->addWidget(dugme, i / sutun, i % sutun);
    }
    grup->button(0)->setChecked(true);
    return kutu;
}

} // namespace

Traporform::Traporform(Tdatalar &datalar, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_datalar(datalar), m_prompter(prompter)
{
    setWindowTitle(QStringLiteral("Raporlar"));
    m_personelSecici = [](QString *) { return false; };
    m_dosyaSecici = [this] {
        QString filtre;
        const QString xls = QStringLiteral("Excel 97-2003 (*.xls)");
        const QString xlsx = QStringLiteral("Excel Workbook (*.xlsx)");
        QString yol = QFileDialog::getSaveFileName(this, QStringLiteral("Save As"), QString(),
                                                   xls + QStringLiteral(";;") + xlsx, &filtre);
        if (!yol.isEmpty() && !yol.contains(u'.'))
            yol += filtre == xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".xls");
        return yol;
    };
    m_onizleyici = [this](const RaporTablosuPtr &tablo) {
        QPrinter yazici(QPrinter::HighResolution);
        raporYazicisiniKur(yazici, tablo->baslik());
        RaporOnizleme onizleme(tablo, &yazici, this);
        onizleme.exec();
    };
    m_is = new ArkaPlanIsi(this);
    connect(m_is, &ArkaPlanIsi::bitti, this, &Traporform::isBitti);
    m_ilerlemeSaati = new QTimer(this);
    m_ilerlemeSaati->setInterval(100);
    connect(m_ilerlemeSaati, &QTimer::timeout, this, [this] {
        if (!m_ilerleme)
            return;
        const qint64 toplam = m_is->kontrol().toplam();
        m_ilerleme->setMaximum(int(std::max<qint64>(toplam, 0)));
        m_ilerleme->setValue(int(toplam > 0 ? m_is->kontrol().yapilan() : 0));
    });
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

    auto *tarihler = new QGroupBox(QStringLiteral("Date"), this);
    auto *tarihDuzeni = new QGridLayout(tarihler);
    m_baslangic = tarihKutusu(tarihler);
    m_bitis = tarihKutusu(tarihler);
    tarihDuzeni->addWidget(new QLabel(QStringLiteral("From"), tarihler), 0, 0);
    tarihDuzeni->addWidget(m_baslangic, 0, 1);
    tarihDuzeni->addWidget(new QLabel(QStringLiteral("To"), tarihler), 1, 0);
    tarihDuzeni->addWidget(m_bitis, 1, 1);
    ust->addWidget(tarihler);

    auto *personel = new QGroupBox(QStringLiteral("Personnel"), this);
    auto *personelDuzeni = new QVBoxLayout(personel);
    m_tumPersonel = new QCheckBox(QStringLiteral("All Personnel"), personel);
    m_personelSec = new QPushButton(QStringLiteral("Select Personnel"), personel);
    personelDuzeni->addWidget(m_tumPersonel);
    personelDuzeni->addWidget(m_personelSec);
    ust->addWidget(personel);
    connect(m_tumPersonel, &QCheckBox::clicked, this, [this](bool isaretli) {
        m_personelSec->setEnabled(!isaretli);
        if (!isaretli)
            m_personel.clear();
    });
    connect(m_personelSec, &QPushButton::clicked, this, [this] {
        QString liste;
        if (m_personelSecici(&liste))
            m_personel = liste;
    });

    m_izin = new QButtonGroup(this);
    ust->addWidget(secimKutusu(QStringLiteral("Allowance State"),
                               {QStringLiteral("All"), QStringLiteral("Show only allowed"),
                                QStringLiteral("Show only not allowed")},
                               m_izin));

    auto *dogrulama = new QGroupBox(QStringLiteral("Verification Way"), this);
    auto *dogrulamaDuzeni = new QVBoxLayout(dogrulama);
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
                               m_yon));

    auto *dugmeler = new QVBoxLayout;
    m_raporDugmesi = new QPushButton(QStringLiteral("Report"), this);
    m_onizleDugmesi = new QPushButton(QStringLiteral("  Preview"), this);
    m_excelDugmesi = new QPushButton(QStringLiteral("To Excel"), this);
    auto *kapat = new QPushButton(QStringLiteral("Close"), this);
    for (QPushButton *d : {m_raporDugmesi, m_onizleDugmesi, m_excelDugmesi, kapat}) {
        d->setAutoDefault(false);
        dugmeler->addWidget(d);
    }
    dugmeler->addStretch();
    ust->addLayout(dugmeler);
    connect(m_raporDugmesi, &QPushButton::clicked, this, &Traporform::raporla);
    connect(m_onizleDugmesi, &QPushButton::clicked, this, &Traporform::onizle);
    connect(m_excelDugmesi, &QPushButton::clicked, this, &Traporform::excelAktar);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *kapiCihaz = new QGroupBox(QStringLiteral("Door / Device Selection"), this);
    auto *kapiDuzeni = new QGridLayout(kapiCihaz);
    m_kapilar = new KontrolListesi(kapiCihaz);
    m_cihazlar = new KontrolListesi(kapiCihaz);
    kapiDuzeni->addWidget(new QLabel(QStringLiteral("Select Doors"), kapiCihaz), 0, 0);
    kapiDuzeni->addWidget(m_kapilar, 0, 1);
    kapiDuzeni->addWidget(new QLabel(QStringLiteral("Select Devices"), kapiCihaz), 1, 0);
    kapiDuzeni->addWidget(m_cihazlar, 1, 1);
    alt->addWidget(kapiCihaz, 2);

    m_grup = new QButtonGroup(this);
    alt->addWidget(secimKutusu(QStringLiteral("Group Fields"),
                               {QStringLiteral("None"), QStringLiteral("Group Companies"),
                                QStringLiteral("Group Departments"), QStringLiteral("Group Parts")},
                               m_grup, 2),
                   2);
    connect(m_grup, &QButtonGroup::idClicked, this, &Traporform::yenidenDuzenle);

    m_gosterKutusu = new QGroupBox(QStringLiteral("Show Fields"), this);
    auto *gosterDuzeni = new QGridLayout(m_gosterKutusu);
    for (int i = 0; i < 4; ++i) {
        auto *kutu = new QCheckBox(m_gosterKutusu);
        gosterDuzeni->addWidget(kutu, i / 2, i % 2);
        m_goster << kutu;
        connect(kutu, &QCheckBox::clicked, this, [this, i](bool v) { gosterDegisti(i, v); });
    }
    alt->addWidget(m_gosterKutusu, 2);

    m_seviye = new QLabel(this);
    QFont kalin = m_seviye->font();
    kalin.setBold(true);
    m_seviye->setFont(kalin);
    ana->addWidget(m_seviye);

    m_izgara = new QTreeView(this);
    m_model = new RaporModeli(this);
    m_izgara->setModel(m_model);
    m_izgara->setRootIsDecorated(false);
    m_izgara->setItemsExpandable(false);
    m_izgara->setUniformRowHeights(true);
    m_izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_izgara->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_izgara->header()->setSectionsMovable(false);
    ana->addWidget(m_izgara, 1);
    resize(1180, 720);
}

QCheckBox *Traporform::dogrulamaKutusu(int sira) const
{
    return m_dogrulama.value(sira);
}

QCheckBox *Traporform::gosterAlani(int sira) const
{
    return m_goster.value(sira);
}

void Traporform::listeleriDoldur()
{
    auto oku = [this](const QString &sql) {
        QList<QPair<QString, qint64>> ogeler;
        QSqlQuery q;
        if (m_datalar.baglanti.exec(q, sql)) {
            while (q.next())
                ogeler.append({q.value(1).toString(), q.value(0).toLongLong()});
        }
        return ogeler;
    };
    m_kapilar->doldur(oku(QStringLiteral("select id, kapi_adi from kapi_gruplari order by id")));
    m_cihazlar->doldur(oku(QStringLiteral("select cihazno, cihazadi from cihazlar order by id")));
}

void Traporform::showEvent(QShowEvent *event)
{
    m_gosterKutusu->setEnabled(true);
    m_gosterKutusu->setVisible(m_raporno != 7);
    m_model->setTablo(nullptr);
    m_gosterilen.reset();
    m_seviye->setText(raporBasligi(m_raporno));
    m_personel.clear();
    listeleriDoldur();
    m_personelSec->setEnabled(!m_tumPersonel->isChecked());
    const Ayarlar &a = m_datalar.ayarlar;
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
    if (m_is->calisiyor())
        iptalEt();
    m_personel.clear();
    m_tumPersonel->setChecked(false);
    m_personelSec->setEnabled(true);
    QDialog::done(sonuc);
}

RaporSecenekleri Traporform::secenekler() const
{
    RaporSecenekleri s;
    s.raporno = m_raporno;
    s.baslangic = tarihi(m_baslangic);
    s.bitis = tarihi(m_bitis);
    s.personel = m_personel;
    s.kapsamFiltresi = m_kapsamFiltresi;
    s.kapilar = m_kapilar->secilenler();
    s.cihazlar = m_cihazlar->secilenler();
    s.dogrulama.clear();
    for (QCheckBox *kutu : m_dogrulama)
        s.dogrulama += kutu->isChecked() ? u'1' : u'0';
    s.izin = IzinSecimi(m_izin->checkedId());
    s.yon = YonSecimi(m_yon->checkedId());
    s.grup = GrupAlani(m_grup->checkedId());
    return s;
}

namespace {

GorunenAlanlar gorunenAlanlar(const QList<QCheckBox *> &kutular)
{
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
    quint8 *flaglar[] = {&a.sirketgoster, &a.departmangoster, &a.bolumgoster, &a.unvangoster};
    *flaglar[sira] = gorunur ? 1 : 0;
    m_datalar.ini().writeString(QStringLiteral("ayarlar"), QLatin1String(anahtarlar[sira]),
                                gorunur ? QStringLiteral("1") : QStringLiteral("0"));
    yenidenDuzenle();
}

void Traporform::yenidenDuzenle()
{
    if (!m_gosterilen || m_is->calisiyor())
        return;
    RaporSecenekleri s = m_gosterilenSecenekler;
    s.grup = GrupAlani(m_grup->checkedId());
    tabloyuGoster(std::make_shared<const RaporTablosu>(
        raporDuzeni(s, gorunenAlanlar(m_goster)), m_gosterilen->veri, m_gosterilen->adlar,
        orgutBasliklari(m_datalar.ayarlar), m_model->tablo()->seviyeBasligi()));
}

void Traporform::tabloyuGoster(RaporTablosuPtr tablo)
{
    m_model->setTablo(tablo);
    if (!tablo)
        return;
    m_seviye->setText(tablo->seviyeBasligi());
    for (int r = 0; r < tablo->satirSayisi(); ++r) {
        if (tablo->satir(r).tur == RaporTablosu::SatirTuru::Grup)
            m_izgara->setFirstColumnSpanned(r, {}, true);
    }
    m_izgara->header()->resizeSections(QHeaderView::ResizeToContents);
}

bool Traporform::calisiyor() const
{
    return m_is->calisiyor();
}

void Traporform::raporla()
{
    if (m_is->calisiyor())
        return;
    const bool tumu = m_tumPersonel->isChecked();
    const RaporKontrolu kontrol
        = raporKontrolu(m_raporno, m_personel, tumu, tarihi(m_baslangic), tarihi(m_bitis));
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
    if (kontrol == RaporKontrolu::TersTarih)
        return;

    const RaporSecenekleri s = secenekler();
    const RaporSorgusu sorgu = raporSorgusu(s);
    const RaporDuzeni duzen = raporDuzeni(s, gorunenAlanlar(m_goster));
    const OrgutBasliklari basliklar = orgutBasliklari(m_datalar.ayarlar);
    const QString seviye = seviyeBasligi(s.raporno, s.baslangic, s.bitis);
    m_model->setTablo(nullptr);
    m_gosterilen.reset();
    m_seviye->setText(seviye);
    m_okunan = s;
    auto okuma = std::make_shared<Okuma>();
    m_okuma = okuma;
    const BaglantiAyarlari ayarlar = BaglantiAyarlari::oku(m_datalar.ini());
    // The table is built on the reading's thread too: grouping many rows takes a while.
    m_is->baslat([=](IsKontrolu &k) {
        okuma->sonuc = raporuOku(ayarlar, sorgu, k);
        if (okuma->sonuc.hata.isEmpty() && !okuma->sonuc.iptal)
            okuma->tablo = std::make_shared<const RaporTablosu>(
                duzen, okuma->sonuc.veri, okuma->sonuc.adlar, basliklar, seviye);
    });
    isBasladi(QStringLiteral("Building the report..."));
}

void Traporform::onizle()
{
    if (m_is->calisiyor() || !m_model->tablo())
        return;
    m_onizleyici(m_model->tablo());
}

void Traporform::excelAktar()
{
    if (m_is->calisiyor() || m_model->veriSayisi() == 0)
        return;
    const QString yol = m_dosyaSecici();
    if (yol.isEmpty())
        return;
    const RaporTablosuPtr tablo = m_model->tablo();
    auto aktarim = std::make_shared<Aktarim>();
    m_aktarim = aktarim;
    m_is->baslat([=](IsKontrolu &k) {
        aktarim->yazildi = raporuDisaAktar(*tablo, yol, tabloBicimi(yol), k, &aktarim->hata);
    });
    isBasladi(QStringLiteral("Exporting the report..."));
}

void Traporform::isBasladi(const QString &metin)
{
    for (QPushButton *d : {m_raporDugmesi, m_onizleDugmesi, m_excelDugmesi})
        d->setEnabled(false);
    // Shown only when the work lasts; never a nested event loop.
    m_ilerleme = new QProgressDialog(metin, QStringLiteral("Cancel"), 0, 0, this);
    m_ilerleme->setWindowModality(Qt::WindowModal);
    m_ilerleme->setMinimumDuration(500);
    m_ilerleme->setAutoClose(false);
    m_ilerleme->setAutoReset(false);
    connect(m_ilerleme, &QProgressDialog::canceled, this, &Traporform::iptalEt);
    m_ilerleme->setValue(0);
    m_ilerlemeSaati->start();
}

void Traporform::iptalEt()
{
    if (!m_is->calisiyor())
        return;
    IsKontrolu &k = m_is->kontrol();
    k.iptalEt();
    // A statement still running on the server is stopped there.
    if (const qint64 id = k.sunucuBaglantisi; id > 0)
        m_datalar.baglanti.run(QStringLiteral("KILL QUERY %1").arg(id));
}

void Traporform::isBitti()
{
    m_ilerlemeSaati->stop();
    if (m_ilerleme) {
        m_ilerleme->deleteLater();
        m_ilerleme = nullptr;
    }
    for (QPushButton *d : {m_raporDugmesi, m_onizleDugmesi, m_excelDugmesi})
        d->setEnabled(true);

    if (std::shared_ptr<Okuma> okuma = std::move(m_okuma)) {
        if (!okuma->sonuc.hata.isEmpty())
            m_prompter.inform(QStringLiteral("Error"), okuma->sonuc.hata,
                              Prompter::Icon::Error);
        if (okuma->tablo) {
            m_gosterilen = std::make_shared<RaporSonucu>(std::move(okuma->sonuc));
            m_gosterilenSecenekler = m_okunan;
            tabloyuGoster(okuma->tablo);
        }
        Q_EMIT raporHazir();
    }
    if (std::shared_ptr<Aktarim> aktarim = std::move(m_aktarim)) {
        if (!aktarim->yazildi && !aktarim->hata.isEmpty())
            m_prompter.inform(QStringLiteral("Error"), aktarim->hata, Prompter::Icon::Error);
        Q_EMIT disaAktarildi(aktarim->yazildi);
    }
}
