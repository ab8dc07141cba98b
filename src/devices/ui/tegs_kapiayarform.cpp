/*
 * The EGS device window on top of CihazPenceresi. It adds an addressing button that is enabled
 * only when a link exists, and numbers hand-added rows through numaraliEkle. It also mirrors the
 * link's work in a progress window: each start shows that window with the given title and its bar
 * hidden, and each end shows the bar again and closes the window.
 */
#include "tegs_kapiayarform.h"

#include "devicelink.h"
#include "kolonlar.h"
#include "thesapform.h"
#include "verigezgini.h"
#include "veriizgarasi.h"

#include <QProgressBar>
#include <QPushButton>

Tegs_kapiayarform::Tegs_kapiayarform(Tdatalar &datalar, DeviceLink *link, Prompter &prompter,
                                     QWidget *parent)
    : CihazPenceresi(datalar, CihazModeli::Egs, prompter, parent), m_link(link)
{
    setObjectName(QStringLiteral("egs_kapiayarform"));
    m_adresleme = dugmeEkle(QStringLiteral("Appoint Adress"), QStringLiteral("baglanbuton"));
    // Without a link, addressing cannot run, so the button stays disabled.
    m_adresleme->setEnabled(m_link != nullptr);
    connect(m_adresleme, &QPushButton::clicked, this, &Tegs_kapiayarform::adresle);
    gezgin()->setIslem(VeriGezgini::Dugme::Ekle, [this] { ekle(); });

    // Over this window, which is itself centred on the main window.
    m_hesapform = new Thesapform(this);
    m_hesapform->setWindowModality(Qt::ApplicationModal);
    if (m_link) {
        connect(m_link, &DeviceLink::calismaBasladi, this, [this](const QString &baslik) {
            m_hesapform->setWindowTitle(baslik);
            m_hesapform->cubuk()->hide();
            m_hesapform->show();
        });
        connect(m_link, &DeviceLink::calismaBitti, this, [this] {
            m_hesapform->cubuk()->show();
            m_hesapform->close();
        });
    }
}

void Tegs_kapiayarform::ekle()
{
    numaraliEkle();
}

// Passes -1 instead of a device number, and only after the grid has posted its edits.
void Tegs_kapiayarform::adresle()
{
    // Addressing starts from an empty device table: nothing typed may be pending.
    if (m_link && izgara()->kaydet())
        m_link->pencereDugmesi(-1);
}
