/*
 * Builders for the report windows' boxes, buttons and grid, and RaporIsi, which runs one read or
 * export at a time on an ArkaPlanIsi. oku() or disaAktar() stores a shared Okuma or Aktarim and
 * starts the job, and basladi() disables the buttons and shows a busy state. When the job ends,
 * bitti() runs, restores the window and takes whichever record was stored. The shown report's rows
 * are kept in m_gosterilen so yenidenDuzenle() can rebuild the table with the current layout
 * without querying again.
 */
#include "raporparcalari.h"

#include "arkaplanisi.h"
#include "database.h"
#include "disaaktarim.h"
#include "kontroldugmesi.h"
#include "prompter.h"
#include "raporonizleme.h"
#include "rapormodeli.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The lowest date, 1 January 1900, is shown as a blank through the special value text; starting on
// it makes the box look empty.
QDateEdit *bosTarihKutusu(QWidget *parent)
{
    auto *kutu = new QDateEdit(parent);
    kutu->setCalendarPopup(true);
    kutu->setDisplayFormat(QStringLiteral("MM.dd.yyyy"));
    kutu->setMinimumDate(QDate(1900, 1, 1));
    kutu->setSpecialValueText(QStringLiteral(" "));
    kutu->setDate(kutu->minimumDate());
    return kutu;
}

} // namespace

QGroupBox *tarihAraligi(const QString &baslik, QDateEdit **baslangic, QDateEdit **bitis,
                        QWidget *parent)
{
    auto *tarihler = new QGroupBox(baslik, parent);
    auto *duzen = new QGridLayout(tarihler);
    *baslangic = bosTarihKutusu(tarihler);
    *bitis = bosTarihKutusu(tarihler);
    duzen->addWidget(new QLabel(QStringLiteral("From"), tarihler), 0, 0);
    duzen->addWidget(*baslangic, 0, 1);
    duzen->addWidget(new QLabel(QStringLiteral("To"), tarihler), 1, 0);
    duzen->addWidget(*bitis, 1, 1);
    return tarihler;
}

QDate kutudakiTarih(const QDateEdit *kutu)
{
    // A box left on 01.01.1900 gives a null QDate; any other date is returned unchanged.
    return kutu->date() == kutu->minimumDate() ? QDate() : kutu->date();
}

QGroupBox *secimKutusu(const QString &baslik, const QStringList &secimler, QButtonGroup *grup,
                       int sutun, QWidget *parent)
{
    auto *kutu = new QGroupBox(baslik, parent);
    auto *duzen = new QGridLayout(kutu);
    for (int i = 0; i < secimler.size(); ++i) {
        auto *dugme = new QRadioButton(secimler.at(i), kutu);
        grup->addButton(dugme, i);
        // Buttons fill rows left to right: with sutun 2, button 3 goes to row 1, column 1.
        duzen->addWidget(dugme, i / sutun, i % sutun);
    }
    // secimler must not be empty, since button 0 is ticked here.
    grup->button(0)->setChecked(true);
    return kutu;
}

void listeyiDoldur(KontrolDugmesi *liste, Database &db, const QString &sql)
{
    QList<QPair<QString, qint64>> ogeler;
    QSqlQuery q;
    // Column 0 is taken as the id and column 1 as the shown name; if the statement fails, the list
    // is still refilled, empty.
    if (db.exec(q, sql)) {
        while (q.next())
            ogeler.append({q.value(1).toString(), q.value(0).toLongLong()});
    }
    liste->doldur(ogeler);
}

RaporDugmeleri raporDugmeleri(QDialog *pencere, const QString &onizleMetni, QVBoxLayout *sutun)
{
    const RaporDugmeleri d{new QPushButton(QStringLiteral("Report"), pencere),
                           new QPushButton(onizleMetni, pencere),
                           new QPushButton(QStringLiteral("To Excel"), pencere)};
    auto *kapat = new QPushButton(QStringLiteral("Close"), pencere);
    for (QPushButton *dugme : {d.rapor, d.onizle, d.excel, kapat}) {
        // With auto-default off none of these becomes the dialog's default button, so Enter in a
        // field presses none of them.
        dugme->setAutoDefault(false);
        sutun->addWidget(dugme);
    }
    sutun->addStretch();
    QObject::connect(kapat, &QPushButton::clicked, pencere, &QDialog::reject);
    return d;
}

QLabel *kalinEtiket(QWidget *parent)
{
    auto *etiket = new QLabel(parent);
    QFont kalin = etiket->font();
    kalin.setBold(true);
    etiket->setFont(kalin);
    return etiket;
}

QTreeView *raporIzgarasi(QWidget *parent)
{
    auto *izgara = new QTreeView(parent);
    izgara->setRootIsDecorated(false);
    izgara->setItemsExpandable(false);
    izgara->setUniformRowHeights(true);
    izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    izgara->setSelectionBehavior(QAbstractItemView::SelectRows);
    izgara->header()->setSectionsMovable(false);
    return izgara;
}

