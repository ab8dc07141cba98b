/*
 * Builds the visitor selection dialog: a search box that narrows ZiyaretciListesi whenever its
 * text changes, a read-only grid, read-only detail boxes for the focused visitor, and Delete,
 * Refresh, Select and Close. sec() resets the choice through hazirla(), runs the dialog modally
 * and returns m_secilenId. Only secVeKapat() sets m_secilenId, so closing the dialog, or choosing
 * with no visitor focused, leaves kSecimYok. Each list reload focuses the first row and refreshes
 * the details from odaktaki().
 */
#include "tziyaretcisecform.h"

#include "gezintidugmesi.h"
#include "listeler.h"
#include "prompter.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

Tziyaretcisecform::Tziyaretcisecform(Database &db, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_islem(db), m_prompter(prompter)
{
    setObjectName(QStringLiteral("ziyaretcisecform"));
    setWindowTitle(QStringLiteral("Visitor Selection"));
    m_liste = new ZiyaretciListesi(db, this);

    m_arama = new QLineEdit(this);
    m_arama->setObjectName(QStringLiteral("isimedit"));
    // Search text is capped at 50 characters.
    m_arama->setMaxLength(50);
    m_izgara = new QTableView(this);
    m_izgara->setObjectName(QStringLiteral("ziyaretcigrid"));
    m_izgara->setModel(m_liste);
    m_izgara->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_izgara->setSelectionMode(QAbstractItemView::SingleSelection);
    m_izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_izgara->verticalHeader()->hide();
    m_izgara->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_izgara->horizontalHeader()->resizeSection(1, 150);

    // Makes a read-only line edit with the given object name for one detail field.
    auto salt = [this](const char *ad) {
        auto *kutu = new QLineEdit(this);
        kutu->setObjectName(QString::fromLatin1(ad));
        kutu->setReadOnly(true);
        return kutu;
    };
    m_firma = salt("firmaedit");
    m_telefon = salt("teledit");
    m_cep = salt("cepedit");
    m_aciklama = new QPlainTextEdit(this);
    m_aciklama->setObjectName(QStringLiteral("aciklamaedit"));
    m_aciklama->setReadOnly(true);
    m_aciklama->setFixedHeight(60);
    auto *bilgi = new QGroupBox(QStringLiteral("Visitor Informations"), this);
    auto *bilgiForm = new QFormLayout(bilgi);
    bilgiForm->addRow(QStringLiteral("Firm / Company"), m_firma);
    bilgiForm->addRow(QStringLiteral("Telephone Nr"), m_telefon);
    bilgiForm->addRow(QStringLiteral("Cell Phone Nr"), m_cep);
    bilgiForm->addRow(QStringLiteral("Notes about visitor"), m_aciklama);

    auto *silDugmesi = gezintiDugmesi(Simgeler::Gezinti::Sil, QStringLiteral("Delete"),
                                      QStringLiteral("Ziyaretçiyi Sil"), QStringLiteral("sil"), this);
    auto *yenile = gezintiDugmesi(Simgeler::Gezinti::Yenile, QStringLiteral("Refresh"),
                                  QStringLiteral("Bilgileri Güncelle"), QStringLiteral("yenile"),
                                  this);
    auto *sec = new QPushButton(QStringLiteral("Select"), this);
    sec->setObjectName(QStringLiteral("secbuton"));
    auto *kapat = new QPushButton(QStringLiteral("Close"), this);
    kapat->setObjectName(QStringLiteral("kapatbuton"));
    kapat->setAutoDefault(false);

    auto *arama = new QFormLayout;
    arama->addRow(QStringLiteral("Visitor Name or Identity Card Number"), m_arama);
    auto *gezgin = new QHBoxLayout;
    gezgin->addWidget(silDugmesi);
    gezgin->addWidget(yenile);
    gezgin->addStretch();
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(sec);
    dugmeler->addWidget(kapat);
    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->addLayout(arama);
    yerlesim->addWidget(m_izgara, 1);
    yerlesim->addWidget(bilgi);
    yerlesim->addLayout(gezgin);
    yerlesim->addLayout(dugmeler);
    resize(560, 600);

    // Typed letters become capitals, as the visitors' names are kept.
    connect(m_arama, &QLineEdit::textEdited, this, [this](const QString &metin) {
        // Turkish upper-casing maps a dotted i to İ, so typing "ali" gives "ALİ". textEdited fires
        // only for user edits, so the setText below does not call this again. The cursor is put
        // back because setText moves it to the end.
        const QString buyuk = QLocale(QLocale::Turkish).toUpper(metin);
        if (buyuk != metin) {
            const int imlec = m_arama->cursorPosition();
            m_arama->setText(buyuk);
            m_arama->setCursorPosition(imlec);
        }
    });
    // Every text change, typed or set from code, reloads the list.
    connect(m_arama, &QLineEdit::textChanged, this, &Tziyaretcisecform::filtrele);
    connect(m_izgara->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Tziyaretcisecform::bilgileriGoster);
    // When a reload lists nobody, no row is current and odaktaki() is empty, so the detail boxes
    // are cleared.
    connect(m_liste, &QAbstractItemModel::modelReset, this, [this] {
        if (m_liste->rowCount() > 0)
            m_izgara->selectRow(0);
        bilgileriGoster();
    });
    connect(silDugmesi, &QToolButton::clicked, this, &Tziyaretcisecform::sil);
    // Refresh reruns the search with the current text.
    connect(yenile, &QToolButton::clicked, this, &Tziyaretcisecform::filtrele);
    connect(sec, &QPushButton::clicked, this, &Tziyaretcisecform::secVeKapat);
    connect(m_izgara, &QTableView::doubleClicked, this, &Tziyaretcisecform::secVeKapat);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
}

void Tziyaretcisecform::hazirla()
{
    m_secilenId = kSecimYok;
    // clear() on an empty box changes nothing and emits no textChanged, so the list is loaded
    // directly. Otherwise clear() emits textChanged, which calls filtrele with the empty text.
    if (m_arama->text().isEmpty())
        filtrele();
    else
        m_arama->clear();
    m_arama->setFocus();
}

int Tziyaretcisecform::sec()
{
    hazirla();
    exec();
    // This is kSecimYok unless Select or a double click found a focused visitor.
    return m_secilenId;
}

void Tziyaretcisecform::filtrele()
{
    if (!m_liste->filtrele(m_arama->text()))
        m_prompter.inform(QStringLiteral("Error"), m_liste->hata(), Prompter::Icon::Error);
}

Ziyaretci Tziyaretcisecform::odaktaki() const
{
    Ziyaretci v;
    const int satir = m_izgara->currentIndex().row();
    // A row out of range, including -1 when nothing is current, gives a default Ziyaretci; the
    // callers here test its id against 0.
    if (satir < 0 || satir >= m_liste->rowCount())
        return v;
    auto alan = [&](const char *ad) { return m_liste->deger(satir, QString::fromLatin1(ad)).toString(); };
    v.id = m_liste->ziyaretciId(satir);
    v.adisoyadi = alan("adisoyadi");
    v.kimlikno = alan("kimlikno");
    v.firma = alan("firma");
    v.telefon = alan("telefon");
    v.cep = alan("cep");
    v.aciklama = alan("aciklama");
    return v;
}

void Tziyaretcisecform::bilgileriGoster()
{
    const Ziyaretci v = odaktaki();
    m_firma->setText(v.firma);
    m_telefon->setText(v.telefon);
    m_cep->setText(v.cep);
    m_aciklama->setPlainText(v.aciklama);
}

void Tziyaretcisecform::secVeKapat()
{
    const Ziyaretci v = odaktaki();
    // With no visitor focused the dialog still closes, and the earlier value stays, which is
    // kSecimYok after hazirla().
    if (v.id > 0)
        m_secilenId = v.id;
    accept();
}

void Tziyaretcisecform::sil()
{
    const Ziyaretci v = odaktaki();
    if (v.id <= 0)
        return;
    if (!m_prompter.ask(QStringLiteral("Warning"), QStringLiteral("Are you sure want to delete the visitor? "),
                        Prompter::Icon::Warning, false)) {
        return;
    }
    // The search is rerun after the delete even when it fails, so the grid is reloaded either way.
    if (!m_islem.ziyaretciSil(v.id))
        m_prompter.inform(QStringLiteral("Error"), m_islem.hata(), Prompter::Icon::Error);
    filtrele();
}
