/*
 * Dialog that edits the kartlar table in a VeriIzgarasi grid over a Dataset keyed on kartno, with
 * a VeriGezgini navigator working on that grid. Its three columns are the card number as free
 * text, the state as a list, and the visit number. The cards are selected again on every show, and
 * every close first saves the grid.
 */
#include "tkartform.h"

#include "database.h"
#include "dataset.h"
#include "kolonlar.h"
#include "kolonmodeli.h"
#include "verigezgini.h"
#include "veriizgarasi.h"

#include <QHeaderView>

Tkartform::Tkartform(Database &db, Prompter &prompter, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("kartform"));
    setWindowTitle(QStringLiteral("Visitor Card Definition"));

    m_kartlar
        = new Dataset(QStringLiteral("kartlar"), QStringLiteral("kartno"), db.handle(), this);
    m_kartlar->setTable(QStringLiteral("kartlar"));
    const QList<KolonTanimi> kolonlar{
        {QStringLiteral("kartno"), QStringLiteral("Card No"), KolonTanimi::Tur::Metin, false, {}},
        {QStringLiteral("durum"), QStringLiteral("State"), KolonTanimi::Tur::Liste, false,
            {{QStringLiteral("Active"), 0}, {QStringLiteral("In the Usage"), 1}}},
        {QStringLiteral("ziyaretno"), QStringLiteral("Visit No"), KolonTanimi::Tur::Sayi, false,
            {}},
    };
    m_izgara = new VeriIzgarasi(this);
    m_izgara->setObjectName(QStringLiteral("kartgrid"));
    m_izgara->kur(*m_kartlar, kolonlar, nullptr, prompter);
    m_gezgin = new VeriGezgini(*m_izgara, this);

    tabloPenceresiDuzeni(this, m_gezgin, m_izgara);
    // The number takes the room; state and visit need only their width.
    m_izgara->horizontalHeader()->setStretchLastSection(false);
    // The column is found by field name through the grid's column model rather than by a fixed
    // position.
    m_izgara->horizontalHeader()->setSectionResizeMode(
        m_izgara->kolonModeli()->kolon(QStringLiteral("kartno")), QHeaderView::Stretch);
    resize(520, 480);
}

void Tkartform::showEvent(QShowEvent *event)
{
    // Cards change through the visit window and other stations: read them afresh.
    m_kartlar->select();
    // Widths are fitted after the fresh read, so they follow the current contents.
    m_izgara->kolonlariSigdir();
    QDialog::showEvent(event);
}

void Tkartform::done(int sonuc)
{
    // Every close, accepted or rejected, goes through the save; a refused save keeps the dialog
    // open.
    if (!m_izgara->kaydet())
        return;
    QDialog::done(sonuc);
}
