/*
 * Builds a navigator from a fixed button table and sends every click through tikla. tikla runs the
 * action a window registered for that button, or otherwise the standard action on the grid's
 * dataset. The standard actions work through the grid. Insert and refresh post pending changes
 * first and stop if the post fails; delete asks the operator first; cancel drops the open cell
 * editor and reverts every change. After each click, a dataset reset, rows inserted or removed, or
 * a cursor move, Delete and Edit are enabled only while the grid has a current row.
 */
#include "verigezgini.h"

#include "dataset.h"
#include "prompter.h"
#include "simgeler.h"
#include "veriislemleri.h"
#include "veriizgarasi.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One entry of the button table: the button, its icon, caption, tooltip and object name.
struct DugmeTanimi
{
    VeriGezgini::Dugme dugme;
    Simgeler::Gezinti simge;
    const char *metin;
    const char *ipucu;
    const char *ad;
};

// The buttons appear left to right in this order.
const DugmeTanimi kDugmeler[] = {
    {VeriGezgini::Dugme::Ekle, Simgeler::Gezinti::Ekle, "Insert", "Insert record", "ekle"},
    {VeriGezgini::Dugme::Sil, Simgeler::Gezinti::Sil, "Delete", "Delete record", "sil"},
    {VeriGezgini::Dugme::Duzenle, Simgeler::Gezinti::Duzenle, "Edit", "Edit record", "duzenle"},
    {VeriGezgini::Dugme::Kaydet, Simgeler::Gezinti::Kaydet, "Post", "Post edit", "kaydet"},
    {VeriGezgini::Dugme::Iptal, Simgeler::Gezinti::Iptal, "Cancel", "Cancel edit", "iptal"},
    {VeriGezgini::Dugme::Yenile, Simgeler::Gezinti::Yenile, "Refresh", "Refresh data", "yenile"},
};

} // namespace

QToolButton *gezginDugmesi(const char *ad, const QIcon &simge, const QString &metin,
                           QWidget *parent)
{
    auto *dugme = new QToolButton(parent);
    dugme->setObjectName(QString::fromLatin1(ad));
    dugme->setIcon(simge);
    dugme->setText(metin);
    dugme->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    dugme->setAutoRaise(true);
    dugme->setFocusPolicy(Qt::StrongFocus);
    return dugme;
}

VeriGezgini::VeriGezgini(VeriIzgarasi &izgara, QWidget *parent)
    : QWidget(parent), m_izgara(izgara)
{
    setObjectName(QStringLiteral("gezgin"));
    auto *yerlesim = new QHBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->setSpacing(2);
    for (const DugmeTanimi &t : kDugmeler) {
        QToolButton *dugme = gezginDugmesi(t.ad, Simgeler::gezinti(t.simge),
                                           QString::fromLatin1(t.metin), this);
        dugme->setToolTip(QString::fromLatin1(t.ipucu));
        yerlesim->addWidget(dugme);
        m_dugmeler.insert(t.dugme, dugme);
        // Each button captures its own enum value, so one slot serves them all.
        connect(dugme, &QToolButton::clicked, this, [this, d = t.dugme] { tikla(d); });
    }
    yerlesim->addStretch();

    // The grid's dataset and selection model are read only here. If the grid is not set up yet,
    // the state updates only at construction and after clicks.
    if (Dataset *veri = m_izgara.veri()) {
        connect(veri, &QAbstractItemModel::modelReset, this, &VeriGezgini::durumuGuncelle);
        connect(veri, &QAbstractItemModel::rowsInserted, this, &VeriGezgini::durumuGuncelle);
        connect(veri, &QAbstractItemModel::rowsRemoved, this, &VeriGezgini::durumuGuncelle);
    }
    if (QItemSelectionModel *secim = m_izgara.selectionModel()) {
        connect(secim, &QItemSelectionModel::currentChanged, this, &VeriGezgini::durumuGuncelle);
    }
    durumuGuncelle();
}

