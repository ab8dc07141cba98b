/*
 * Implements the visit dialog: the constructor builds the visitor boxes, the visited-person
 * combos, the door-permission table and the visit boxes, then wires every button and combo. The
 * dialog is entered through yeniZiyaret (mode 1, fresh start values) or ziyaretiAc (mode 2, a
 * stored visit). m_ziyaret holds the visit as stored, while the widgets hold the edits.
 * gosterilen() merges the two for kaydet, and satiriGoster pushes m_ziyaret back into the visit
 * boxes, which is how iptal and bitir drop edits. m_tutulanKart is the card stored for the visit
 * and is passed to both the save and the card picker. Every successful store, finish, delete or
 * card return emits ziyaretlerDegisti.
 */
#include "tziyaretform.h"

#include "gezintidugmesi.h"
#include "kapiizinmodeli.h"
#include "prompter.h"
#include "tkartsecform.h"
#include "tziyaretcisecform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// setBitis writes this date for an invalid moment, and bitisAni reads any date at or before it
// back as an invalid moment, so an empty finish survives a round trip through the box.
const QDate kBosTarih(1900, 1, 1); // the finish date box shows nothing at this date

// Begin and End are edited in hours and minutes.
class SaatDelegesi : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Other columns, such as Cihaz and Izin, keep the editor the base delegate picks for their
    // data.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        if (index.column() != KapiIzinModeli::Basla && index.column() != KapiIzinModeli::Bitis)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *editor = new QTimeEdit(parent);
        editor->setDisplayFormat(QStringLiteral("HH:mm"));
        return editor;
    }
};

// The name becomes the object name and uzunluk the most characters the box accepts; for example
// kutu("kimlikedit", 20, this) stops typing at the 20th character.
QLineEdit *kutu(const char *ad, int uzunluk, QWidget *parent)
{
    auto *k = new QLineEdit(parent);
    k->setObjectName(QString::fromLatin1(ad));
    k->setMaxLength(uzunluk);
    return k;
}

} // namespace

