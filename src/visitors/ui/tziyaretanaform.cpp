/*
 * Builds the visitor control window: a toolbar that opens the visit, card and other windows, a
 * left panel of state buttons, range choices and date boxes, and a read-only grid of visits. Every
 * filter change goes through filtrele(), which hands ZiyaretListesi::filtrele the state, whether
 * dates apply and the two dates. The chosen state and the all-times flag are kept in members, so a
 * later state click reuses the current range choice. Actions on the focused visit read its id from
 * the grid and end with yenile(), which reloads under the same filter and refocuses that visit
 * when it is still listed.
 */
#include "tziyaretanaform.h"

#include "gezintidugmesi.h"
#include "listeler.h"
#include "prompter.h"
#include "simgeler.h"
#include "tkartform.h"
#include "tziyaretform.h"

#include <QAction>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using ZiyaretMasasi::Aralik;
using ZiyaretMasasi::Durum;

namespace {

// The state and card columns carry a lamp beside their text.
class SimgeliListe : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Only the decoration role is changed. The static_cast relies on the source being the
    // ZiyaretListesi set in the constructor, and the proxy's row is used on the source as is,
    // which holds because an identity proxy maps rows one to one.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DecorationRole) {
            const auto *liste = static_cast<const ZiyaretListesi *>(sourceModel());
            // The state lamp is lit by a zero cikis_durum: a row with cikis_durum 0 gets
            // baglantiDurumu(true), and any other value gets baglantiDurumu(false).
            if (index.column() == ZiyaretListesi::Durum)
                return Simgeler::baglantiDurumu(
                    liste->deger(index.row(), QStringLiteral("cikis_durum")).toInt() == 0);
            // The card lamp is lit only when kartiade is exactly 1.
            if (index.column() == ZiyaretListesi::KartIade)
                return Simgeler::baglantiDurumu(
                    liste->deger(index.row(), QStringLiteral("kartiade")).toInt() == 1);
        }
        // Other roles, and the decoration of the other columns, come unchanged from the list.
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