void VeriGezgini::setIslem(Dugme dugme, std::function<void()> islem)
{
    m_islemler.insert(dugme, std::move(islem));
}

void VeriGezgini::tikla(Dugme dugme)
{
    // A missing entry gives an empty std::function, which tests false, so the standard action
    // runs. A registered action replaces the standard one entirely.
    if (const auto islem = m_islemler.value(dugme)) {
        islem();
        durumuGuncelle();
        return;
    }
    switch (dugme) {
    case Dugme::Ekle: ekle(); break;
    case Dugme::Sil: sil(); break;
    case Dugme::Duzenle: duzenle(); break;
    case Dugme::Kaydet: kaydet(); break;
    case Dugme::Iptal: iptal(); break;
    case Dugme::Yenile: yenile(); break;
    }
    durumuGuncelle();
}

void VeriGezgini::ekle()
{
    Dataset *veri = m_izgara.veri();
    // A changed row is posted before another is begun.
    if (!veri || !m_izgara.kaydet())
        return;
    // The new row goes after the last one: with 5 rows, insertRow(5) adds row 5. The cursor then
    // moves there and the first editable cell opens.
    const int satir = veri->rowCount();
    if (!veri->insertRow(satir))
        return;
    m_izgara.satiraGit(satir);
    m_izgara.satiriDuzenle();
}

void VeriGezgini::sil(const QString &soru)
{
    Dataset *veri = m_izgara.veri();
    const int satir = m_izgara.gecerliSatir();
    if (!veri || satir < 0)
        return;
    // If the operator does not answer Yes, nothing changes.
    if (!m_izgara.prompter().ask(QString(), soru, Prompter::Icon::Warning, false)) {
        return;
    }
    // The editor is closed without committing, so typed text does not go into a row that is about
    // to be deleted.
    m_izgara.duzenlemeyiBirak();
    QString hata;
    // A failure with empty error text shows nothing.
    if (!VeriIslemleri::satiriSil(*veri, satir, &hata) && !hata.isEmpty())
        m_izgara.prompter().inform(QStringLiteral("Error"), hata, Prompter::Icon::Error);
}

void VeriGezgini::duzenle()
{
    m_izgara.satiriDuzenle();
}

void VeriGezgini::kaydet()
{
    m_izgara.kaydet();
}

void VeriGezgini::iptal()
{
    // The editor is dropped before revertAll, so its text cannot come back into the reverted
    // dataset.
    m_izgara.duzenlemeyiBirak();
    if (Dataset *veri = m_izgara.veri())
        veri->revertAll();
}

void VeriGezgini::yenile()
{
    Dataset *veri = m_izgara.veri();
    // The dataset is re-selected only after pending changes post; a refused post keeps the edits
    // on screen.
    if (veri && m_izgara.kaydet())
        veri->select();
}

void VeriGezgini::durumuGuncelle()
{
    // Post and Cancel stay on: a cell being typed into is a change the dataset has not
    // seen yet.
    const bool satirVar = m_izgara.gecerliSatir() >= 0;
    m_dugmeler[Dugme::Sil]->setEnabled(satirVar);
    m_dugmeler[Dugme::Duzenle]->setEnabled(satirVar);
}

QPushButton *tabloPenceresiDuzeni(QDialog *pencere, VeriGezgini *gezgin, VeriIzgarasi *izgara)
{
    auto *kapat = new QPushButton(QStringLiteral("Close"), pencere);
    kapat->setObjectName(QStringLiteral("kapatbuton"));
    // Close is not auto-default, so pressing Enter elsewhere in the window does not press it.
    kapat->setAutoDefault(false);
    QObject::connect(kapat, &QPushButton::clicked, pencere, &QDialog::accept);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(kapat);

    auto *yerlesim = new QVBoxLayout(pencere);
    yerlesim->addWidget(gezgin);
    // Stretch factor 1 gives all extra height to the grid.
    yerlesim->addWidget(izgara, 1);
    yerlesim->addLayout(dugmeler);
    return kapat;
}
