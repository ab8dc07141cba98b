#include "tkapigrupform.h"

#include "kolonlar.h"
#include "kolonmodeli.h"
#include "tdatalar.h"
#include "verigezgini.h"
#include "veriizgarasi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

Tkapigrupform::Tkapigrupform(Tdatalar &datalar, Prompter &prompter, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("kapigrupform"));
    setWindowTitle(QStringLiteral("Door Groups"));

    m_izgara = new VeriIzgarasi(this);
    m_izgara->setObjectName(QStringLiteral("kapigrupgrid"));
    m_izgara->kur(*datalar.kapigruptable, kapiGrubuKolonlari(), nullptr, prompter);
    m_gezgin = new VeriGezgini(*m_izgara, this);

    m_kapat = new QPushButton(QStringLiteral("Close"), this);
    m_kapat->setObjectName(QStringLiteral("kapatbuton"));
    m_kapat->setAutoDefault(false);
    connect(m_kapat, &QPushButton::clicked, this, &QDialog::accept);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(m_kapat);

    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->addWidget(m_gezgin);
    yerlesim->addWidget(m_izgara, 1);
    yerlesim->addLayout(dugmeler);

    // The name takes the room; the flag needs only its box.
    m_izgara->horizontalHeader()->setStretchLastSection(false);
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
