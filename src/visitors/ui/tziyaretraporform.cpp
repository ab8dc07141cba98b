/*
 * Builds the visit report dialog, which collects a report type, date range, visitors, visited
 * personnel, visit state and grouping, plus allowance, direction, doors and devices for "Movement
 * During Visit". raporla checks these choices, fills in "All" where a box is checked, builds the
 * query with ZiyaretRaporu::sorgu and hands it to RaporIsi. RaporIsi fills the model that the tree
 * view shows through SimgeliRapor, which adds icons. The visitor and personnel pickers are
 * function members set in the constructor. showEvent resets the selections and reloads the door
 * and device lists, and done stops a running report.
 */
#include "tziyaretraporform.h"

#include "database.h"
#include "kontroldugmesi.h"
#include "prompter.h"
#include "rapormodeli.h"
#include "simgeler.h"
#include "tziyaretcisecform.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

using namespace ZiyaretRaporu;

namespace {

// Written into m_ziyaretciler or m_ziyaretEdilenler by raporla when the matching All box is
// checked; secenekler compares against it.
const QString kTumu = QStringLiteral("All");

// "In / Out", "Allowance State" and "Return Card" carry an icon beside their text.
class SimgeliRapor : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Only the decoration role of valid indexes on Veri rows is handled. The column's field name
    // comes from the layout, and the icon from the exact cell text: "In" gives a right arrow and
    // any other non-empty text a left arrow; "Alowed" or "Card Returned" gives
    // baglantiDurumu(true), and other text gives false.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DecorationRole || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        // Relies on the source model being a RaporModeli, as set from m_rapor->model() in kur.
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

// The personnel picker returns false here, so the personnel button never changes
// m_ziyaretEdilenler. The visitor picker makes its Tziyaretcisecform child on first use, and
// findChild finds it again on later calls.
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
        // Button ids are cast straight to Tur in turSecildi and secenekler.
        m_tur->addButton(d, i);
        turler->addWidget(d);
    }
    m_tur->button(0)->setChecked(true);
    turler->addStretch();
    ana->addLayout(turler);
    connect(m_tur, &QButtonGroup::idClicked, this, &Tziyaretraporform::turSecildi);

    auto *ust = new QHBoxLayout;
    ana->addLayout(ust);
    ust->addWidget(
        tarihAraligi(QStringLiteral("Visit Date Selection"), &m_baslangic, &m_bitis, this));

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
    // The personnel box starts checked with its button disabled; the visitor box starts unchecked.
    m_tumZiyaretEdilenler->setChecked(true);
    m_ziyaretEdilenSec->setEnabled(false);
    ziyaretEdilenDuzeni->addWidget(m_ziyaretEdilenSec);
    ziyaretEdilenDuzeni->addWidget(m_tumZiyaretEdilenler);
    ust->addWidget(ziyaretEdilen);

    m_durum = new QButtonGroup(this);
    ust->addWidget(secimKutusu(QStringLiteral("Visit State"),
                               {QStringLiteral("All"), QStringLiteral("Visitor Inside"),
                                QStringLiteral("Visitor Exited"),
                                QStringLiteral("Not Returned Card")},
                               m_durum, 2, this));
    m_grup = new QButtonGroup(this);
    ust->addWidget(secimKutusu(QStringLiteral("Group Fields"),
                               {QStringLiteral("None"), QStringLiteral("Group Visitors"),
                                QStringLiteral("Group Visited Personnel")},
                               m_grup, 1, this));

    auto *dugmeler = new QVBoxLayout;
    m_dugmeler = raporDugmeleri(this, QStringLiteral(" Preview"), dugmeler);
    ust->addLayout(dugmeler);

    // The passages' own narrowing, shown only for "Movement During Visit".
    auto *alt = new QHBoxLayout;
    ana->addLayout(alt);
    m_izin = new QButtonGroup(this);
    m_izinKutusu = secimKutusu(QStringLiteral("Allowance State"),
                               {QStringLiteral("All"), QStringLiteral("Show only allowed"),
                                QStringLiteral("Show only not allowed")},
                               m_izin, 3, this);
    alt->addWidget(m_izinKutusu);
    m_yon = new QButtonGroup(this);
    m_yonKutusu = secimKutusu(QStringLiteral("In / Out State"),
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

    // Unchecking clears any kTumu raporla stored, so kontrol sees an empty visitor selection until
    // one is picked.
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
    // The same picker result is kept both as an id and as the list ziyaretciListesi makes from it.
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

    m_seviye = kalinEtiket(this);
    ana->addWidget(m_seviye);
    m_izgara = raporIzgarasi(this);
    m_izgara->setObjectName(QStringLiteral("raporview"));
    ana->addWidget(m_izgara, 1);

    // RaporIsi drives the grid, the level label and the report buttons.
    m_rapor = new RaporIsi(this, m_db, m_prompter, m_izgara, m_seviye, m_dugmeler);
    auto *simgeli = new SimgeliRapor(this);
    simgeli->setSourceModel(m_rapor->model());
    m_izgara->setModel(simgeli);
    connect(m_rapor, &RaporIsi::raporHazir, this, &Tziyaretraporform::raporHazir);
    connect(m_rapor, &RaporIsi::disaAktarildi, this, &Tziyaretraporform::disaAktarildi);
    connect(m_dugmeler.rapor, &QPushButton::clicked, this, &Tziyaretraporform::raporla);
    // A group change lays the report out again instead of reading it again.
    connect(m_grup, &QButtonGroup::idClicked, m_rapor, &RaporIsi::yenidenDuzenle);

    // Hides the movement-only boxes for the initial "Visit Reports" choice.
    turSecildi(int(Tur::Ziyaret));
    resize(1200, 720);
}

QAbstractButton *Tziyaretraporform::turDugmesi(Tur tur) const
{
    return m_tur->button(int(tur));
}

void Tziyaretraporform::listeleriDoldur()
{
    listeyiDoldur(m_kapilar, m_db,
                  QStringLiteral("select id, kapi_adi from kapi_gruplari order by id"));
    listeyiDoldur(m_cihazlar, m_db,
                  QStringLiteral("select cihazno, cihazadi from cihazlar order by cihazno"));
}

// Each show drops earlier selections and reloads the door and device lists, and sets the picker
// buttons to match the All boxes.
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
    // accept, reject and Escape all pass through done, so a running report is always stopped
    // before the dialog closes.
    m_rapor->durdur();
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
    // True only after raporla has stored kTumu for a checked All Visitors box.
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

void Tziyaretraporform::raporla()
{
    // A second click while a report runs is ignored.
    if (m_rapor->calisiyor())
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
    // Stored only after the visitor check passes, and it stays even when a later check fails.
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
    // Reversed dates end the run without a message here.
    if (sonuc == Kontrol::TersTarih)
        return;

    // Read after the kTumu assignments, so secenekler sees them.
    const ZiyaretRaporu::Secenekler s = secenekler();
    // Laid out again by the group chosen later, without reading again.
    auto duzenleyici = [this, tur = s.tur] { return duzen(tur, Grup(m_grup->checkedId())); };
    m_rapor->oku(m_ayarlar, ZiyaretRaporu::sorgu(s), OrgutBasliklari(), seviyeBasligi(s),
                 duzenleyici);
}
