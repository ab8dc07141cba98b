#include "tziyaretraporform.h"

#include "arkaplanisi.h"
#include "database.h"
#include "disaaktarim.h"
#include "kontroldugmesi.h"
#include "prompter.h"
#include "raporonizleme.h"
#include "rapormodeli.h"
#include "simgeler.h"
#include "tziyaretcisecform.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

using namespace ZiyaretRaporu;

namespace {

// A date box that starts empty: its lowest date stands for "no date".
QDateEdit *bosTarihKutusu(QWidget *parent)
{
    auto *kutu = new QDateEdit(parent);
    kutu->setCalendarPopup(true);
    kutu->setDisplayFormat(QStringLiteral("MM.dd.yyyy"));
    kutu->setMinimumDate(QDate(1900, 1, 1));
    kutu->setSpecialValueText(QStringLiteral(" "));
    kutu->setDate(kutu->minimumDate());
    return kutu;
}

QDate kutudakiTarih(const QDateEdit *kutu)
{
    return kutu->date() == kutu->minimumDate() ? QDate() : kutu->date();
}

QGroupBox *radyoKutusu(const QString &baslik, const QStringList &secimler, QButtonGroup *grup,
                       int sutun, QWidget *parent)
{
    auto *kutu = new QGroupBox(baslik, parent);
    auto *duzen = new QGridLayout(kutu);
    for (int i = 0; i < secimler.size(); ++i) {
        auto *dugme = new QRadioButton(secimler.at(i), kutu);
        grup->addButton(dugme, i);
        duzen->addWidget(dugme, i / sutun, i % sutun);
    }
    // Every radio group starts on its first choice.
    grup->button(0)->setChecked(true);
    return kutu;
}

const QString kTumu = QStringLiteral("All");

// "In / Out", "Allowance State" and "Return Card" carry an icon beside their text.
class SimgeliRapor : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DecorationRole || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const RaporTablosuPtr &t = static_cast<const RaporModeli *>(sourceModel())->tablo();
        if (!t || t->satir(index.row()).tur != RaporTablosu::SatirTuru::Veri)
            return {};
        const QString alan = t->duzen().sutunlar.value(index.column());
        const QString metin = t->hucreMetni(index.row(), index.column());
        if (metin.isEmpty())
            return {};
        if (alan == QLatin1String("giris_cikis")) {
            return QApplication::style()->standardIcon(metin == QLatin1String("In")
                                                           ? QStyle::SP_ArrowRight
                                                           : QStyle::SP_ArrowLeft);
        }
        if (alan == QLatin1String("giris_izin") || alan == QLatin1String("kartiade")) {
            return Simgeler::baglantiDurumu(metin == QLatin1String("Alowed")
                                            || metin == QLatin1String("Card Returned"));
        }
        return {};
    }
};

} // namespace