QString kayitYoluSor(QWidget *parent, KayitBicimleri bicimler)
{
    const QString xls = QStringLiteral("Excel 97-2003 (*.xls)");
    const QString xlsx = QStringLiteral("Excel Workbook (*.xlsx)");
    const QString filtreler
        = bicimler == KayitBicimleri::XlsVeXlsx ? xls + QStringLiteral(";;") + xlsx : xls;
    QString filtre;
    QString yol = QFileDialog::getSaveFileName(parent, QStringLiteral("Save As"), QString(),
                                               filtreler, &filtre);
    // A dot in a folder's name is no extension.
    if (!yol.isEmpty() && QFileInfo(yol).suffix().isEmpty())
        yol += filtre == xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".xls");
    return yol;
}

void raporuOnizle(QWidget *parent, const RaporTablosuPtr &tablo)
{
    // The printer lives on the stack while exec() blocks until the preview is closed, so it
    // outlives the dialog's use of it.
    QPrinter yazici(QPrinter::HighResolution);
    raporYazicisiniKur(yazici, tablo->baslik());
    RaporOnizleme onizleme(tablo, &yazici, parent);
    onizleme.exec();
}

RaporIsi::RaporIsi(QWidget *pencere, Database &sunucu, Prompter &prompter, QTreeView *izgara,
                   QLabel *seviye, const RaporDugmeleri &dugmeler)
    : QObject(pencere), m_pencere(pencere), m_sunucu(sunucu), m_prompter(prompter),
      m_izgara(izgara), m_seviye(seviye), m_dugmeler(dugmeler)
{
    m_model = new RaporModeli(pencere);
    // The default chooser offers only .xls; a window can replace it through setDosyaSecici.
    m_dosyaSecici = [pencere] { return kayitYoluSor(pencere, KayitBicimleri::Xls); };
    m_onizleyici = [pencere](const RaporTablosuPtr &tablo) { raporuOnizle(pencere, tablo); };
    connect(m_dugmeler.onizle, &QPushButton::clicked, this, &RaporIsi::onizle);
    connect(m_dugmeler.excel, &QPushButton::clicked, this, &RaporIsi::disaAktar);
    m_is = new ArkaPlanIsi(this);
    connect(m_is, &ArkaPlanIsi::bitti, this, &RaporIsi::bitti);
    m_ilerlemeSaati = new QTimer(this);
    m_ilerlemeSaati->setInterval(100);
    // Polls the job's counters every 100 ms. While the total is not positive, maximum and value
    // stay 0, which makes the dialog show a busy indicator instead of a percentage.
    connect(m_ilerlemeSaati, &QTimer::timeout, this, [this] {
        if (!m_ilerleme)
            return;
        const qint64 toplam = m_is->kontrol().toplam();
        m_ilerleme->setMaximum(int(std::max<qint64>(toplam, 0)));
        m_ilerleme->setValue(int(toplam > 0 ? m_is->kontrol().yapilan() : 0));
    });
}

RaporIsi::~RaporIsi() = default;

bool RaporIsi::calisiyor() const
{
    return m_is->calisiyor();
}

void RaporIsi::oku(const BaglantiAyarlari &ayarlar, const RaporSorgusu &sorgu,
                   const OrgutBasliklari &basliklar, const QString &seviye,
                   Duzenleyici duzenleyici)
{
    // A second read while a job runs is ignored.
    if (m_is->calisiyor())
        return;
    // The layout is built here, on the window's thread, because the duzenleyici reads the window's
    // controls; the job only gets the finished value.
    const RaporDuzeni duzen = duzenleyici();
    // The grid empties and the previously shown rows are forgotten before the new read starts.
    temizle();
    m_seviye->setText(seviye);
    // The Okuma record is shared by m_okuma and the job's lambda, which captures its other inputs
    // by value.
    auto okuma = std::make_shared<Okuma>();
    okuma->basliklar = basliklar;
    okuma->duzenleyici = std::move(duzenleyici);
    m_okuma = okuma;
    // Only `sonuc` and `tablo` are written on the reading's thread.
    m_is->baslat([=](IsKontrolu &k) {
        okuma->sonuc = raporuOku(ayarlar, sorgu, k);
        // The table is built only when the read had no error and was not cancelled; otherwise
        // tablo stays null and bitti() leaves the grid empty.
        if (okuma->sonuc.hata.isEmpty() && !okuma->sonuc.iptal)
            okuma->tablo = std::make_shared<const RaporTablosu>(
                duzen, okuma->sonuc.veri, okuma->sonuc.adlar, basliklar, seviye);
    });
    basladi(QStringLiteral("Building the report..."));
}

void RaporIsi::onizle()
{
    // Preview needs a table that is shown.
    if (m_is->calisiyor() || !m_model->tablo())
        return;
    m_onizleyici(m_model->tablo());
}