Tziyaretanaform::Tziyaretanaform(Database &db, Prompter &prompter, const QString &kapsamFiltresi,
                                 QWidget *parent)
    : QDialog(parent), m_islem(db), m_prompter(prompter)
{
    setObjectName(QStringLiteral("ziyaretanaform"));
    setWindowTitle(QStringLiteral("Visitor Control"));
    // Both child windows are made once here and reused by every action below.
    m_ziyaretform = new Tziyaretform(db, prompter, kapsamFiltresi, this);
    m_kartform = new Tkartform(db, prompter, this);

    // Toolbar, in the desk's order; the hints are the tooltips.
    m_araclar = new QToolBar(this);
    m_araclar->setObjectName(QStringLiteral("araclar"));
    m_araclar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_araclar->setIconSize(QSize(28, 28));
    // Each entry gives the action's object name, label, tooltip and style icon. eylem() finds
    // actions by that object name, so the connects below must use these exact names and must come
    // after the loop.
    const struct
    {
        const char *ad;
        const char *metin;
        const char *ipucu;
        QStyle::StandardPixmap simge;
    } eylemler[] = {
        {"girisbuton", "Visitor Entry", "Yeni Ziyaretçi Girişi", QStyle::SP_FileDialogNewFolder},
        {"duzenlebuton", "Edit", "Ziyaret bilgilerini düzenleme", QStyle::SP_FileDialogDetailedView},
        {"cikisbuton", "Visitor Exit", "Visitor Exit", QStyle::SP_ArrowRight},
        {"kartbuton", "Card Definition", "Ziyaretçilere verilecek kartların tanımlamaları",
         QStyle::SP_DriveFDIcon},
        {"girisciksbuton", "Inputs Outputs", "Ziyaret sırasında yapılan giriş çıkışlar",
         QStyle::SP_BrowserReload},
        {"raporbuton", "Reports", "Ziyaret Raporları", QStyle::SP_FileDialogContentsView},
        {"kapatbuton", "Exit", "Exit", QStyle::SP_DialogCloseButton},
    };
    for (const auto &e : eylemler) {
        QAction *a = m_araclar->addAction(style()->standardIcon(e.simge), QString::fromUtf8(e.metin));
        a->setObjectName(QString::fromLatin1(e.ad));
        a->setToolTip(QString::fromUtf8(e.ipucu));
    }
    connect(eylem(QStringLiteral("girisbuton")), &QAction::triggered, this,
            &Tziyaretanaform::ziyaretciGirisi);
    connect(eylem(QStringLiteral("duzenlebuton")), &QAction::triggered, this,
            &Tziyaretanaform::duzenle);
    connect(eylem(QStringLiteral("cikisbuton")), &QAction::triggered, this,
            &Tziyaretanaform::ziyaretciCikisi);
    // Card Definition opens the card window modally, and the visit list is not reloaded
    // afterwards.
    connect(eylem(QStringLiteral("kartbuton")), &QAction::triggered, m_kartform, &QDialog::exec);
    // The lambda reads the focused visit when the action fires, so the signal carries 0 when the
    // grid is empty.
    connect(eylem(QStringLiteral("girisciksbuton")), &QAction::triggered, this,
            [this] { Q_EMIT girisCikislarIstendi(odaktakiZiyaret()); });
    connect(eylem(QStringLiteral("raporbuton")), &QAction::triggered, this,
            &Tziyaretanaform::raporlarIstendi);
    connect(eylem(QStringLiteral("kapatbuton")), &QAction::triggered, this, &QDialog::accept);

    // Left panel: state buttons, range choices, the two dates and "Filter".
    auto *durumKutusu = new QGroupBox(this);
    auto *durumYerlesim = new QVBoxLayout(durumKutusu);
    m_durumlar = new QButtonGroup(this);
    // The button index is also the group id and the Durum value: clicking button 2 calls
    // durumSec(Durum(2)). The order of these labels must therefore follow that enum.
    const char *const durumlar[] = {"All", "Visitors inside", "Visitors Outside",
                                    "Not Returned Card"};
    for (int i = 0; i < 4; ++i) {
        auto *d = new QPushButton(QString::fromLatin1(durumlar[i]), durumKutusu);
        d->setObjectName(QStringLiteral("durum%1").arg(i));
        d->setCheckable(true);
        d->setAutoDefault(false);
        // Only the first button starts checked; a QButtonGroup is exclusive by default, so a click
        // unchecks the others.
        d->setChecked(i == 0);
        m_durumlar->addButton(d, i);
        durumYerlesim->addWidget(d);
    }
    connect(m_durumlar, &QButtonGroup::idClicked, this,
            [this](int id) { durumSec(Durum(id)); });

    auto *aralikKutusu = new QGroupBox(this);
    auto *aralikYerlesim = new QVBoxLayout(aralikKutusu);
    m_araliklar = new QButtonGroup(this);
    // Ids 0 to 5 map to Aralik in the same way. None is checked here; the constructor's last lines
    // check Bugun.
    const char *const araliklar[] = {"Today", "Las 2 days", "Last 1 Week", "Last 1 Month",
                                     "Last 1 Year", "All Times"};
    for (int i = 0; i < 6; ++i) {
        auto *r = new QRadioButton(QString::fromLatin1(araliklar[i]), aralikKutusu);
        r->setObjectName(QStringLiteral("aralik%1").arg(i));
        m_araliklar->addButton(r, i);
        aralikYerlesim->addWidget(r);
    }
    connect(m_araliklar, &QButtonGroup::idClicked, this,
            [this](int id) { aralikSec(Aralik(id)); });

    m_tarihinden = new QDateEdit(this);
    m_tarihinden->setObjectName(QStringLiteral("tarihindenedit"));
    m_tarihine = new QDateEdit(this);
    m_tarihine->setObjectName(QStringLiteral("tarihineedit"));
    for (QDateEdit *t : {m_tarihinden, m_tarihine}) {
        t->setCalendarPopup(true);
        t->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    auto *tarihler = new QFormLayout;
    tarihler->addRow(QStringLiteral("From"), m_tarihinden);
    tarihler->addRow(QStringLiteral("To"), m_tarihine);
    auto *filtre = new QPushButton(QStringLiteral("Filter"), this);
    filtre->setObjectName(QStringLiteral("filtrebuton"));
    filtre->setAutoDefault(false);
    connect(filtre, &QPushButton::clicked, this, &Tziyaretanaform::filtreDugmesi);

    auto *sol = new QVBoxLayout;
    sol->addWidget(durumKutusu);
    sol->addWidget(aralikKutusu);
    sol->addLayout(tarihler);
    sol->addWidget(filtre);
    sol->addStretch();

    // The list and its navigator.
    m_liste = new ZiyaretListesi(db, this);
    auto *simgeli = new SimgeliListe(this);
    simgeli->setSourceModel(m_liste);
    m_izgara = new QTableView(this);
    m_izgara->setObjectName(QStringLiteral("ziyaretgrid"));
    m_izgara->setModel(simgeli);
    m_izgara->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_izgara->setSelectionMode(QAbstractItemView::SingleSelection);
    m_izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_izgara->setAlternatingRowColors(true);
    m_izgara->setWordWrap(false);
    m_izgara->verticalHeader()->hide();
    m_izgara->horizontalHeader()->setStretchLastSection(true);
    // These are fixed widths for the first seven columns; the last section then stretches to fill
    // the view.
    const int genislikler[] = {55, 125, 140, 80, 145, 160, 160};
    for (int k = 0; k < 7; ++k)
        m_izgara->horizontalHeader()->resizeSection(k, genislikler[k]);
    connect(m_izgara, &QTableView::doubleClicked, this, &Tziyaretanaform::duzenle);
    // Each reload selects the first row, so a visit is focused whenever one is listed. Because
    // this moves the focus, yenile() reads the focused id before reloading.
    connect(m_liste, &QAbstractItemModel::modelReset, this, [this] {
        if (m_liste->rowCount() > 0)
            m_izgara->selectRow(0);
    });

    // The list is read-only: its navigator inserts and edits through the visit window,
    // and has no row of its own to post or cancel.
    auto *ekle = gezintiDugmesi(Simgeler::Gezinti::Ekle, QStringLiteral("Insert"),
                                QStringLiteral("Insert record"), QStringLiteral("ekle"), this);
    auto *silDugmesi = gezintiDugmesi(Simgeler::Gezinti::Sil, QStringLiteral("Delete"),
                                      QStringLiteral("Delete record"), QStringLiteral("sil"), this);
    auto *duzenleDugmesi = gezintiDugmesi(Simgeler::Gezinti::Duzenle, QStringLiteral("Edit"),
                                          QStringLiteral("Edit record"), QStringLiteral("duzenle"),
                                          this);
    auto *kaydet = gezintiDugmesi(Simgeler::Gezinti::Kaydet, QStringLiteral("Post"),
                                  QStringLiteral("Post edit"), QStringLiteral("kaydet"), this);
    auto *iptal = gezintiDugmesi(Simgeler::Gezinti::Iptal, QStringLiteral("Cancel"),
                                 QStringLiteral("Cancel edit"), QStringLiteral("iptal"), this);
    auto *yenileDugmesi = gezintiDugmesi(Simgeler::Gezinti::Yenile, QStringLiteral("Refresh"),
                                         QStringLiteral("Refresh data"), QStringLiteral("yenile"),
                                         this);
    // No code here enables Post and Cancel, so they stay disabled.
    kaydet->setEnabled(false);
    iptal->setEnabled(false);
    // Insert opens a new visit, the same as the toolbar's Visitor Entry.
    connect(ekle, &QToolButton::clicked, this, &Tziyaretanaform::ziyaretciGirisi);
    connect(silDugmesi, &QToolButton::clicked, this, &Tziyaretanaform::sil);
    connect(duzenleDugmesi, &QToolButton::clicked, this, &Tziyaretanaform::duzenle);
    connect(yenileDugmesi, &QToolButton::clicked, this, &Tziyaretanaform::yenile);
    auto *gezgin = new QHBoxLayout;
    for (QToolButton *d : {ekle, silDugmesi, duzenleDugmesi, kaydet, iptal, yenileDugmesi})
        gezgin->addWidget(d);
    gezgin->addStretch();

    auto *sag = new QVBoxLayout;
    sag->addLayout(gezgin);
    sag->addWidget(m_izgara, 1);
    auto *govde = new QHBoxLayout;
    govde->addLayout(sol);
    govde->addLayout(sag, 1);
    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->addWidget(m_araclar);
    yerlesim->addLayout(govde, 1);
    resize(1220, 700);

    // The visit window changes visits: the list follows under the same filter.
    connect(m_ziyaretform, &Tziyaretform::ziyaretlerDegisti, this, &Tziyaretanaform::yenile);

    // Checking Bugun and calling aralikSec fills the date boxes and runs the first load. This uses
    // m_liste and the date boxes, so it must stay after they are made.
    m_araliklar->button(int(Aralik::Bugun))->setChecked(true);
    aralikSec(Aralik::Bugun);
}

QAction *Tziyaretanaform::eylem(const QString &ad) const
{
    // Looks up the action by object name among the toolbar's children; a name not set in the
    // constructor gives null.
    return m_araclar->findChild<QAction *>(ad);
}

void Tziyaretanaform::filtrele(bool tarihUygula)
{
    // On failure the list's own error text is shown.
    if (!m_liste->filtrele(ZiyaretMasasi::filtre(m_durum, tarihUygula, m_tarihinden->date(),
                                                 m_tarihine->date()))) {
        m_prompter.inform(QStringLiteral("Error"), m_liste->hata(), Prompter::Icon::Error);
    }
}

void Tziyaretanaform::durumSec(Durum durum)
{
    // Setting the button matters when this is called from code rather than by a click.
    m_durum = durum;
    if (QAbstractButton *d = m_durumlar->button(int(durum)))
        d->setChecked(true);
    // Dates apply unless All Times is the range choice. So with All Times chosen, a state click
    // after Filter drops the boxes' range again.
    filtrele(!m_tumZamanlar);
}

void Tziyaretanaform::aralikSec(Aralik aralik, const QDate &bugun)
{
    // Checking the radio keeps the panel in step when this is called from code.
    if (QAbstractButton *r = m_araliklar->button(int(aralik)))
        r->setChecked(true);
    // For All Times the date boxes keep what they held, for Filter to use. Otherwise From becomes
    // aralikBaslangici(aralik, bugun) and To becomes bugun.
    m_tumZamanlar = aralik == Aralik::TumZamanlar;
    if (!m_tumZamanlar) {
        m_tarihinden->setDate(ZiyaretMasasi::aralikBaslangici(aralik, bugun));
        m_tarihine->setDate(bugun);
    }
    filtrele(!m_tumZamanlar);
}

void Tziyaretanaform::filtreDugmesi()
{
    // The boxes' dates apply even when All Times is chosen; m_tumZamanlar is left as it is, so the
    // next state or range click decides again.
    filtrele(true);
}

int Tziyaretanaform::odaktakiZiyaret() const
{
    const QModelIndex gecerli = m_izgara->currentIndex();
    // currentIndex is a proxy index, and its row is passed to m_liste unchanged. The result is 0
    // when no index is current.
    return gecerli.isValid() ? m_liste->ziyaretNo(gecerli.row()) : 0;
}

void Tziyaretanaform::ziyaretciGirisi()
{
    // The list is reloaded whether the visit window was accepted or closed.
    m_ziyaretform->yeniZiyaret();
    m_ziyaretform->exec();
    yenile();
}

void Tziyaretanaform::duzenle()
{
    const int id = odaktakiZiyaret();
    // An id of 0 or less means nothing is focused, and nothing happens.
    if (id <= 0)
        return;
    // When ziyaretiAc fails, the window is not shown but the list is still reloaded.
    if (m_ziyaretform->ziyaretiAc(id))
        m_ziyaretform->exec();
    yenile();
}

void Tziyaretanaform::ziyaretciCikisi()
{
    const int id = odaktakiZiyaret();
    if (id <= 0)
        return;
    // bitir gets a null QDateTime as its second argument and the current moment as its third. When
    // it refuses, its error text is shown; the list is reloaded either way.
    if (!m_islem.bitir(id, QDateTime(), QDateTime::currentDateTime()))
        m_prompter.inform(QStringLiteral("Error"), m_islem.hata(), Prompter::Icon::Error);
    yenile();
}

void Tziyaretanaform::sil()
{
    const int id = odaktakiZiyaret();
    // Nothing is deleted unless a visit is focused and the question is answered yes. The reload
    // runs even after a failed delete.
    if (id <= 0
        || !m_prompter.ask(QString(), QStringLiteral("Delete record?"), Prompter::Icon::Warning,
                           false)) {
        return;
    }
    if (!m_islem.sil(id))
        m_prompter.inform(QStringLiteral("Error"), m_islem.hata(), Prompter::Icon::Error);
    yenile();
}

void Tziyaretanaform::yenile()
{
    // Back to the visit that was focused, when it is still listed.
    const int id = odaktakiZiyaret();
    // The id is read before this reload because the modelReset handler moves the selection to row
    // 0. Example: with visit 57 focused in row 3, the reset selects row 0, then bul finds 57's new
    // row and selects it. If 57 is no longer listed, bul gives a negative row and row 0 stays
    // selected.
    if (!m_liste->yenile())
        m_prompter.inform(QStringLiteral("Error"), m_liste->hata(), Prompter::Icon::Error);
    const int satir = m_liste->bul(QStringLiteral("id"), id);
    if (satir >= 0)
        m_izgara->selectRow(satir);
}