Tziyaretraporform::Tziyaretraporform(Database &db, const BaglantiAyarlari &ayarlar,
                                     Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_db(db), m_ayarlar(ayarlar), m_prompter(prompter)
{
    setObjectName(QStringLiteral("ziyaretraporform"));
    setWindowTitle(QStringLiteral("Ziyaret Raporları"));
    m_personelSecici = [](QString *) { return false; };
    m_ziyaretciSecici = [this]() -> qint64 {
        auto *secim = findChild<Tziyaretcisecform *>();
        if (!secim)
            secim = new Tziyaretcisecform(m_db, m_prompter, this);
        return secim->sec();
    };
    m_dosyaSecici = [this] {
        QString yol = QFileDialog::getSaveFileName(this, QStringLiteral("Save As"), QString(),
                                                   QStringLiteral("Excel 97-2003 (*.xls)"));
        if (!yol.isEmpty() && QFileInfo(yol).suffix().isEmpty())
            yol += QStringLiteral(".xls");
        return yol;
    };
    m_onizleyici = [this](const RaporTablosuPtr &tablo) {
        QPrinter yazici(QPrinter::HighResolution);
        raporYazicisiniKur(yazici, tablo->baslik());
        RaporOnizleme onizleme(tablo, &yazici, this);
        onizleme.exec();
    };
    m_is = new ArkaPlanIsi(this);
    connect(m_is, &ArkaPlanIsi::bitti, this, &Tziyaretraporform::isBitti);
    kur();
}

Tziyaretraporform::~Tziyaretraporform() = default;

void Tziyaretraporform::kur()
{
    auto *ana = new QVBoxLayout(this);

    auto *turler = new QHBoxLayout;
    m_tur = new QButtonGroup(this);
    const QStringList turAdlari{QStringLiteral("Visit Reports"),
                                QStringLiteral("Movement During Visit")};
    for (int i = 0; i < turAdlari.size(); ++i) {
        auto *d = new QPushButton(turAdlari.at(i), this);
        d->setCheckable(true);
        d->setAutoDefault(false);
        d->setMinimumWidth(180);
        m_tur->addButton(d, i);
        turler->addWidget(d);
    }
    m_tur->button(0)->setChecked(true);
    turler->addStretch();
    ana->addLayout(turler);
    connect(m_tur, &QButtonGroup::idClicked, this, &Tziyaretraporform::turSecildi);

    auto *ust = new QHBoxLayout;
    ana->addLayout(ust);
    auto *tarihler = new QGroupBox(QStringLiteral("Visit Date Selection"), this);
    auto *tarihDuzeni = new QGridLayout(tarihler);
    m_baslangic = bosTarihKutusu(tarihler);
    m_bitis = bosTarihKutusu(tarihler);
    tarihDuzeni->addWidget(new QLabel(QStringLiteral("From"), tarihler), 0, 0);
    tarihDuzeni->addWidget(m_baslangic, 0, 1);
    tarihDuzeni->addWidget(new QLabel(QStringLiteral("To"), tarihler), 1, 0);
    tarihDuzeni->addWidget(m_bitis, 1, 1);
    ust->addWidget(tarihler);

    auto *ziyaretci = new QGroupBox(QStringLiteral("Visitor Selection"), this);
    auto *ziyaretciDuzeni = new QVBoxLayout(ziyaretci);
    m_ziyaretciSec = new QPushButton(QStringLiteral("Select Visitors"), ziyaretci);
    m_tumZiyaretciler = new QCheckBox(QStringLiteral("All Visitors"), ziyaretci);
    ziyaretciDuzeni->addWidget(m_ziyaretciSec);
    ziyaretciDuzeni->addWidget(m_tumZiyaretciler);
    ust->addWidget(ziyaretci);

    auto *ziyaretEdilen = new QGroupBox(QStringLiteral("Visited Personnel"), this);
    auto *ziyaretEdilenDuzeni = new QVBoxLayout(ziyaretEdilen);
    m_ziyaretEdilenSec
        = new QPushButton(QStringLiteral("Select Visited Personnels"), ziyaretEdilen);
    m_tumZiyaretEdilenler = new QCheckBox(QStringLiteral("All Visited Personnel"), ziyaretEdilen);
    m_tumZiyaretEdilenler->setChecked(true);
    m_ziyaretEdilenSec->setEnabled(false);
    ziyaretEdilenDuzeni->addWidget(m_ziyaretEdilenSec);
    ziyaretEdilenDuzeni->addWidget(m_tumZiyaretEdilenler);
    ust->addWidget(ziyaretEdilen);

    m_durum = new QButtonGroup(this);
    ust->addWidget(radyoKutusu(QStringLiteral("Visit State"),
                               {QStringLiteral("All"), QStringLiteral("Visitor Inside"),
                                QStringLiteral("Visitor Exited"),
                                QStringLiteral("Not Returned Card")},
                               m_durum, 2, this));
    m_grup = new QButtonGroup(this);
    ust->addWidget(radyoKutusu(QStringLiteral("Group Fields"),
                               {QStringLiteral("None"), QStringLiteral("Group Visitors"),
                                QStringLiteral("Group Visited Personnel")},
                               m_grup, 1, this));
    connect(m_grup, &QButtonGroup::idClicked, this, &Tziyaretraporform::grupSecildi);

    auto *dugmeler = new QVBoxLayout;
    m_raporDugmesi = new QPushButton(QStringLiteral("Report"), this);
    m_onizleDugmesi = new QPushButton(QStringLiteral(" Preview"), this);
    m_excelDugmesi = new QPushButton(QStringLiteral("To Excel"), this);
    auto *kapat = new QPushButton(QStringLiteral("Close"), this);
    for (QPushButton *d : {m_raporDugmesi, m_onizleDugmesi, m_excelDugmesi, kapat}) {
        d->setAutoDefault(false);
        dugmeler->addWidget(d);
    }
    dugmeler->addStretch();
    ust->addLayout(dugmeler);
    connect(m_raporDugmesi, &QPushButton::clicked, this, &Tziyaretraporform::raporla);
    connect(m_onizleDugmesi, &QPushButton::clicked, this, &Tziyaretraporform::onizle);
    connect(m_excelDugmesi, &QPushButton::clicked, this, &Tziyaretraporform::excelAktar);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);

    // The passages' own narrowing, shown only for "Movement During Visit".
    auto *alt = new QHBoxLayout;
    ana->addLayout(alt);
    m_izin = new QButtonGroup(this);
    m_izinKutusu = radyoKutusu(QStringLiteral("Allowance State"),
                               {QStringLiteral("All"), QStringLiteral("Show only allowed"),
                                QStringLiteral("Show only not allowed")},
                               m_izin, 3, this);
    alt->addWidget(m_izinKutusu);
    m_yon = new QButtonGroup(this);
    m_yonKutusu = radyoKutusu(QStringLiteral("In / Out State"),
                              {QStringLiteral("All"), QStringLiteral("Show only Inputs"),
                               QStringLiteral("Show Only Outputs")},
                              m_yon, 3, this);
    alt->addWidget(m_yonKutusu);
    m_kapiCihazKutusu = new QGroupBox(QStringLiteral(" Door / Device Selection"), this);
    auto *kapiDuzeni = new QHBoxLayout(m_kapiCihazKutusu);
    m_kapilar = new KontrolDugmesi(m_kapiCihazKutusu);
    m_cihazlar = new KontrolDugmesi(m_kapiCihazKutusu);
    kapiDuzeni->addWidget(new QLabel(QStringLiteral("Select Doors"), m_kapiCihazKutusu));
    kapiDuzeni->addWidget(m_kapilar, 1);
    kapiDuzeni->addWidget(new QLabel(QStringLiteral("Select Devices"), m_kapiCihazKutusu));
    kapiDuzeni->addWidget(m_cihazlar, 1);
    alt->addWidget(m_kapiCihazKutusu, 1);

    connect(m_tumZiyaretciler, &QCheckBox::clicked, this, [this](bool isaretli) {
        m_ziyaretciSec->setEnabled(!isaretli);
        if (!isaretli)
            m_ziyaretciler.clear();
    });
    connect(m_tumZiyaretEdilenler, &QCheckBox::clicked, this, [this](bool isaretli) {
        m_ziyaretEdilenSec->setEnabled(!isaretli);
        if (!isaretli)
            m_ziyaretEdilenler.clear();
    });
    connect(m_ziyaretciSec, &QPushButton::clicked, this, [this] {
        const qint64 secilen = m_ziyaretciSecici();
        m_ziyaretciId = secilen;
        m_ziyaretciler = ziyaretciListesi(secilen);
    });
    connect(m_ziyaretEdilenSec, &QPushButton::clicked, this, [this] {
        QString liste;
        if (m_personelSecici(&liste))
            m_ziyaretEdilenler = liste;
    });

    m_seviye = new QLabel(this);
    QFont kalin = m_seviye->font();
    kalin.setBold(true);
    m_seviye->setFont(kalin);
    ana->addWidget(m_seviye);

    m_izgara = new QTreeView(this);
    m_izgara->setObjectName(QStringLiteral("raporview"));
    m_model = new RaporModeli(this);
    auto *simgeli = new SimgeliRapor(this);
    simgeli->setSourceModel(m_model);
    m_izgara->setModel(simgeli);
    m_izgara->setRootIsDecorated(false);
    m_izgara->setItemsExpandable(false);
    m_izgara->setUniformRowHeights(true);
    m_izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_izgara->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_izgara->header()->setSectionsMovable(false);
    ana->addWidget(m_izgara, 1);

    turSecildi(int(Tur::Ziyaret));
    resize(1200, 720);
}

