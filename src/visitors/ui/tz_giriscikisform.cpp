/*
 * Window for the passages recorded during visits, built from three cascading grids: visitors found
 * by name or identity number, the focused visitor's visits, and the passages of the focused visit
 * or, with the check box, of all that visitor's visits. A change of current row in each grid lists
 * the next grid through ziyaretleriListele and filtrele, and an empty list calls the next step
 * directly because no row change will fire. Passages are edited in place with GecisDelegesi and
 * posted through kaydet. A pending row is posted, or dropped by bekleyeniBitir, before the passage
 * list changes and when the window closes. durumuGoster enables Post and Cancel only while
 * GecisListesi is out of its Gezinme state.
 */
#include "tz_giriscikisform.h"

#include "database.h"
#include "pencereparcalari.h"
#include "listeler.h"
#include "prompter.h"
#include "zgiriscikis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

#include <utility>

namespace {

// Typed letters become capitals, as the visitors' names are kept.
class BuyukHarf : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &metin, int &) const override
    {
        // The Turkish locale maps i to İ, so "ali" becomes "ALİ"; every text is accepted after the
        // rewrite.
        metin = QLocale(QLocale::Turkish).toUpper(metin);
        return Acceptable;
    }
};

// Device, door, state and direction cells are chosen from a list; dates and times get
// the standard editors.
class GecisDelegesi : public QStyledItemDelegate
{
public:
    GecisDelegesi(GecisListesi &liste, QObject *parent)
        : QStyledItemDelegate(parent), m_liste(liste)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        const auto secenekler = m_liste.secenekler(index.column());
        // Listed columns get a combo box even when no options were read, so no free text can be
        // typed into them.
        if (secenekler.isEmpty() && !listeKolonu(index.column()))
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *kutu = new QComboBox(parent);
        for (const auto &[ad, deger] : secenekler)
            kutu->addItem(ad, deger);
        return kutu;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *kutu = qobject_cast<QComboBox *>(editor))
            kutu->setCurrentIndex(kutu->findData(index.data(Qt::EditRole)));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        if (auto *kutu = qobject_cast<QComboBox *>(editor)) {
            // With nothing chosen the cell keeps its value.
            if (kutu->currentIndex() >= 0)
                model->setData(index, kutu->currentData(), Qt::EditRole);
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    }

private:
    static bool listeKolonu(int kolon)
    {
        return kolon == GecisListesi::Cihaz || kolon == GecisListesi::Kapi
               || kolon == GecisListesi::Izin || kolon == GecisListesi::Yon;
    }
    GecisListesi &m_liste;
};

QTableView *izgara(const char *ad, QAbstractItemModel *model, QWidget *parent,
                   QTableView *izgara = nullptr)
{
    // Passing an existing view configures it instead of creating one; the passage grid uses this
    // for its own view class.
    if (!izgara)
        izgara = new QTableView(parent);
    izgara->setObjectName(QString::fromLatin1(ad));
    izgara->setModel(model);
    izgara->setSelectionBehavior(QAbstractItemView::SelectRows);
    izgara->setSelectionMode(QAbstractItemView::SingleSelection);
    izgara->setAlternatingRowColors(true);
    izgara->setWordWrap(false);
    izgara->verticalHeader()->hide();
    izgara->horizontalHeader()->setStretchLastSection(true);
    return izgara;
}

} // namespace

