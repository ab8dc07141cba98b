/*
 * Builds the device dialog the families share: a VeriIzgarasi over the device table with the
 * model's columns, a VeriGezgini navigating it, and a button row ending in "Door Groups" and
 * "Close". The grid's save hook calls kaydet(), which posts through CihazKayitlari and shows its
 * error text on failure. Opening door groups and closing both go through that save first, so a
 * refused post stops either one. Family windows put their buttons into the row with dugmeEkle.
 */
#include "cihazpenceresi.h"

#include "kolonlar.h"
#include "kolonmodeli.h"
#include "prompter.h"
#include "tdatalar.h"
#include "tkapigrupform.h"
#include "verigezgini.h"
#include "veriizgarasi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The smallest screen the station is used on.
constexpr int kEnGenis = 1240;
} // namespace

CihazPenceresi::CihazPenceresi(Tdatalar &datalar, int cihazmodel, Prompter &prompter,
                               QWidget *parent)
    : QDialog(parent), m_datalar(datalar), m_prompter(prompter), m_kayitlar(datalar, cihazmodel)
{
    setWindowTitle(QStringLiteral("Door / Device Settings"));

    m_izgara = new VeriIzgarasi(this);
    m_izgara->setObjectName(QStringLiteral("cihazgrid"));
    m_izgara->kur(*datalar.cihaztable, cihazKolonlari(cihazmodel), datalar.kapigruptable,
                  prompter);
    // Every post the grid makes goes through here, so a refused post always shows its reason.
    m_izgara->setKaydet([this] { return kaydet(); });
    m_gezgin = new VeriGezgini(*m_izgara, this);

    m_kapiGruplari = new QPushButton(QStringLiteral("Door Groups"), this);
    m_kapiGruplari->setObjectName(QStringLiteral("kapigrupbuton"));
    connect(m_kapiGruplari, &QPushButton::clicked, this, &CihazPenceresi::kapiGruplariniAc);
    m_kapat = new QPushButton(QStringLiteral("Close"), this);
    m_kapat->setObjectName(QStringLiteral("kapatbuton"));
    connect(m_kapat, &QPushButton::clicked, this, &QDialog::accept);

    m_dugmeler = new QHBoxLayout;
    m_dugmeler->addStretch();
    m_dugmeler->addWidget(m_kapiGruplari);
    m_dugmeler->addSpacing(12);
    m_dugmeler->addWidget(m_kapat);
    // Without auto-default, no button becomes the dialog's default, and Return typed in the grid
    // does not press "Close".
    for (QPushButton *dugme : {m_kapiGruplari, m_kapat}) {
        dugme->setAutoDefault(false);
        dugme->setMinimumWidth(110);
    }

    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(10, 8, 10, 10);
    yerlesim->addWidget(m_gezgin);
    yerlesim->addWidget(m_izgara, 1);
    yerlesim->addLayout(m_dugmeler);
    boyutlandir();
    // Room left over goes to the device name.
    m_izgara->horizontalHeader()->setStretchLastSection(false);
    m_izgara->horizontalHeader()->setSectionResizeMode(
        m_izgara->kolonModeli()->kolon(QStringLiteral("cihazadi")), QHeaderView::Stretch);
}

QPushButton *CihazPenceresi::dugmeEkle(const QString &metin, const QString &ad)
{
    auto *dugme = new QPushButton(metin, this);
    dugme->setObjectName(ad);
    dugme->setAutoDefault(false);
    dugme->setMinimumWidth(110);
    // Family buttons go in ahead of the stretch at index 0: the first at 0 and the second at 1, so
    // they keep their order at the left end while "Door Groups" and "Close" stay on the right.
    m_dugmeler->insertWidget(m_aileDugmeleri++, dugme);
    return dugme;
}

void CihazPenceresi::boyutlandir()
{
    // A natural grid width of 900 gives 920; 1400 is held to 1240 and 500 is raised to 640. The
    // height is always 460.
    resize(qBound(640, m_izgara->dogalGenislik() + 20, kEnGenis), 460);
}

void CihazPenceresi::uyar(const QString &metin)
{
    m_prompter.inform(QStringLiteral("Warning"), metin, Prompter::Icon::Warning);
}

bool CihazPenceresi::kaydet()
{
    if (m_kayitlar.kaydet())
        return true;
    uyar(m_kayitlar.hata());
    return false;
}

void CihazPenceresi::kapiGruplariniAc()
{
    // The door-groups window is modal and opens only after the grid's pending rows are posted.
    if (!m_izgara->kaydet())
        return;
    Tkapigrupform kapiGruplari(m_datalar, m_prompter, this);
    kapiGruplari.exec();
}

void CihazPenceresi::done(int sonuc)
{
    // This covers Close (accept) and Escape (reject) alike, as both end in done().
    if (!m_izgara->kaydet())
        return;
    QDialog::done(sonuc);
}