QAbstractButton *Tziyaretraporform::turDugmesi(Tur tur) const
{
    return m_tur->button(int(tur));
}

void Tziyaretraporform::listeleriDoldur()
{
    auto oku = [this](const QString &sql) {
        QList<QPair<QString, qint64>> ogeler;
        QSqlQuery q;
        if (m_db.exec(q, sql)) {
            while (q.next())
                ogeler.append({q.value(1).toString(), q.value(0).toLongLong()});
        }
        return ogeler;
    };
    m_kapilar->doldur(oku(QStringLiteral("select id, kapi_adi from kapi_gruplari order by id")));
    m_cihazlar->doldur(
        oku(QStringLiteral("select cihazno, cihazadi from cihazlar order by cihazno")));
}

void Tziyaretraporform::showEvent(QShowEvent *event)
{
    m_ziyaretciler.clear();
    m_ziyaretEdilenler.clear();
    listeleriDoldur();
    m_ziyaretciSec->setEnabled(!m_tumZiyaretciler->isChecked());
    m_ziyaretEdilenSec->setEnabled(!m_tumZiyaretEdilenler->isChecked());
    QDialog::showEvent(event);
}

void Tziyaretraporform::done(int sonuc)
{
    if (m_is->calisiyor()) {
        IsKontrolu &k = m_is->kontrol();
        k.iptalEt();
        // A statement still running on the server is stopped there.
        if (const qint64 id = k.sunucuBaglantisi; id > 0)
            m_db.run(QStringLiteral("KILL QUERY %1").arg(id));
    }
    QDialog::done(sonuc);
}