Tziyaretform::Tziyaretform(Database &db, Prompter &prompter, const QString &kapsamFiltresi,
                           QWidget *parent)
    : QDialog(parent), m_islem(db), m_prompter(prompter), m_kapsam(kapsamFiltresi)
{
    setObjectName(QStringLiteral("ziyaretform"));
    setWindowTitle(QStringLiteral("Visitor Entry"));
    // Both pickers are children of this dialog, made once here and reused by every kartSec and
    // ziyaretciSec call.
    m_kartSec = new Tkartsecform(db, this);
    m_ziyaretciSec = new Tziyaretcisecform(db, prompter, this);

    // Visitor Information.
    m_isim = kutu("isimedit", 50, this);
    m_kimlik = kutu("kimlikedit", 20, this);
    m_firma = kutu("firmaedit", 50, this);
    m_tel = kutu("teledit", 20, this);
    m_cep = kutu("cepedit", 20, this);
    m_ziyaretciAciklama = new QPlainTextEdit(this);
    m_ziyaretciAciklama->setObjectName(QStringLiteral("ziyaretci_aciklamaedit"));
    m_ziyaretciAciklama->setFixedHeight(56);
    auto *ziyaretciSecButon = new QToolButton(this);
    ziyaretciSecButon->setObjectName(QStringLiteral("ziyaretcisecbuton"));
    ziyaretciSecButon->setText(QStringLiteral("..."));
    ziyaretciSecButon->setToolTip(QStringLiteral("Visitor Selection"));
    auto *isimSatiri = new QHBoxLayout;
    isimSatiri->addWidget(m_isim, 1);
    isimSatiri->addWidget(ziyaretciSecButon);
    auto *ziyaretci = new QGroupBox(QStringLiteral("Visitor Information"), this);
    auto *ziyaretciForm = new QFormLayout(ziyaretci);
    ziyaretciForm->addRow(QStringLiteral("Name"), isimSatiri);
    ziyaretciForm->addRow(QStringLiteral("Identity Card No"), m_kimlik);
    ziyaretciForm->addRow(QStringLiteral("Firm / Company"), m_firma);
    ziyaretciForm->addRow(QStringLiteral("Telephone Nr."), m_tel);
    ziyaretciForm->addRow(QStringLiteral("Cell Phone Nr."), m_cep);
    ziyaretciForm->addRow(QStringLiteral("Notes about Visitor"), m_ziyaretciAciklama);

    // Visited Personel.
    auto combo = [this](const char *ad) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(ad));
        // Width comes from 18 characters rather than the longest item, so refilling the person
        // combos in kisileriSuz does not resize the form.
        c->setMinimumContentsLength(18);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return c;
    };
    m_sirket = combo("sirketcombo");
    m_departman = combo("departmancombo");
    m_personelAd = combo("personeladcombo");
    m_personelSoyad = combo("personelsoyadcombo");
    auto *ziyaretEdilen = new QGroupBox(QStringLiteral("Visited Personel"), this);
    auto *ziyaretEdilenForm = new QFormLayout(ziyaretEdilen);
    ziyaretEdilenForm->addRow(QStringLiteral("Firm / Comnpany"), m_sirket);
    ziyaretEdilenForm->addRow(QStringLiteral("Department"), m_departman);
    ziyaretEdilenForm->addRow(QStringLiteral("Personel Name"), m_personelAd);
    ziyaretEdilenForm->addRow(QStringLiteral("Surname"), m_personelSoyad);

    // Door permissions.
    m_izinModeli = new KapiIzinModeli(this);
    m_izinler = new QTableView(this);
    m_izinler->setObjectName(QStringLiteral("v_kapiyetki"));
    m_izinler->setModel(m_izinModeli);
    // Parented to the view, because setItemDelegate does not take ownership of the delegate.
    m_izinler->setItemDelegate(new SaatDelegesi(m_izinler));
    m_izinler->verticalHeader()->hide();
    m_izinler->setAlternatingRowColors(true);
    m_izinler->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Any click or keystroke opens an editor, including the HH:mm time editors for Basla and
    // Bitis.
    m_izinler->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The device column takes the spare width, while Izin, Basla and Bitis stay at 70 pixels each.
    m_izinler->horizontalHeader()->setSectionResizeMode(KapiIzinModeli::Cihaz, QHeaderView::Stretch);
    for (int k : {KapiIzinModeli::Izin, KapiIzinModeli::Basla, KapiIzinModeli::Bitis})
        m_izinler->horizontalHeader()->resizeSection(k, 70);

    // Visit Information.
    m_ziyaretNo = kutu("ziyaretnoedit", 11, this);
    // Display only; satiriGoster fills it, and it stays empty for an unsaved visit.
    m_ziyaretNo->setEnabled(false);
    m_kartnoKutusu = kutu("kartnoedit", 20, this);
    // Read-only and disabled, so only kartSec and satiriGoster change the card shown and m_kartno.
    m_kartnoKutusu->setReadOnly(true);
    m_kartnoKutusu->setEnabled(false);
    m_kartSecButon = new QPushButton(QStringLiteral("Select Card"), this);
    m_kartSecButon->setObjectName(QStringLiteral("kartsecbuton"));
    // Like the other push buttons here, it is not auto-default, so pressing Enter in a box does
    // not click it.
    m_kartSecButon->setAutoDefault(false);
    m_baslaTarih = new QDateEdit(this);
    m_baslaTarih->setObjectName(QStringLiteral("basla_tarihedit"));
    m_baslaTarih->setCalendarPopup(true);
    m_baslaTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_baslaSaat = new QTimeEdit(this);
    m_baslaSaat->setObjectName(QStringLiteral("basla_saatedit"));
    m_baslaSaat->setDisplayFormat(QStringLiteral("HH:mm"));
    m_bitisTarih = new QDateEdit(this);
    m_bitisTarih->setObjectName(QStringLiteral("bitis_tarihedit"));
    m_bitisTarih->setCalendarPopup(true);
    m_bitisTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // A single space rather than an empty text, because Qt turns special value text off when it is
    // empty; at kBosTarih the box therefore shows blank.
    m_bitisTarih->setMinimumDate(kBosTarih);
    m_bitisTarih->setSpecialValueText(QStringLiteral(" "));
    m_bitisSaat = new QTimeEdit(this);
    m_bitisSaat->setObjectName(QStringLiteral("bitis_saatedit"));
    m_bitisSaat->setDisplayFormat(QStringLiteral("HH:mm"));
    auto *bitisTemizle = new QToolButton(this);
    bitisTemizle->setObjectName(QStringLiteral("bitistemizle"));
    bitisTemizle->setText(QStringLiteral("Clear"));
    bitisTemizle->setToolTip(QStringLiteral("Empty the finish date: the visit is open again"));
    m_aciklama = new QPlainTextEdit(this);
    m_aciklama->setObjectName(QStringLiteral("aciklamaedit"));
    m_aciklama->setFixedHeight(56);
    m_iade = new QCheckBox(QStringLiteral("  Card Returned"), this);
    m_iade->setObjectName(QStringLiteral("iadeedit"));

    auto *silDugmesi = gezintiDugmesi(Simgeler::Gezinti::Sil, QStringLiteral("Delete"),
                                      QStringLiteral("Delete record"), QStringLiteral("sil"), this);
    auto *duzenle = gezintiDugmesi(Simgeler::Gezinti::Duzenle, QStringLiteral("Edit"),
                                   QStringLiteral("Edit record"), QStringLiteral("duzenle"), this);
    auto *kaydetDugmesi = gezintiDugmesi(Simgeler::Gezinti::Kaydet, QStringLiteral("Post"),
                                         QStringLiteral("Post edit"), QStringLiteral("kaydet"), this);
    auto *iptalDugmesi = gezintiDugmesi(Simgeler::Gezinti::Iptal, QStringLiteral("Cancel"),
                                        QStringLiteral("Cancel edit"), QStringLiteral("iptal"), this);
    auto *yenileDugmesi = gezintiDugmesi(Simgeler::Gezinti::Yenile, QStringLiteral("Refresh"),
                                         QStringLiteral("Refresh data"), QStringLiteral("yenile"),
                                         this);
    auto *gezgin = new QHBoxLayout;
    for (QToolButton *d : {silDugmesi, duzenle, kaydetDugmesi, iptalDugmesi, yenileDugmesi})
        gezgin->addWidget(d);
    gezgin->addStretch();

    auto *ziyaret = new QGroupBox(QStringLiteral("Visit Information"), this);
    auto *ziyaretForm = new QGridLayout(ziyaret);
    // Row counter that advances after the last widget of each row: Visit No is row 0, card row 1,
    // start row 2, finish row 3 (Clear at column 3), explanation row 4, navigator row 5 and Card
    // Returned row 6.
    int satir = 0;
    ziyaretForm->addWidget(new QLabel(QStringLiteral("Visit No"), ziyaret), satir, 0);
    ziyaretForm->addWidget(m_ziyaretNo, satir++, 1);
    ziyaretForm->addWidget(new QLabel(QStringLiteral("Given Card No"), ziyaret), satir, 0);
    ziyaretForm->addWidget(m_kartnoKutusu, satir, 1);
    ziyaretForm->addWidget(m_kartSecButon, satir++, 2);
    ziyaretForm->addWidget(new QLabel(QStringLiteral("Visit Date and Time"), ziyaret), satir, 0);
    ziyaretForm->addWidget(m_baslaTarih, satir, 1);
    ziyaretForm->addWidget(m_baslaSaat, satir++, 2);
    ziyaretForm->addWidget(new QLabel(QStringLiteral("Finish Date and Time"), ziyaret), satir, 0);
    ziyaretForm->addWidget(m_bitisTarih, satir, 1);
    ziyaretForm->addWidget(m_bitisSaat, satir, 2);
    ziyaretForm->addWidget(bitisTemizle, satir++, 3);
    ziyaretForm->addWidget(new QLabel(QStringLiteral("Explanation"), ziyaret), satir, 0);
    // The explanation spans columns 1 to 3, under the date, time and Clear cells.
    ziyaretForm->addWidget(m_aciklama, satir++, 1, 1, 3);
    ziyaretForm->addLayout(gezgin, satir++, 0, 1, 4);
    ziyaretForm->addWidget(m_iade, satir++, 0, 1, 4);

    m_cikisYap = new QPushButton(QStringLiteral("Finish Visit"), this);
    m_cikisYap->setObjectName(QStringLiteral("cikisyapbuton"));
    m_cikisYap->setAutoDefault(false);
    auto *tamam = new QPushButton(QStringLiteral("OK"), this);
    tamam->setObjectName(QStringLiteral("tamambuton"));
    tamam->setAutoDefault(false);

    auto *sol = new QVBoxLayout;
    sol->addWidget(ziyaretci);
    sol->addWidget(ziyaretEdilen);
    sol->addStretch();
    auto *sag = new QVBoxLayout;
    // The permission table takes all spare height above the visit group.
    sag->addWidget(m_izinler, 1);
    sag->addWidget(ziyaret);
    auto *govde = new QHBoxLayout;
    govde->addLayout(sol, 1);
    govde->addLayout(sag, 1);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(m_cikisYap);
    dugmeler->addWidget(tamam);
    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->addLayout(govde, 1);
    yerlesim->addLayout(dugmeler);
    resize(980, 640);

    connect(ziyaretciSecButon, &QToolButton::clicked, this, &Tziyaretform::ziyaretciSec);
    connect(m_kartSecButon, &QPushButton::clicked, this, &Tziyaretform::kartSec);
    // A company or department change rebuilds the person combos; listeleriYenile blocks these
    // signals while it refills them and then filters once itself.
    connect(m_sirket, &QComboBox::currentIndexChanged, this, &Tziyaretform::kisileriSuz);
    connect(m_departman, &QComboBox::currentIndexChanged, this, &Tziyaretform::kisileriSuz);
    for (QComboBox *c : {m_personelAd, m_personelSoyad}) {
        // activated fires only on a user choice, not on setCurrentIndex, so setZiyaretEdilen's own
        // index changes do not loop back here; both combos then move to the same person id.
        connect(c, &QComboBox::activated, this,
                [this, c](int i) { setZiyaretEdilen(c->itemData(i).toInt()); });
    }
    // An invalid moment makes setBitis write kBosTarih, which shows the finish box as blank.
    connect(bitisTemizle, &QToolButton::clicked, this, [this] { setBitis(QDateTime()); });
    connect(silDugmesi, &QToolButton::clicked, this, [this] {
        // sil runs only when the user confirms; otherwise nothing changes.
        if (m_prompter.ask(QStringLiteral("Uyarı"),
                           QStringLiteral("Bu ziyaret bilgilerini silmek istediğinizden emin "
                                          "misiniz? "),
                           Prompter::Icon::Warning, false)) {
            sil();
        }
    });
    // There is no separate edit mode; Edit only moves focus to the explanation.
    connect(duzenle, &QToolButton::clicked, this, [this] { m_aciklama->setFocus(); });
    connect(kaydetDugmesi, &QToolButton::clicked, this, &Tziyaretform::kaydet);
    connect(iptalDugmesi, &QToolButton::clicked, this, &Tziyaretform::iptal);
    connect(yenileDugmesi, &QToolButton::clicked, this, &Tziyaretform::yenile);
    // clicked rather than toggled, so the setChecked calls in satiriGoster and kartIadeDegisti do
    // not write a card return.
    connect(m_iade, &QCheckBox::clicked, this, &Tziyaretform::kartIadeDegisti);
    connect(m_cikisYap, &QPushButton::clicked, this, &Tziyaretform::bitir);
    // OK closes without saving; unsaved edits are lost.
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);

    // Fills the combos and the device names before the first show.
    listeleriYenile();
}