void GecisIzgarasi::duzenlemeyiBitir()
{
    // With no editor open there is nothing to commit.
    if (state() != EditingState)
        return;
    // The only widgets on the viewport are the cell editors.
    const auto editorler = viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *editor : editorler) {
        if (editor->isVisible()) {
            // The value is committed before closing, since closing alone would drop what was
            // typed.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
}

Tz_giriscikisform::Tz_giriscikisform(Database &db, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_db(db), m_prompter(prompter)
{
    setObjectName(QStringLiteral("z_giriscikisform"));
    setWindowTitle(QStringLiteral("Access Times During Visit"));
    m_ziyaretciler = new ZiyaretciListesi(db, this);
    m_ziyaretler = new ZiyaretciZiyaretleri(db, this);
    m_gecisler = new GecisListesi(db, this);

    m_arama = new QLineEdit(this);
    m_arama->setObjectName(QStringLiteral("aramaedit"));
    m_arama->setMaxLength(50);
    // The validator is owned by the line edit.
    m_arama->setValidator(new BuyukHarf(m_arama));
    m_ziyaretciIzgarasi = izgara("ziyaretcigrid", m_ziyaretciler, this);
    m_ziyaretciIzgarasi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ziyaretciIzgarasi->horizontalHeader()->resizeSection(0, 220);
    auto *aramaFormu = new QFormLayout;
    aramaFormu->setRowWrapPolicy(QFormLayout::WrapAllRows);
    aramaFormu->addRow(QStringLiteral("Visitor Name or Identity Card Number"), m_arama);
    auto *sol = new QVBoxLayout;
    sol->addLayout(aramaFormu);
    sol->addWidget(m_ziyaretciIzgarasi, 1);

    auto *ziyaretKutusu = new QGroupBox(QStringLiteral("Visitor's Visits"), this);
    m_ziyaretIzgarasi = izgara("ziyaretgrid", m_ziyaretler, ziyaretKutusu);
    m_ziyaretIzgarasi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int genislikler[] = {70, 120, 130, 120};
    for (int k = 0; k < 4; ++k)
        m_ziyaretIzgarasi->horizontalHeader()->resizeSection(k, genislikler[k]);
    auto *ziyaretYerlesim = new QVBoxLayout(ziyaretKutusu);
    ziyaretYerlesim->addWidget(m_ziyaretIzgarasi);

    auto *ust = new QHBoxLayout;
    ust->addLayout(sol, 2);
    ust->addWidget(ziyaretKutusu, 3);

    m_tumu = new QCheckBox(QStringLiteral("Show all access in All visits of Selected visitor's"),
                           this);
    m_tumu->setObjectName(QStringLiteral("tumukutu"));

    auto *gecisKutusu = new QGroupBox(QStringLiteral("Acces Times During Visit"), this);
    m_gecisIzgarasi = new GecisIzgarasi(gecisKutusu);
    izgara("gecisgrid", m_gecisler, gecisKutusu, m_gecisIzgarasi);
    m_gecisIzgarasi->setItemDelegate(new GecisDelegesi(*m_gecisler, m_gecisIzgarasi));
    // Any typed key starts editing the current cell.
    m_gecisIzgarasi->setEditTriggers(QAbstractItemView::DoubleClicked
                                     | QAbstractItemView::EditKeyPressed
                                     | QAbstractItemView::AnyKeyPressed);
    const int gecisGenislikleri[] = {95, 70, 150, 130, 95, 110};
    for (int k = 0; k < 6; ++k)
        m_gecisIzgarasi->horizontalHeader()->resizeSection(k, gecisGenislikleri[k]);

    const struct
    {
        Simgeler::Gezinti simge;
        const char *metin;
        const char *ipucu;
        const char *ad;
        // Post has no entry here because kaydet returns bool, which this pointer type cannot hold;
        // it is connected separately.
        void (Tz_giriscikisform::*islem)();
    } dugmeler[] = {
        {Simgeler::Gezinti::Ekle, "Insert", "Insert record", "ekle", &Tz_giriscikisform::ekle},
        {Simgeler::Gezinti::Sil, "Delete", "Delete record", "sil", &Tz_giriscikisform::sil},
        {Simgeler::Gezinti::Duzenle, "Edit", "Edit record", "duzenle",
         &Tz_giriscikisform::duzenle},
        {Simgeler::Gezinti::Kaydet, "Post", "Post edit", "kaydet", nullptr},
        {Simgeler::Gezinti::Iptal, "Cancel", "Cancel edit", "iptal", &Tz_giriscikisform::iptal},
        {Simgeler::Gezinti::Yenile, "Refresh", "Refresh data", "yenile",
         &Tz_giriscikisform::yenile},
    };
    auto *gezgin = new QHBoxLayout;
    for (const auto &d : dugmeler) {
        QToolButton *b = gezintiDugmesi(d.simge, QString::fromLatin1(d.metin),
                                        QString::fromLatin1(d.ipucu), QString::fromLatin1(d.ad),
                                        gecisKutusu);
        if (d.islem)
            connect(b, &QToolButton::clicked, this, d.islem);
        else
            connect(b, &QToolButton::clicked, this, &Tz_giriscikisform::kaydet);
        gezgin->addWidget(b);
        // dugme finds buttons by these object names, and durumuGoster relies on "kaydet" and
        // "iptal" being present.
        m_dugmeler << b;
    }
    gezgin->addStretch();
    auto *gecisYerlesim = new QVBoxLayout(gecisKutusu);
    gecisYerlesim->addLayout(gezgin);
    gecisYerlesim->addWidget(m_gecisIzgarasi, 1);

    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->addLayout(ust, 2);
    yerlesim->addWidget(m_tumu);
    yerlesim->addWidget(gecisKutusu, 3);
    resize(1040, 720);

    connect(m_arama, &QLineEdit::textChanged, this,
            [this] { ziyaretcileriListele(odaktakiZiyaretci()); });
    connect(m_ziyaretciIzgarasi->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Tz_giriscikisform::ziyaretleriListele);
    connect(m_ziyaretIzgarasi->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Tz_giriscikisform::filtrele);
    // Choosing a visit returns to the passages of that visit.
    connect(m_ziyaretIzgarasi, &QAbstractItemView::clicked, this,
            [this] { m_tumu->setChecked(false); });
    connect(m_tumu, &QCheckBox::toggled, this, &Tz_giriscikisform::filtrele);
    // Post and Cancel follow each change of the passage list's editing state.
    connect(m_gecisler, &GecisListesi::durumDegisti, this, &Tz_giriscikisform::durumuGoster);
    // Leaving a changed row posts it; a refused post brings the cursor back.
    connect(m_gecisIzgarasi->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &simdiki) {
                const int bekleyen = m_gecisler->bekleyenSatir();
                if (bekleyen < 0 || simdiki.row() == bekleyen)
                    return;
                // A failed post has already shown its warning.
                if (!kaydet()) {
                    // Moving back is deferred to the event loop so it runs after the current row
                    // change has finished; the pending row is read again at that point.
                    QTimer::singleShot(0, this, [this] {
                        const int satir = m_gecisler->bekleyenSatir();
                        if (satir >= 0)
                            m_gecisIzgarasi->setCurrentIndex(m_gecisler->index(satir, 0));
                    });
                }
            });
    // Sets the buttons for the initial state before any passage is listed.
    durumuGoster();
}

QToolButton *Tz_giriscikisform::dugme(const QString &ad) const
{
    for (QToolButton *b : m_dugmeler) {
        if (b->objectName() == ad)
            return b;
    }
    return nullptr;
}

void Tz_giriscikisform::hataGoster(const QString &hata)
{
    m_prompter.inform(QStringLiteral("Error"), hata, Prompter::Icon::Error);
}

void Tz_giriscikisform::hazirla(int ziyaretId)
{
    // The names for the list editors are read first; a failure is shown but the window still
    // opens.
    if (!m_gecisler->adlariOku())
        hataGoster(m_gecisler->hata());
    int ziyaretci = odaktakiZiyaretci();
    if (ziyaretId > 0) {
        // A visit with no owner row gives 0, and the visitor focused before is kept.
        const int sahibi = m_db.scalar(QStringLiteral("select ziyaretci_id from "
                                                      "ziyaretci_kartlari where id = ?"),
                                       {ziyaretId})
                               .toInt();
        if (sahibi > 0)
            ziyaretci = sahibi;
    }
    // Stored before listing, so the visit list built for this visitor selects the requested visit.
    m_istenenZiyaret = ziyaretId;
    ziyaretcileriListele(ziyaretci);
}

int Tz_giriscikisform::ac(int ziyaretId)
{
    hazirla(ziyaretId);
    return exec();
}

int Tz_giriscikisform::odaktakiZiyaretci() const
{
    const QModelIndex i = m_ziyaretciIzgarasi->currentIndex();
    return i.isValid() ? m_ziyaretciler->ziyaretciId(i.row()) : 0;
}

int Tz_giriscikisform::odaktakiZiyaret() const
{
    const QModelIndex i = m_ziyaretIzgarasi->currentIndex();
    return i.isValid() ? m_ziyaretler->ziyaretNo(i.row()) : 0;
}

bool Tz_giriscikisform::ziyaretciSec(int ziyaretciId)
{
    // bul searches only loaded pages, so a visitor beyond them cannot be focused and the first row
    // is taken.
    const int satir
        = ziyaretciId > 0 ? m_ziyaretciler->bul(QStringLiteral("id"), ziyaretciId) : -1;
    if (satir < 0)
        return false;
    m_ziyaretciIzgarasi->selectRow(satir);
    return true;
}

bool Tz_giriscikisform::ziyaretSec(int ziyaretId)
{
    const int satir = ziyaretId > 0 ? m_ziyaretler->bul(QStringLiteral("id"), ziyaretId) : -1;
    if (satir < 0)
        return false;
    m_ziyaretIzgarasi->selectRow(satir);
    return true;
}

void Tz_giriscikisform::ziyaretcileriListele(int odak)
{
    if (!m_ziyaretciler->filtrele(m_arama->text()))
        hataGoster(m_ziyaretciler->hata());
    // Moving the cursor lists the visits; an empty list moves none.
    if (!ziyaretciSec(odak) && m_ziyaretciler->rowCount() > 0)
        m_ziyaretciIzgarasi->selectRow(0);
    if (m_ziyaretciler->rowCount() == 0)
        ziyaretleriListele();
}

void Tz_giriscikisform::ziyaretleriListele()
{
    if (!m_ziyaretler->listele(odaktakiZiyaretci()))
        hataGoster(m_ziyaretler->hata());
    // Read and cleared at once, so the requested visit applies to one listing only; later lists
    // start at their first row.
    const int istenen = std::exchange(m_istenenZiyaret, 0);
    if (!ziyaretSec(istenen) && m_ziyaretler->rowCount() > 0)
        m_ziyaretIzgarasi->selectRow(0);
    if (m_ziyaretler->rowCount() == 0)
        filtrele();
}

void Tz_giriscikisform::filtrele()
{
    // Settles a pending passage before the list under it is replaced.
    bekleyeniBitir();
    // 0 for a missing focus is passed on as the key to list by.
    const bool ok = m_tumu->isChecked()
                        ? m_gecisler->listele(GecisListesi::Kapsam::Ziyaretci, odaktakiZiyaretci())
                        : m_gecisler->listele(GecisListesi::Kapsam::Ziyaret, odaktakiZiyaret());
    if (!ok)
        hataGoster(m_gecisler->hata());
    if (m_gecisler->rowCount() > 0)
        m_gecisIzgarasi->selectRow(0);
}

void Tz_giriscikisform::bekleyeniBitir()
{
    if (m_gecisler->durum() == GecisListesi::Durum::Gezinme)
        return;
    // A refused post is dropped so the list can still change; the warning has already been shown.
    if (!kaydet())
        m_gecisler->iptal();
}

void Tz_giriscikisform::durumuGoster()
{
    const bool bekliyor = m_gecisler->durum() != GecisListesi::Durum::Gezinme;
    dugme(QStringLiteral("kaydet"))->setEnabled(bekliyor);
    dugme(QStringLiteral("iptal"))->setEnabled(bekliyor);
}

void Tz_giriscikisform::ekle()
{
    const int ziyaret = odaktakiZiyaret();
    // A passage needs a focused visit, and any pending row must post first.
    if (ziyaret == 0 || !kaydet())
        return;
    // The new row starts with the focused visit, its visitor and the card number of that visit.
    ZiyaretciGecisi sablon;
    sablon.ziyaretId = ziyaret;
    sablon.ziyaretciId = odaktakiZiyaretci();
    sablon.kartno = m_ziyaretler->kartNo(m_ziyaretIzgarasi->currentIndex().row());
    if (!m_gecisler->ekle(sablon))
        return;
    // The new row's date cell gets focus and an open editor at once.
    const QModelIndex yeni = m_gecisler->index(m_gecisler->bekleyenSatir(), GecisListesi::Tarih);
    m_gecisIzgarasi->setCurrentIndex(yeni);
    m_gecisIzgarasi->edit(yeni);
}

void Tz_giriscikisform::sil()
{
    const QModelIndex i = m_gecisIzgarasi->currentIndex();
    if (!i.isValid()
        || !m_prompter.ask(QString(), QStringLiteral("Delete record?"), Prompter::Icon::Warning,
                           false)) {
        return;
    }
    if (!m_gecisler->sil(i.row()))
        hataGoster(m_gecisler->hata());
}

void Tz_giriscikisform::duzenle()
{
    const QModelIndex i = m_gecisIzgarasi->currentIndex();
    if (i.isValid() && m_gecisler->duzenle(i.row()))
        m_gecisIzgarasi->edit(i.column() == GecisListesi::Mesaj ? i.siblingAtColumn(0) : i);
}

bool Tz_giriscikisform::kaydet()
{
    // What a cell editor holds belongs to the row being posted.
    m_gecisIzgarasi->duzenlemeyiBitir();
    bool kaydedildi = false;
    // The validation result comes back; kaydedildi reports whether a row was actually written.
    const GecisDenetimi denetim = m_gecisler->kaydet(&kaydedildi);
    if (denetim != GecisDenetimi::Tamam) {
        m_prompter.inform(QStringLiteral("Warning"), denetimMesaji(denetim),
                          Prompter::Icon::Warning);
        return false;
    }
    // Passing validation without writing is a database error only while a row is still pending;
    // with nothing pending there was nothing to post.
    if (!kaydedildi && m_gecisler->durum() != GecisListesi::Durum::Gezinme) {
        hataGoster(m_gecisler->hata());
        return false;
    }
    return true;
}

void Tz_giriscikisform::iptal()
{
    m_gecisler->iptal();
}

void Tz_giriscikisform::yenile()
{
    // A pending row that will not post blocks the refresh.
    if (!kaydet())
        return;
    if (!m_gecisler->yenile())
        hataGoster(m_gecisler->hata());
    if (m_gecisler->rowCount() > 0)
        m_gecisIzgarasi->selectRow(0);
}

void Tz_giriscikisform::done(int sonuc)
{
    // A pending row is posted or dropped before the window closes.
    bekleyeniBitir();
    // The passages are not kept while the window is hidden; showing reads them again.
    m_gecisler->listele(GecisListesi::Kapsam::Yok, 0);
    QDialog::done(sonuc);
}