void Tziyaretraporform::turSecildi(int tur)
{
    const bool hareket = Tur(tur) == Tur::Hareket;
    m_izinKutusu->setVisible(hareket);
    m_yonKutusu->setVisible(hareket);
    m_kapiCihazKutusu->setVisible(hareket);
}

ZiyaretRaporu::Secenekler Tziyaretraporform::secenekler() const
{
    ZiyaretRaporu::Secenekler s;
    s.tur = Tur(m_tur->checkedId());
    s.baslangic = kutudakiTarih(m_baslangic);
    s.bitis = kutudakiTarih(m_bitis);
    s.tumZiyaretciler = m_ziyaretciler == kTumu;
    s.ziyaretci = m_ziyaretciId;
    s.ziyaretEdilenler = m_ziyaretEdilenler;
    s.durum = Durum(m_durum->checkedId());
    s.kapilar = m_kapilar->secilenler();
    s.cihazlar = m_cihazlar->secilenler();
    s.izin = IzinSecimi(m_izin->checkedId());
    s.yon = YonSecimi(m_yon->checkedId());
    s.grup = Grup(m_grup->checkedId());
    return s;
}

bool Tziyaretraporform::calisiyor() const
{
    return m_is->calisiyor();
}

void Tziyaretraporform::raporla()
{
    if (m_is->calisiyor())
        return;
    const bool tumZiyaretciler = m_tumZiyaretciler->isChecked();
    const bool tumZiyaretEdilenler = m_tumZiyaretEdilenler->isChecked();
    const Kontrol sonuc = kontrol(m_ziyaretciler, tumZiyaretciler, m_ziyaretEdilenler,
                                  tumZiyaretEdilenler, kutudakiTarih(m_baslangic),
                                  kutudakiTarih(m_bitis));
    if (sonuc == Kontrol::ZiyaretciSecilmedi) {
        m_prompter.inform(Mesaj::baslik, Mesaj::ziyaretciSecin, Prompter::Icon::Warning);
        return;
    }
    if (tumZiyaretciler)
        m_ziyaretciler = kTumu;
    if (sonuc == Kontrol::ZiyaretEdilenSecilmedi) {
        m_prompter.inform(Mesaj::baslik, Mesaj::ziyaretEdilenSecin, Prompter::Icon::Warning);
        return;
    }
    if (tumZiyaretEdilenler)
        m_ziyaretEdilenler = kTumu;
    if (sonuc == Kontrol::TarihSecilmedi) {
        m_prompter.inform(Mesaj::baslik, Mesaj::tarihSecin, Prompter::Icon::Warning);
        return;
    }
    if (sonuc == Kontrol::TersTarih)
        return;

    const ZiyaretRaporu::Secenekler s = secenekler();
    const RaporSorgusu sorgu = ZiyaretRaporu::sorgu(s);
    const RaporDuzeni rapor = duzen(s.tur, s.grup);
    const QString seviye = seviyeBasligi(s);
    m_model->setTablo(nullptr);
    m_gosterilen.reset();
    m_seviye->setText(seviye);
    m_okunan = s;
    auto okuma = std::make_shared<Okuma>();
    m_okuma = okuma;
    const BaglantiAyarlari ayarlar = m_ayarlar;
    m_is->baslat([=](IsKontrolu &k) {
        okuma->sonuc = raporuOku(ayarlar, sorgu, k);
        if (okuma->sonuc.hata.isEmpty() && !okuma->sonuc.iptal)
            okuma->tablo = std::make_shared<const RaporTablosu>(
                rapor, okuma->sonuc.veri, okuma->sonuc.adlar, OrgutBasliklari(), seviye);
    });
    isBasladi();
}

