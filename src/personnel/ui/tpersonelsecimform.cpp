/*
 * A dialog for picking personnel. The constructor loads the persons in the given scope into a
 * PersonelListesi and wraps it in a PersonelFiltresi that the grid shows. Changes to the card
 * boxes or the three code lists rebuild the whole selection for the filter, while the search text
 * goes to the filter on its own. Code lists are re-read each time the dialog is shown, and
 * m_dolduruluyor shuts out filter runs while the code sets controls itself. On OK, done() keeps
 * the ids still in the filter as an IN list and clears the controls for the next opening.
 */
#include "tpersonelsecimform.h"

#include "idlistesi.h"
#include "kodtablolari.h"
#include "kontrollistesi.h"
#include "personeldenetimi.h"
#include "personelgridi.h"
#include "personellistesi.h"
#include "tdatalar.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Longest card number a box accepts. Half of it sets the boxes' minimum width, and a
// double-clicked card is cut to it.
constexpr int kKartUzunlugu = 20;

// Builds an editable combo that lists the card column of the whole, unfiltered list. NoInsert
// keeps typed text out of the model, and index -1 starts the box empty, so no range end is set.
QComboBox *kartKutusu(PersonelListesi *personel, const char *ad, QWidget *parent)
{
    auto *kutu = new QComboBox(parent);
    kutu->setObjectName(QString::fromLatin1(ad));
    kutu->setEditable(true);
    kutu->setInsertPolicy(QComboBox::NoInsert);
    // The persons' card numbers, shared with the list rather than copied.
    kutu->setModel(personel);
    kutu->setModelColumn(PersonelListesi::Kartno);
    // Sizing to the longest of thousands of card numbers would read them all.
    kutu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    kutu->setMinimumContentsLength(kKartUzunlugu / 2);
    kutu->lineEdit()->setMaxLength(kKartUzunlugu);
    kutu->setCurrentIndex(-1);
    return kutu;
}

} // namespace