void RaporIsi::disaAktar()
{
    // Nothing is exported while the shown table has no data rows.
    if (m_is->calisiyor() || m_model->veriSayisi() == 0)
        return;
    const QString yol = m_dosyaSecici();
    if (yol.isEmpty())
        return;
    // The job's lambda holds the shared table, so it stays alive until the export ends; the format
    // is chosen from the path by tabloBicimi.
    const RaporTablosuPtr tablo = m_model->tablo();
    auto aktarim = std::make_shared<Aktarim>();
    m_aktarim = aktarim;
    m_is->baslat([=](IsKontrolu &k) {
        aktarim->yazildi = raporuDisaAktar(*tablo, yol, tabloBicimi(yol), k, &aktarim->hata);
    });
    basladi(QStringLiteral("Exporting the report..."));
}

void RaporIsi::durdur()
{
    // Stopping goes through the job's control and the server connection; when no job runs this
    // does nothing.
    if (m_is->calisiyor())
        isiDurdur(m_is->kontrol(), m_sunucu);
}

void RaporIsi::yenidenDuzenle()
{
    if (!m_gosterilen || m_is->calisiyor())
        return;
    // Rebuilds from the kept rows with the layout the stored duzenleyici gives now, keeping the
    // shown table's level caption.
    tabloyuGoster(std::make_shared<const RaporTablosu>(
        m_gosterilen->duzenleyici(), m_gosterilen->sonuc.veri, m_gosterilen->sonuc.adlar,
        m_gosterilen->basliklar, m_model->tablo()->seviyeBasligi()));
}

void RaporIsi::tabloyuGoster(RaporTablosuPtr tablo)
{
    // The model is set before the rows are spanned, since setFirstColumnSpanned addresses rows of
    // the new model; a null table just empties the grid.
    m_model->setTablo(tablo);
    if (!tablo)
        return;
    m_seviye->setText(tablo->seviyeBasligi());
    for (int r = 0; r < tablo->satirSayisi(); ++r) {
        if (tablo->satir(r).tur == RaporTablosu::SatirTuru::Grup)
            m_izgara->setFirstColumnSpanned(r, {}, true);
    }
    m_izgara->header()->resizeSections(QHeaderView::ResizeToContents);
}

void RaporIsi::temizle()
{
    m_model->setTablo(nullptr);
    m_gosterilen.reset();
}

void RaporIsi::basladi(const QString &metin)
{
    // "Close" stays enabled, so the window can still be closed while a job runs.
    for (QPushButton *d : {m_dugmeler.rapor, m_dugmeler.onizle, m_dugmeler.excel})
        d->setEnabled(false);
    if (!m_ilerlemeGoster) {
        m_pencere->setCursor(Qt::BusyCursor);
        return;
    }
    // Shown only when the work lasts; never a nested event loop.
    m_ilerleme = new QProgressDialog(metin, QStringLiteral("Cancel"), 0, 0, m_pencere);
    m_ilerleme->setWindowModality(Qt::WindowModal);
    m_ilerleme->setMinimumDuration(500);
    m_ilerleme->setAutoClose(false);
    m_ilerleme->setAutoReset(false);
    // "Cancel" calls durdur(); the dialog stays until bitti() removes it.
    connect(m_ilerleme, &QProgressDialog::canceled, this, &RaporIsi::durdur);
    m_ilerleme->setValue(0);
    m_ilerlemeSaati->start();
}

void RaporIsi::bitti()
{
    if (m_ilerlemeGoster) {
        m_ilerlemeSaati->stop();
        if (m_ilerleme) {
            // Cleared at once so the polling timer's slot returns early from now on.
            m_ilerleme->deleteLater();
            m_ilerleme = nullptr;
        }
    } else {
        m_pencere->unsetCursor();
    }
    for (QPushButton *d : {m_dugmeler.rapor, m_dugmeler.onizle, m_dugmeler.excel})
        d->setEnabled(true);

    // Moving out of m_okuma empties it, so a later export's bitti() does not handle this read
    // again.
    if (std::shared_ptr<Okuma> okuma = std::move(m_okuma)) {
        if (!okuma->sonuc.hata.isEmpty())
            m_prompter.inform(QStringLiteral("Error"), okuma->sonuc.hata,
                              Prompter::Icon::Error);
        // Only a successfully built table becomes the shown one and is kept for re-layout.
        if (okuma->tablo) {
            m_gosterilen = okuma;
            tabloyuGoster(okuma->tablo);
        }
        // Emitted after an error or a cancel too, with the grid left empty.
        Q_EMIT raporHazir();
    }
    if (std::shared_ptr<Aktarim> aktarim = std::move(m_aktarim)) {
        // An export is reported as an error only when it was not written and carries a message;
        // disaAktarildi is emitted in every case.
        if (!aktarim->yazildi && !aktarim->hata.isEmpty())
            m_prompter.inform(QStringLiteral("Error"), aktarim->hata, Prompter::Icon::Error);
        Q_EMIT disaAktarildi(aktarim->yazildi);
    }
}
