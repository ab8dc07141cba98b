/*
 * Edits the PDKS connection settings kept in access.ini and tests them on its own Database
 * connection. showEvent reloads the fields from the ini on each show from the program. baglan
 * reopens the connection with the typed values and unlocks the card-number choice only on success,
 * and kaydet writes the typed values back. done saves only while the choice is unlocked and then
 * closes the connection in every case.
 */
#include "tpdksayarform.h"

#include "accessini.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// The connection is named pdks_ayar.
Tpdksayarform::Tpdksayarform(AccessIni &ini, QWidget *parent)
    : QDialog(parent), m_ini(ini), m_kaynak(QStringLiteral("pdks_ayar"))
{
    setObjectName(QStringLiteral("pdksayarform"));
    setWindowTitle(QStringLiteral("Tavelnor PDKS connection settings"));

    // Builds one line edit with its object name and a common minimum width.
    auto alan = [this](const char *ad) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(ad));
        e->setMinimumWidth(240);
        return e;
    };
    m_host = alan("hostedit");
    m_kullanici = alan("kullaniciedit");
    m_parola = alan("parolaedit");
    m_parola->setEchoMode(QLineEdit::Password);
    m_veritabani = alan("veritabaniedit");
    auto *veritabani = new QGroupBox(QStringLiteral("Tavelnor PDKS database settings"), this);
    auto *veritabaniAlanlari = new QFormLayout(veritabani);
    veritabaniAlanlari->addRow(QStringLiteral("    Host"), m_host);
    veritabaniAlanlari->addRow(QStringLiteral("    User Name"), m_kullanici);
    veritabaniAlanlari->addRow(QStringLiteral("    Password"), m_parola);
    veritabaniAlanlari->addRow(QStringLiteral("    Database"), m_veritabani);

    m_kartno = new QComboBox(this);
    m_kartno->setObjectName(QStringLiteral("kartnobox"));
    m_kartno->addItems(kartKaynaklari());
    auto *aktarim = new QGroupBox(QStringLiteral("Transfer fields from Tavelnor PDKS"), this);
    auto *aktarimAlanlari = new QFormLayout(aktarim);
    aktarimAlanlari->addRow(QStringLiteral("   Card No"), m_kartno);

    m_durum = new QLabel(this);
    m_durum->setObjectName(QStringLiteral("durum"));
    m_durum->setWordWrap(true);

    m_baglan = new QPushButton(QStringLiteral("Connect"), this);
    m_baglan->setObjectName(QStringLiteral("baglanbuton"));
    m_kaydet = new QPushButton(QStringLiteral("Save Settings"), this);
    m_kaydet->setObjectName(QStringLiteral("kaydetbuton"));
    m_kapat = new QPushButton(QStringLiteral("Close"), this);
    m_kapat->setObjectName(QStringLiteral("kapatbuton"));
    // No button is auto-default, so Enter in a field presses none of them.
    for (QPushButton *d : {m_baglan, m_kaydet, m_kapat})
        d->setAutoDefault(false);
    connect(m_baglan, &QPushButton::clicked, this, &Tpdksayarform::baglan);
    connect(m_kaydet, &QPushButton::clicked, this, &Tpdksayarform::kaydet);
    connect(m_kapat, &QPushButton::clicked, this, &QDialog::accept);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addWidget(m_baglan);
    dugmeler->addStretch();
    dugmeler->addWidget(m_kaydet);
    dugmeler->addWidget(m_kapat);

    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->addWidget(veritabani);
    yerlesim->addWidget(aktarim);
    yerlesim->addWidget(m_durum);
    yerlesim->addLayout(dugmeler);
    setFixedWidth(440);
}

void Tpdksayarform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show, coming from the window system, keeps what was typed; only a show from
    // the program reloads the ini.
    if (event->spontaneous())
        return;
    const PdksAyarlari a = PdksAyarlari::oku(m_ini);
    m_host->setText(a.kaynak.server);
    m_kullanici->setText(a.kaynak.user);
    m_parola->setText(a.kaynak.password);
    m_veritabani->setText(a.kaynak.database);
    // A stored kartno for which kartKaynagiSutunu gives no column leaves the box with no selection
    // (-1).
    m_kartno->setCurrentIndex(kartKaynagiSutunu(a.kartno).isEmpty() ? -1 : a.kartno);
    // The choice stays locked until baglan succeeds, even for settings saved before.
    m_kartno->setEnabled(false);
    m_durum->setText(QStringLiteral("Connect to choose the card number source."));
}

PdksAyarlari Tpdksayarform::yazilanlar() const
{
    // The port is not edited here; it stays as access.ini has it.
    PdksAyarlari a = PdksAyarlari::oku(m_ini);
    a.kaynak.server = m_host->text();
    a.kaynak.user = m_kullanici->text();
    a.kaynak.password = m_parola->text();
    a.kaynak.database = m_veritabani->text();
    // currentIndex is -1 when nothing is chosen; kaydet replaces that value before writing.
    a.kartno = m_kartno->currentIndex();
    return a;
}

void Tpdksayarform::baglan()
{
    m_kartno->setEnabled(false);
    // The old connection is closed first, so a failed attempt leaves it closed and bagli() false.
    m_kaynak.close();
    const PdksAyarlari a = yazilanlar();
    if (m_kaynak.open(a.kaynak)) {
        m_kartno->setEnabled(true);
        m_durum->setText(
            QStringLiteral("Connected to %1 on %2.").arg(a.kaynak.database, a.kaynak.server));
    } else {
        // The reason shown is the connection's lastError() text.
        m_durum->setText(QStringLiteral("Cannot connect: %1").arg(m_kaynak.lastError().text()));
    }
}

void Tpdksayarform::kaydet()
{
    PdksAyarlari a = yazilanlar();
    // No choice writes a number that names no column.
    if (a.kartno < 0)
        a.kartno = PdksAyarlari().kartno;
    // The second argument is whether the connection is open at the moment of saving.
    a.yaz(m_ini, m_kaynak.isOpen());
}

void Tpdksayarform::done(int sonuc)
{
    // An enabled choice means the last baglan succeeded, so closing saves only settings that
    // connected; the Save Settings button saves whatever is typed.
    if (m_kartno->isEnabled())
        kaydet();
    m_kaynak.close();
    QDialog::done(sonuc);
}