void Tziyaretform::listeleriYenile()
{
    // Persons, codes and devices may have changed since the window was last shown; the
    // company and department chosen stay.
    for (const auto &[c, tablo] : {std::pair{m_sirket, "kodlar_sirket"},
                                   std::pair{m_departman, "kodlar_departman"}}) {
        // Read before clear(), which would lose the current item.
        const QVariant secili = c->currentData();
        // Without the blocker, clear and addItem would run kisileriSuz several times with a
        // half-filled combo.
        const QSignalBlocker sessiz(c);
        c->clear();
        // Leading empty item with data 0, which is also the fallback choice.
        c->addItem(QString(), 0);
        for (const Kod &k : m_islem.kodlar(QString::fromLatin1(tablo)))
            c->addItem(k.aciklama, k.id);
        // findData returns -1 when the earlier id is gone, for example a deleted code, and qMax
        // turns that into 0, the empty item.
        c->setCurrentIndex(qMax(0, c->findData(secili)));
    }
    m_kisiler = m_islem.ziyaretEdilenler(m_kapsam);
    m_izinModeli->setCihazAdlari(m_islem.cihazAdlari());
    kisileriSuz();
}

// Lists are refreshed first so the new visit sees current persons and devices. Finish and card
// return are hidden because an unsaved visit cannot be finished.
void Tziyaretform::yeniZiyaret()
{
    listeleriYenile();
    m_mod = 1;
    // Clears any card held by a previously shown visit, so the picker and the save start with no
    // card.
    m_tutulanKart.clear();
    yenikayit();
    m_cikisYap->hide();
    m_iade->hide();
}

