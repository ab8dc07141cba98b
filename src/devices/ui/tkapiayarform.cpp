/*
 * The ZK device window on top of CihazPenceresi. It installs its own add and delete actions in the
 * navigator, plus a Connect button that is enabled only when a link exists. Adding and deleting
 * both tell the link that the device list changed. Connect posts any pending edits, then hands the
 * link the cihazno of the grid's current row.
 */
#include "tkapiayarform.h"

#include "dataset.h"
#include "kolonlar.h"
#include "prompter.h"
#include "verigezgini.h"
#include "veriizgarasi.h"
#include "devicelink.h"

#include <QPushButton>
#include <QSqlRecord>

Tkapiayarform::Tkapiayarform(Tdatalar &datalar, DeviceLink *link, Prompter &prompter,
                             QWidget *parent)
    : CihazPenceresi(datalar, CihazModeli::Zk, prompter, parent), m_link(link)
{
    setObjectName(QStringLiteral("kapiayarform"));
    m_baglan = dugmeEkle(QStringLiteral("Connect"), QStringLiteral("baglanbuton"));
    m_baglan->setEnabled(m_link != nullptr);
    connect(m_baglan, &QPushButton::clicked, this, &Tkapiayarform::baglan);
    gezgin()->setIslem(VeriGezgini::Dugme::Ekle, [this] { ekle(); });
    gezgin()->setIslem(VeriGezgini::Dugme::Sil, [this] { sil(); });
}

int Tkapiayarform::gecerliCihazNo() const
{
    // Gives -1 when no row is current, which baglan treats as nothing to connect.
    const int satir = izgara()->gecerliSatir();
    return satir < 0 ? -1
                     : izgara()->veri()->record(satir).value(QStringLiteral("cihazno")).toInt();
}

void Tkapiayarform::ekle()
{
    // The new row gets its terminal object at once.
    if (numaraliEkle() >= 0 && m_link)
        m_link->cihazlarDegisti();
}

void Tkapiayarform::sil()
{
    const int satir = izgara()->gecerliSatir();
    if (satir < 0)
        return;
    // The delete goes ahead only once the user confirms.
    if (!m_prompter.ask(QString(), QStringLiteral("Are you sure want to delete this device? "),
                        Prompter::Icon::Warning, false)) {
        return;
    }
    // Any open editor is closed before its row is removed.
    izgara()->duzenlemeyiBirak();
    // A refused delete warns only when the records report an error text; the link is told of the
    // change either way.
    if (!kayitlar().sil(satir) && !kayitlar().hata().isEmpty())
        uyar(kayitlar().hata());
    // The deleted device's terminal object goes.
    if (m_link)
        m_link->cihazlarDegisti();
}

void Tkapiayarform::baglan()
{
    const int cihazno = gecerliCihazNo();
    // The link reads the stored row: what was typed is posted first.
    if (m_link && cihazno >= 0 && izgara()->kaydet())
        m_link->pencereDugmesi(cihazno);
}
