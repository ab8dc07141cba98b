/*
 * Modal card picker. sec calls hazirla to load KartSecimi for the visit's held card, runs the
 * dialog, and returns m_secilen. Typing in the search box narrows the list through filtrele and
 * selects its first row. Select and double-click both go to secVeKapat, which accepts with the
 * focused card's number or rejects when no card is focused.
 */
#include "tkartsecform.h"

#include "kartsecimi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

Tkartsecform::Tkartsecform(Database &db, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("kartsecform"));
    setWindowTitle(QStringLiteral("Selecting Card"));
    m_kartlar = new KartSecimi(db, this);

    m_arama = new QLineEdit(this);
    m_arama->setObjectName(QStringLiteral("kartnoedit"));
    // The search can be no longer than a card number as secVeKapat keeps it.
    m_arama->setMaxLength(20);
    m_izgara = new QTableView(this);
    m_izgara->setObjectName(QStringLiteral("kartgrid"));
    m_izgara->setModel(m_kartlar);
    m_izgara->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_izgara->setSelectionMode(QAbstractItemView::SingleSelection);
    m_izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_izgara->verticalHeader()->hide();
    m_izgara->horizontalHeader()->setStretchLastSection(true);

    auto *sec = new QPushButton(QStringLiteral("Select"), this);
    sec->setObjectName(QStringLiteral("secbuton"));
    auto *kapat = new QPushButton(QStringLiteral("Close"), this);
    kapat->setObjectName(QStringLiteral("kapatbuton"));
    kapat->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Search Card"), m_arama);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(sec);
    dugmeler->addWidget(kapat);
    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->addLayout(form);
    yerlesim->addWidget(m_izgara, 1);
    yerlesim->addLayout(dugmeler);
    resize(340, 440);

    // Selecting the first match gives secVeKapat a card after each change of the search.
    connect(m_arama, &QLineEdit::textChanged, this, [this](const QString &metin) {
        m_kartlar->filtrele(metin);
        if (m_kartlar->rowCount() > 0)
            m_izgara->selectRow(0);
    });
    connect(sec, &QPushButton::clicked, this, &Tkartsecform::secVeKapat);
    connect(m_izgara, &QTableView::doubleClicked, this, &Tkartsecform::secVeKapat);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
}

void Tkartsecform::hazirla(const QString &tutulanKart)
{
    // Cleared first, so a run that ends without a choice returns an empty number.
    m_secilen.clear();
    if (!m_kartlar->yukle(tutulanKart))
        QMessageBox::warning(this, QStringLiteral("Error"), m_kartlar->hata());
    // yukle lists every offered card, so the search text left from an earlier show is applied
    // again.
    m_kartlar->filtrele(m_arama->text());
    const int satir = m_kartlar->satir(tutulanKart);
    // If the held card is hidden by the search, or there is none, the first row is selected
    // instead.
    m_izgara->selectRow(satir >= 0 ? satir : 0);
    m_arama->setFocus();
}

QString Tkartsecform::sec(const QString &tutulanKart)
{
    hazirla(tutulanKart);
    exec();
    return m_secilen;
}

void Tkartsecform::secVeKapat()
{
    // With no card focused (the search hid every card) there is no choice.
    const QModelIndex gecerli = m_izgara->currentIndex();
    const QString kart = gecerli.isValid() ? m_kartlar->kartNo(gecerli.row()) : QString();
    if (kart.isEmpty()) {
        // Choosing with nothing focused closes the dialog as if Close had been pressed.
        reject();
        return;
    }
    // Only secVeKapat sets the result, so a rejected dialog returns the empty value hazirla left.
    m_secilen = kart.left(20);
    accept();
}