// On a failed read the window keeps its previous visit and mode, and only the error is shown.
bool Tziyaretform::ziyaretiAc(int id)
{
    const std::optional<Ziyaret> z = m_islem.oku(id);
    if (!z) {
        hataGoster();
        return false;
    }
    listeleriYenile();
    m_mod = 2;
    m_ziyaret = *z;
    // Cut to 20 characters, the card box's maximum length.
    m_tutulanKart = z->kartno.left(20);
    kayitduzenle();
    return true;
}

// Resets the visitor boxes and the visit to default values with the current moment as start, then
// loads the permissions yeniIzinler gives for a new visit.
void Tziyaretform::yenikayit()
{
    for (QLineEdit *k : {m_isim, m_kimlik, m_firma, m_tel, m_cep})
        k->clear();
    m_ziyaretciAciklama->clear();
    m_kartSecButon->setEnabled(true);
    m_ziyaret = Ziyaret();
    m_ziyaret.tarihBasla = QDateTime::currentDateTime();
    satiriGoster();
    izinleriGoster(m_islem.yeniIzinler());
    m_isim->setFocus();
}

// Loads the stored visitor by m_ziyaret.ziyaretciId into the boxes, then the visit's own
// permissions, visit row and inside/exited state.
void Tziyaretform::kayitduzenle()
{
    const Ziyaretci v = m_islem.ziyaretciOku(m_ziyaret.ziyaretciId);
    m_isim->setText(v.adisoyadi);
    m_kimlik->setText(v.kimlikno);
    m_firma->setText(v.firma);
    m_tel->setText(v.telefon);
    m_cep->setText(v.cep);
    m_ziyaretciAciklama->setPlainText(v.aciklama);
    izinleriGoster(m_islem.izinler(m_ziyaret.id));
    satiriGoster();
    durumuGoster();
    m_isim->setFocus();
}