void Tziyaretraporform::grupSecildi()
{
    if (!m_gosterilen || m_is->calisiyor())
        return;
    const ZiyaretRaporu::Secenekler &s = m_gosterilenSecenekler;
    tabloyuGoster(std::make_shared<const RaporTablosu>(
        duzen(s.tur, Grup(m_grup->checkedId())), m_gosterilen->veri, m_gosterilen->adlar,
        OrgutBasliklari(), m_model->tablo()->seviyeBasligi()));
}

void Tziyaretraporform::tabloyuGoster(RaporTablosuPtr tablo)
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

void Tziyaretraporform::onizle()
{
    if (m_is->calisiyor() || !m_model->tablo())
        return;
    m_onizleyici(m_model->tablo());
}

void Tziyaretraporform::excelAktar()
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
    isBasladi();
}

void Tziyaretraporform::isBasladi()
{
    for (QPushButton *d : {m_raporDugmesi, m_onizleDugmesi, m_excelDugmesi})
        d->setEnabled(false);
    setCursor(Qt::BusyCursor);
}

void Tziyaretraporform::isBitti()
{
    unsetCursor();
    for (QPushButton *d : {m_raporDugmesi, m_onizleDugmesi, m_excelDugmesi})
        d->setEnabled(true);
    if (std::shared_ptr<Okuma> okuma = std::move(m_okuma)) {
        if (!okuma->sonuc.hata.isEmpty())
            m_prompter.inform(QStringLiteral("Error"), okuma->sonuc.hata, Prompter::Icon::Error);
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
