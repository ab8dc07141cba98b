/*
 * Builds the frameless login dialog over a fixed background picture. The window takes the
 * picture's size, and the fields and buttons are laid out inside margins that leave the picture's
 * header free. Connect accepts and Cancel rejects, and each showing centres the dialog on the
 * primary screen. The caller prefills the fields, runs exec() and reads them back.
 */
#include "tfrmlogin.h"

#include "hakkinda.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

TfrmLogin::TfrmLogin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_arkaplan(QStringLiteral(":/access/giris-arkaplan.png"))
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("User Access"));
    // The window size comes from the picture, so the layout margins below are measured against the
    // picture.
    setFixedSize(m_arkaplan.size());

    m_useredit = new QLineEdit(this);
    m_useredit->setObjectName(QStringLiteral("useredit"));
    m_parolaedit = new QLineEdit(this);
    m_parolaedit->setObjectName(QStringLiteral("parolaedit"));
    m_parolaedit->setEchoMode(QLineEdit::Password);
    m_parolakontrol = new QCheckBox(QStringLiteral("Remember Password"), this);
    m_parolakontrol->setObjectName(QStringLiteral("parolakontrol"));
    m_baglan = new QPushButton(QStringLiteral("Connect"), this);
    m_baglan->setObjectName(QStringLiteral("baglan"));
    // As the default button, Connect is pressed by Enter in either field.
    m_baglan->setDefault(true);
    m_iptal = new QPushButton(QStringLiteral("Cancel"), this);
    m_iptal->setObjectName(QStringLiteral("iptal"));
    connect(m_baglan, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_iptal, &QPushButton::clicked, this, &QDialog::reject);

    auto *alanlar = new QGridLayout;
    alanlar->setHorizontalSpacing(12);
    alanlar->setVerticalSpacing(10);
    alanlar->addWidget(new QLabel(QStringLiteral("User Name:"), this), 0, 0);
    alanlar->addWidget(m_useredit, 0, 1);
    alanlar->addWidget(new QLabel(QStringLiteral("Password:"), this), 1, 0);
    alanlar->addWidget(m_parolaedit, 1, 1);
    alanlar->addWidget(m_parolakontrol, 2, 1);
    auto *butonlar = new QHBoxLayout;
    butonlar->addStretch();
    butonlar->addWidget(m_baglan);
    butonlar->addWidget(m_iptal);

    auto *duzen = new QVBoxLayout(this);
    // The header of the background picture stays free.
    duzen->setContentsMargins(36, 92, 36, 18);
    duzen->addLayout(alanlar);
    duzen->addStretch();
    duzen->addLayout(butonlar);
}

void TfrmLogin::paintEvent(QPaintEvent *)
{
    // The whole picture is drawn at the origin; the child widgets paint over it.
    QPainter(this).drawPixmap(0, 0, m_arkaplan);
}

void TfrmLogin::showEvent(QShowEvent *event)
{
    // Centred on the full screen geometry at every showing, before the base class handles the
    // event.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(Hakkinda::ortala(screen->geometry(), size()));
    QDialog::showEvent(event);
}