// Any nonzero cikisDurum counts as exited: the card button is disabled, Finish Visit is hidden and
// the Card Returned box is shown; an inside visit gets the reverse.
void Tziyaretform::durumuGoster()
{
    const bool cikti = m_ziyaret.cikisDurum != 0;
    // An inside visit may always exchange its card: the save frees the former card only
    // while it is still this visit's, and takes a new one only while it is free.
    m_kartSecButon->setEnabled(!cikti);
    m_cikisYap->setVisible(!cikti);
    m_iade->setVisible(cikti);
    iadeRengi();
}

// Red background while the box is unchecked, so a card not yet returned stands out; the background
// is cleared once it is checked.
void Tziyaretform::iadeRengi()
{
    m_iade->setStyleSheet(m_iade->isChecked()
                              ? QString()
                              : QStringLiteral("QCheckBox { background-color: rgb(255, 0, 0); }"));
}

// Pushes m_ziyaret into the visit boxes only; the visitor boxes and the permission table keep
// their contents. Resetting m_kartno drops a card chosen but not saved.
void Tziyaretform::satiriGoster()
{
    const Ziyaret &z = m_ziyaret;
    m_ziyaretNo->setText(z.yeni() ? QString() : QString::number(z.id));
    m_kartno = z.kartno;
    m_kartnoKutusu->setText(m_kartno);
    setZiyaretEdilen(z.ziyaretEdilen);
    m_baslaTarih->setDate(z.tarihBasla.date());
    m_baslaSaat->setTime(z.tarihBasla.time());
    setBitis(z.tarihBitis);
    m_aciklama->setPlainText(z.aciklama);
    m_iade->setChecked(z.kartiade == 1);
    iadeRengi();
}