Tpersonelsecimform::Tpersonelsecimform(Tdatalar &datalar, const QString &kapsam,
                                       QWidget *parent)
    : QDialog(parent), m_datalar(datalar)
{
    setObjectName(QStringLiteral("personelsecimform"));
    setWindowTitle(QStringLiteral("Select Personnel"));

    m_personel = new PersonelListesi(this);
    // On a failed load the error is shown and the dialog is still built.
    if (!m_personel->yukle(datalar.baglanti, kapsam)) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              datalar.baglanti.lastError().text());
    }
    // The grid shows this filter, while the card boxes use m_personel directly, so any card in
    // scope can be picked as a range end whatever the filter hides.
    m_filtre = new PersonelFiltresi(*m_personel, this);

    m_kartBas = kartKutusu(m_personel, "kartbas", this);
    m_kartSon = kartKutusu(m_personel, "kartson", this);
    m_sirketler = new KontrolListesi(this);
    m_sirketler->setObjectName(QStringLiteral("sirketler"));
    m_departmanlar = new KontrolListesi(this);
    m_departmanlar->setObjectName(QStringLiteral("departmanlar"));
    m_bolumler = new KontrolListesi(this);
    m_bolumler->setObjectName(QStringLiteral("bolumler"));
    m_arama = aramaKutusu(this);
    m_liste = personelGridi(*m_filtre, this);

    const Ayarlar &ayarlar = datalar.ayarlar;
    auto *secim = new QGridLayout;
    secim->addWidget(new QLabel(QStringLiteral("From Card"), this), 0, 0);
    secim->addWidget(m_kartBas, 0, 1);
    secim->addWidget(new QLabel(QStringLiteral("To Card"), this), 0, 2);
    secim->addWidget(m_kartSon, 0, 3);
    const QString bosluk = QStringLiteral("    ");
    secim->addWidget(new QLabel(bosluk + kodAdi(KodTablosu::Sirket, ayarlar), this), 1, 0);
    secim->addWidget(m_sirketler, 1, 1);
    secim->addWidget(new QLabel(bosluk + kodAdi(KodTablosu::Departman, ayarlar), this), 1, 2);
    secim->addWidget(m_departmanlar, 1, 3);
    secim->addWidget(new QLabel(bosluk + kodAdi(KodTablosu::Bolum, ayarlar), this), 2, 0);
    secim->addWidget(m_bolumler, 2, 1);
    secim->addWidget(new QLabel(QStringLiteral("Search Personnel"), this), 3, 0);
    secim->addWidget(m_arama, 3, 1, 1, 3);
    secim->setColumnStretch(1, 1);
    secim->setColumnStretch(3, 1);

    auto *dugmeler = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    dugmeler->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    dugmeler->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(dugmeler, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(dugmeler, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->addLayout(secim);
    yerlesim->addWidget(m_liste, 1);
    yerlesim->addWidget(dugmeler);

    // All five selection controls go through secimFiltresi, which re-reads every one of them, so
    // the order of edits does not matter.
    for (QComboBox *kart : {m_kartBas, m_kartSon})
        connect(kart, &QComboBox::editTextChanged, this, &Tpersonelsecimform::secimFiltresi);
    for (KontrolListesi *kodlar : {m_sirketler, m_departmanlar, m_bolumler})
        connect(kodlar, &KontrolListesi::degisti, this, &Tpersonelsecimform::secimFiltresi);
    connect(m_arama, &QLineEdit::textChanged, this, &Tpersonelsecimform::aramaFiltresi);
    connect(m_liste, &QTableView::doubleClicked, this, &Tpersonelsecimform::ciftTiklandi);
    resize(640, 600);
}

void Tpersonelsecimform::showEvent(QShowEvent *event)
{
    kodlariDoldur();
    QDialog::showEvent(event);
}

void Tpersonelsecimform::kodlariDoldur()
{
    // Any degisti that setOgeler emits while the three lists are refilled is ignored, so no filter
    // run sees half-filled lists.
    m_dolduruluyor = true;
    const QList<QPair<KontrolListesi *, KodTablosu>> listeler = {
        {m_sirketler, KodTablosu::Sirket},
        {m_departmanlar, KodTablosu::Departman},
        {m_bolumler, KodTablosu::Bolum},
    };
    for (const auto &[liste, tablo] : listeler) {
        QList<Kod> kodlar;
        kodlariOku(m_datalar.baglanti, tablo, kodlar);
        QList<QPair<QString, qint64>> ogeler;
        for (const Kod &kod : kodlar)
            ogeler.append({kod.aciklama, kod.id});
        liste->setOgeler(ogeler);
    }
    m_dolduruluyor = false;
}

// Returns early while the guard is set. Code that sets the guard itself calls this once
// afterwards, as ciftTiklandi does.
void Tpersonelsecimform::secimFiltresi()
{
    if (m_dolduruluyor)
        return;
    SecimFiltresi secim;
    secim.kartBas = m_kartBas->currentText();
    secim.kartSon = m_kartSon->currentText();
    secim.sirketler = SecimFiltresi::kodlar(m_sirketler->metin());
    secim.departmanlar = SecimFiltresi::kodlar(m_departmanlar->metin());
    secim.bolumler = SecimFiltresi::kodlar(m_bolumler->metin());
    m_filtre->setSecim(secim);
}

void Tpersonelsecimform::aramaFiltresi()
{
    m_filtre->setArama(m_arama->text());
}

// Double-clicking a row toggles a one-card range. With card 1234 and both boxes empty, both become
// 1234 and the list narrows to that card; a second double-click while both hold 1234 clears them.
// The row index is of the filter, so satir maps it through the filter.
void Tpersonelsecimform::ciftTiklandi(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // Cut to the boxes' length limit, so the comparison below matches the text the boxes can hold.
    const QString kart = m_filtre->satir(index.row()).kartno.left(kKartUzunlugu);
    const bool ayni = m_kartBas->currentText() == kart && m_kartSon->currentText() == kart;
    // One filter run for both ends.
    m_dolduruluyor = true;
    m_kartBas->setEditText(ayni ? QString() : kart);
    m_kartSon->setEditText(ayni ? QString() : kart);
    m_dolduruluyor = false;
    secimFiltresi();
}

// The IN list is taken only on Accepted and before the controls are cleared; on a cancel the
// previous list is kept.
void Tpersonelsecimform::done(int sonuc)
{
    if (sonuc == QDialog::Accepted)
        m_inListesi = ::inListesi(m_filtre->kimlikler());
    // Card boxes and code lists are cleared with the guard set, so the dialog opens with no
    // selection next time.
    m_dolduruluyor = true;
    m_kartBas->setEditText(QString());
    m_kartSon->setEditText(QString());
    for (KontrolListesi *kodlar : {m_sirketler, m_departmanlar, m_bolumler})
        kodlar->temizle();
    m_dolduruluyor = false;
    m_kartBas->setFocus();
    QDialog::done(sonuc);
}
