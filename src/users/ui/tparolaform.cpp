/*
 * Builds the Change Password dialog: three masked line edits in a form, with OK and Cancel buttons
 * that only accept or reject. Checking and storing what was typed is left to the caller, which
 * reads the fields through the getters.
 */
#include "tparolaform.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tparolaform::Tparolaform(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("parolaform"));
    setWindowTitle(QStringLiteral("Change Password"));
    // Each field hides its input and keeps at least 220 pixels of width. Its object name is the
    // given name.
    auto parolaAlani = [this](const char *ad) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(ad));
        e->setEchoMode(QLineEdit::Password);
        e->setMinimumWidth(220);
        return e;
    };
    m_eskiparola = parolaAlani("eskiparola");
    m_yeniparola = parolaAlani("yeniparola");
    m_yeniparolatekrar = parolaAlani("yeniparolatekrar");

    auto *alanlar = new QFormLayout;
    alanlar->addRow(QStringLiteral("   Old Password"), m_eskiparola);
    alanlar->addRow(QStringLiteral("   New Password"), m_yeniparola);
    alanlar->addRow(QStringLiteral("    ReEnter New Password"), m_yeniparolatekrar);

    m_tamam = new QPushButton(QStringLiteral("OK"), this);
    m_tamam->setObjectName(QStringLiteral("tamambuton"));
    // OK is the default button, so Enter accepts from any field.
    m_tamam->setDefault(true);
    m_iptal = new QPushButton(QStringLiteral("Cancel"), this);
    m_iptal->setObjectName(QStringLiteral("iptalbuton"));
    connect(m_tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_iptal, &QPushButton::clicked, this, &QDialog::reject);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(m_tamam);
    dugmeler->addWidget(m_iptal);

    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->addLayout(alanlar);
    yerlesim->addLayout(dugmeler);
    // The size is fixed to the layout's hint, so the dialog cannot be resized.
    setFixedSize(sizeHint());
}