// An invalid moment writes kBosTarih and 00:00, for example after Clear or for a visit with no
// finish.
void Tziyaretform::setBitis(const QDateTime &bitis)
{
    m_bitisTarih->setDate(bitis.isValid() ? bitis.date() : kBosTarih);
    m_bitisSaat->setTime(bitis.isValid() ? bitis.time() : QTime(0, 0));
}

// 01.01.1900 or earlier gives an invalid moment; otherwise the date and time boxes are combined,
// for example 05.03.2024 with 14:30 gives that minute.
QDateTime Tziyaretform::bitisAni() const
{
    if (m_bitisTarih->date() <= kBosTarih)
        return {};
    return QDateTime(m_bitisTarih->date(), m_bitisSaat->time());
}

// Starts from m_ziyaret, so id, ziyaretciId and cikisDurum come from the stored visit, and only
// the fields the window edits are replaced. The visitor boxes are returned separately by kutular.
Ziyaret Tziyaretform::gosterilen() const
{
    Ziyaret z = m_ziyaret;
    z.kartno = m_kartno;
    z.ziyaretEdilen = m_ziyaretEdilen;
    z.tarihBasla = QDateTime(m_baslaTarih->date(), m_baslaSaat->time());
    z.tarihBitis = bitisAni();
    z.aciklama = m_aciklama->toPlainText();
    z.kartiade = m_iade->isChecked() ? 1 : 0;
    return z;
}

// Only the typed values; no id is set here.
Ziyaretci Tziyaretform::kutular() const
{
    Ziyaretci v;
    v.adisoyadi = m_isim->text();
    v.kimlikno = m_kimlik->text();
    v.firma = m_firma->text();
    v.telefon = m_tel->text();
    v.cep = m_cep->text();
    v.aciklama = m_ziyaretciAciklama->toPlainText();
    return v;
}

// m_ziyaretEdilen keeps the id even when no combo holds it; id 0 selects the empty item.
void Tziyaretform::setZiyaretEdilen(int id)
{
    m_ziyaretEdilen = id;
    for (QComboBox *c : {m_personelAd, m_personelSoyad}) {
        // A person outside the company and department chosen shows empty but stays.
        const int i = c->findData(id);
        c->setCurrentIndex(i >= 0 ? i : 0);
    }
}

// Filters the persons loaded for m_kapsam by the company and department ids chosen (0 for the
// empty item), rebuilds both combos, then selects the current person again. Clearing the person
// combos emits no handled signal, because only activated is connected.
void Tziyaretform::kisileriSuz()
{
    const QList<ZiyaretEdilen> kalan = ziyaretEdilenleriSuz(
        m_kisiler, m_sirket->currentData().toLongLong(), m_departman->currentData().toLongLong());
    for (QComboBox *c : {m_personelAd, m_personelSoyad}) {
        c->clear();
        c->addItem(QString(), 0);
    }
    for (const ZiyaretEdilen &k : kalan) {
        // A person is listed as first name then surname here, and as surname then first name in
        // the surname combo, both with the same id.
        m_personelAd->addItem(k.adi + QLatin1Char(' ') + k.soyadi, k.id);
        m_personelSoyad->addItem(k.soyadi + QLatin1Char(' ') + k.adi, k.id);
    }
    setZiyaretEdilen(m_ziyaretEdilen);
}

void Tziyaretform::izinleriGoster(const QList<KapiIzni> &izinler)
{
    m_izinModeli->setIzinler(izinler);
}

void Tziyaretform::hataGoster()
{
    // Shows m_islem.hata(), the error text of the failed operation.
    m_prompter.inform(QStringLiteral("Error"), m_islem.hata(), Prompter::Icon::Error);
}

