/*
 * The door-groups dialog: a VeriIzgarasi over the door-group table with the door-group columns and
 * a navigator, laid out by tabloPenceresiDuzeni, which also returns the close button. done posts
 * the grid first and closes only when that post succeeds.
 */
#include "tkapigrupform.h"

#include "kolonlar.h"
#include "kolonmodeli.h"
#include "tdatalar.h"
#include "verigezgini.h"
#include "veriizgarasi.h"

#include <QHeaderView>
#include <QPushButton>

Tkapigrupform::Tkapigrupform(Tdatalar &datalar, Prompter &prompter, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("kapigrupform"));
    setWindowTitle(QStringLiteral("Door Groups"));

    m_izgara = new VeriIzgarasi(this);
    m_izgara->setObjectName(QStringLiteral("kapigrupgrid"));
    m_izgara->kur(*datalar.kapigruptable, kapiGrubuKolonlari(), nullptr, prompter);
    m_gezgin = new VeriGezgini(*m_izgara, this);

    m_kapat = tabloPenceresiDuzeni(this, m_gezgin, m_izgara);

    // The name takes the room; the flag needs only its box.
    m_izgara->horizontalHeader()->setStretchLastSection(false);
    // Only the name column stretches; the others keep their own widths.
    m_izgara->horizontalHeader()->setSectionResizeMode(
        m_izgara->kolonModeli()->kolon(QStringLiteral("kapi_adi")), QHeaderView::Stretch);
    resize(460, 420);
}

void Tkapigrupform::done(int sonuc)
{
    if (!m_izgara->kaydet())
        return;
    QDialog::done(sonuc);
}
