/*
 * Edits one device row through a dialog. A QDataWidgetMapper with manual submit binds the name,
 * direction and door group widgets to row `satir` of the device dataset. The number field is not
 * mapped; its text goes to the caller's check as typed. OK first writes the mapped fields into the
 * row, then asks the check, and closes only when the check agrees. Cancel reverts the row, so the
 * dataset loses whatever the dialog wrote into it.
 */
#include "tyenicihazform.h"

#include "dataset.h"
#include "degerkutusu.h"
#include "kolonlar.h"

#include <QDataWidgetMapper>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

Tyenicihazform::Tyenicihazform(Dataset &cihazlar, Dataset &kapiGruplari, int satir,
                               QWidget *parent)
    : QDialog(parent), m_cihazlar(cihazlar), m_satir(satir)
{
    setObjectName(QStringLiteral("yenicihazform"));
    setWindowTitle(QStringLiteral("New Device"));

    // The number starts as "1" and is selected when the dialog opens, so the first keystroke
    // replaces it.
    m_numara = new QLineEdit(QStringLiteral("1"), this);
    m_numara->setObjectName(QStringLiteral("cihaznoedit"));
    // Digits only, few enough to be read as a number.
    m_numara->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), m_numara));
    // The field accepts at most 50 characters, however long the column is.
    m_ad = new QLineEdit(this);
    m_ad->setObjectName(QStringLiteral("cihazadiedit"));
    m_ad->setMaxLength(50);
    m_girisCikis = new DegerKutusu(this);
    m_girisCikis->setObjectName(QStringLiteral("giriscikisbox"));
    m_girisCikis->setSecenekler(Secenekler::girisCikisTurkce());
    m_kapiGrubu = new DegerKutusu(this);
    m_kapiGrubu->setObjectName(QStringLiteral("kapigrububox"));
    // The door group choices are caption and id pairs, one per row of kapiGruplari, in dataset
    // order. An empty dataset gives an empty list.
    QList<QPair<QString, int>> kapilar;
    const int id = kapiGruplari.col(QStringLiteral("id"));
    const int adi = kapiGruplari.col(QStringLiteral("kapi_adi"));
    for (int i = 0; i < kapiGruplari.rowCount(); ++i)
        kapilar.append({kapiGruplari.index(i, adi).data().toString(),
                        kapiGruplari.index(i, id).data().toInt()});
    m_kapiGrubu->setSecenekler(kapilar);

    m_esleyici = new QDataWidgetMapper(this);
    // With ManualSubmit, nothing typed reaches the row until accept calls submit.
    m_esleyici->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    m_esleyici->setModel(&m_cihazlar);
    m_esleyici->addMapping(m_ad, m_cihazlar.col(QStringLiteral("cihazadi")), "text");
    m_esleyici->addMapping(m_girisCikis, m_cihazlar.col(QStringLiteral("giris_cikis")), "deger");
    m_esleyici->addMapping(m_kapiGrubu, m_cihazlar.col(QStringLiteral("kapi_grubu")), "deger");
    m_esleyici->setCurrentIndex(satir);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("Device No"), m_numara);
    form->addRow(QStringLiteral("Device Name"), m_ad);
    form->addRow(QStringLiteral("In / Out"), m_girisCikis);
    form->addRow(QStringLiteral("Door Group"), m_kapiGrubu);

    auto *dugmeler = new QDialogButtonBox(this);
    QPushButton *tamam = dugmeler->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    tamam->setObjectName(QStringLiteral("tamambuton"));
    tamam->setDefault(true);
    QPushButton *iptal =
        dugmeler->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    iptal->setObjectName(QStringLiteral("iptalbuton"));
    connect(dugmeler, &QDialogButtonBox::accepted, this, &Tyenicihazform::accept);
    connect(dugmeler, &QDialogButtonBox::rejected, this, &Tyenicihazform::reject);

    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(18, 16, 18, 12);
    yerlesim->setSpacing(14);
    yerlesim->addLayout(form);
    yerlesim->addWidget(dugmeler);
    setFixedWidth(360);
    m_numara->setFocus();
    m_numara->selectAll();
}

void Tyenicihazform::accept()
{
    // The row already holds the new name, direction and group when the check runs. If the check
    // refuses, the dialog stays open with those values still in the row, and a later Cancel
    // reverts them.
    m_esleyici->submit();
    if (m_onay && !m_onay(m_numara->text()))
        return;
    QDialog::accept();
}

void Tyenicihazform::reject()
{
    // A row index of -1, or a row that left the dataset while the dialog was open, is not
    // reverted.
    if (m_satir >= 0 && m_satir < m_cihazlar.rowCount())
        m_cihazlar.revertRow(m_satir);
    QDialog::reject();
}