bool Tziyaretform::kaydet()
{
    // Visit row from the boxes plus the current permission rows; the visitor fields go in through
    // kutular().
    Ziyaret z = gosterilen();
    QList<KapiIzni> izinler = m_izinModeli->izinler();
    const bool yeni = z.yeni();
    // True when the stored visit had exited, despite the name.
    const bool acikti = m_ziyaret.cikisDurum != 0;
    // On failure the window state is left unchanged and the edits stay in the boxes.
    if (!m_islem.kaydet(z, m_tutulanKart, kutular(), izinler)) {
        hataGoster();
        return false;
    }
    m_ziyaret = z;
    // The saved card becomes the held card, so a later save or pick starts from it.
    m_tutulanKart = z.kartno.left(20);
    // Only a new visit shows its permission list again after the save.
    if (yeni)
        izinleriGoster(izinler);
    satiriGoster();
    if (acikti && z.cikisDurum == 0)
        durumuGoster(); // reopened: "Finish Visit" again
    Q_EMIT ziyaretlerDegisti();
    return true;
}

void Tziyaretform::sil()
{
    // An unsaved visit has nothing stored to delete; the window still signals and closes. A failed
    // delete keeps the window open.
    if (!m_ziyaret.yeni() && !m_islem.sil(m_ziyaret.id)) {
        hataGoster();
        return;
    }
    // The boxes and the permissions would still show the deleted visit: the window closes.
    Q_EMIT ziyaretlerDegisti();
    accept();
}

// Only the visit row returns to its stored values; edits in the visitor boxes and in the
// permission table remain.
void Tziyaretform::iptal()
{
    satiriGoster();
}

// Rereads a stored visit and closes the window when it no longer exists. For an unsaved visit only
// the start values are shown again. The inside/exited state is refreshed only in mode 2.
void Tziyaretform::yenile()
{
    if (!m_ziyaret.yeni()) {
        const std::optional<Ziyaret> z = m_islem.oku(m_ziyaret.id);
        if (!z) {
            m_prompter.inform(QStringLiteral("Warning"),
                              QStringLiteral("Visit %1 does not exist any more.").arg(m_ziyaret.id),
                              Prompter::Icon::Warning);
            accept();
            return;
        }
        m_ziyaret = *z;
    }
    satiriGoster();
    if (m_mod == 2)
        durumuGoster();
}

void Tziyaretform::bitir()
{
    // An unsaved visit cannot be finished; the click does nothing.
    if (m_ziyaret.yeni())
        return;
    // Passes the finish box's moment, invalid when empty, together with the current moment.
    if (!m_islem.bitir(m_ziyaret.id, bitisAni(), QDateTime::currentDateTime())) {
        hataGoster();
        return;
    }
    // Unsaved changes of the boxes are not stored by a finish; the stored visit is shown.
    if (const std::optional<Ziyaret> z = m_islem.oku(m_ziyaret.id))
        m_ziyaret = *z;
    satiriGoster();
    durumuGoster();
    Q_EMIT ziyaretlerDegisti();
}

void Tziyaretform::kartIadeDegisti(bool iade)
{
    // Ignored for an unsaved visit; the box is hidden for new visits.
    if (m_ziyaret.yeni())
        return;
    // Written to storage at once, without a save; on failure the box returns to the stored value.
    if (!m_islem.kartIade(m_ziyaret.id, iade)) {
        hataGoster();
        m_iade->setChecked(m_ziyaret.kartiade == 1);
    } else {
        m_ziyaret.kartiade = iade ? 1 : 0;
        Q_EMIT ziyaretlerDegisti();
    }
    iadeRengi();
}

// The picker starts from the held card. An empty result falls back to the held card, not to the
// card shown, so an earlier unsaved pick is dropped.
void Tziyaretform::kartSec()
{
    const QString secilen = m_kartSec->sec(m_tutulanKart);
    m_kartno = secilen.isEmpty() ? m_tutulanKart : secilen;
    m_kartnoKutusu->setText(m_kartno);
}

void Tziyaretform::ziyaretciSec()
{
    // A negative result means nothing was chosen, and the boxes stay as they are.
    if (m_ziyaretciSec->sec() < 0)
        return;
    // Only the boxes are filled from the focused visitor; nothing is stored until kaydet.
    const Ziyaretci v = m_ziyaretciSec->odaktaki();
    m_isim->setText(v.adisoyadi);
    m_kimlik->setText(v.kimlikno);
    m_firma->setText(v.firma);
    m_tel->setText(v.telefon);
    m_cep->setText(v.cep);
    m_ziyaretciAciklama->setPlainText(v.aciklama);
}
