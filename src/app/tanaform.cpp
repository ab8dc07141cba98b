/*
 * Builds the station's main window and drives its run from login to exit. The constructor creates
 * the Istasyon and the Pencereler over it, then builds the menus, the toolbar buttons, the
 * navigation pane with the movement grid, and the tray icon. Many operations appear in several
 * places as separate QActions that call the same method, and most of those methods test a login
 * right before opening their screen. ac() runs the login sequence once; it connects, creates the
 * HareketModeli over the station's data and starts the refresh timer by checking "Update Table".
 * bitir tears the model and station down and emits sonlandi, while the close box only hides the
 * window.
 */
#include "tanaform.h"

#include "accessini.h"
#include "baslangic.h"
#include "hakkinda.h"
#include "hareketgrid.h"
#include "hareketmodeli.h"
#include "istasyon.h"
#include "prompter.h"
#include "tbaglanform.h"
#include "tdatalar.h"
#include "tfrmlogin.h"
#include "cihazmodeli.h"
#include "devicelink.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kTazelemeAraligi = 2000; // ms between two looks at the feed
const QSize kPencereBoyutu(1200, 720);
// Longest caption for a "Defination Process" entry after girisSonu renames it; longer text is cut
// by left().
constexpr int kKodBasligiUzunlugu = 30;
// Starting width of the navigation pane; the right side gets the rest of the fixed window width,
// 1200 - 222 = 978.
constexpr int kNavigasyonGenisligi = 222;

// Icons are looked up by base name under the :/access resource prefix, e.g. "rapor" loads
// :/access/rapor.png.
QIcon ikon(const char *name)
{
    return QIcon(QStringLiteral(":/access/%1.png").arg(QLatin1String(name)));
}

// The decorative picture above the grid, with "Update Table" in its lower left corner.
class UstPanel : public QWidget
{
public:
    // Takes over the checkbox made by merkeziKur and reparents it so it lies on the picture; the
    // white bold text stands out on the blue fill.
    UstPanel(QCheckBox *kutu, QWidget *parent)
        : QWidget(parent), m_afis(QStringLiteral(":/access/afis.png")), m_kutu(kutu)
    {
        m_kutu->setParent(this);
        m_kutu->setStyleSheet(QStringLiteral("QCheckBox { color: white; font-weight: bold; }"));
        setMinimumHeight(56);
    }
    // The preferred size is the picture's, so the vertical splitter gives the banner its full
    // height.
    QSize sizeHint() const override { return {m_afis.width(), m_afis.height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The fill goes first so any area the picture does not cover stays blue when the panel is
        // wider than the picture.
        p.fillRect(rect(), QColor(2, 136, 209));
        p.drawPixmap(0, 0, m_afis);
    }
    void resizeEvent(QResizeEvent *) override
    {
        // adjustSize comes first so height() is the box's real height; the box then sits 12 px
        // from the left and 6 px above the bottom after every resize.
        m_kutu->adjustSize();
        m_kutu->move(12, height() - m_kutu->height() - 6);
    }

private:
    QPixmap m_afis;
    QCheckBox *m_kutu;
};

// Runs the operation of a pane entry; a group header folds and unfolds.
void calistir(QTreeWidgetItem *item)
{
    // Entries carry their QAction as a QObject* in UserRole (set by girdi); group headers carry
    // none, so the cast yields null and the click folds or unfolds the header instead.
    if (auto *a = qobject_cast<QAction *>(item->data(0, Qt::UserRole).value<QObject *>()))
        a->trigger();
    else
        item->setExpanded(!item->isExpanded());
}

// The navigation pane: a click or Enter on an entry runs it.
class NavigasyonAgaci : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Return and Enter both run the current entry and are not passed on; every other key keeps
        // the tree's own handling, such as arrow navigation.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
            calistir(currentItem());
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }
};

// Adds a top-level header: bold, coloured, enabled but not selectable, and expanded from the
// start.
QTreeWidgetItem *grup(QTreeWidget *agac, const QString &baslik)
{
    auto *item = new QTreeWidgetItem(agac, {baslik});
    QFont bold = agac->font();
    bold.setBold(true);
    item->setFont(0, bold);
    item->setForeground(0, QColor(11, 45, 91));
    item->setBackground(0, QColor(207, 224, 243));
    item->setFlags(Qt::ItemIsEnabled);
    item->setExpanded(true);
    return item;
}

void girdi(QTreeWidgetItem *grupOgesi, QAction *eylem)
{
    auto *item = new QTreeWidgetItem(grupOgesi, {eylem->text()});
    item->setIcon(0, eylem->icon());
    item->setToolTip(0, eylem->text());
    // The action pointer goes into UserRole so calistir can find it; the item takes a copy of the
    // action's text and icon now, so a later setText on the action does not change the pane.
    item->setData(0, Qt::UserRole, QVariant::fromValue<QObject *>(eylem));
}

} // namespace

// The flags give a title bar, system menu, minimize and close buttons but no maximize button.
// m_istasyon is declared before m_pencereler, so it already exists when the Pencereler is built
// over it.
Tanaform::Tanaform(AccessIni &ini, Prompter &prompter, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                              | Qt::WindowCloseButtonHint),
      m_ini(ini), m_prompter(prompter), m_istasyon(std::make_unique<Istasyon>(ini, prompter)),
      m_pencereler(std::make_unique<Pencereler>(*m_istasyon, this))
{
    setObjectName(QStringLiteral("anaform"));
    setWindowTitle(kUygulamaBasligi);
    setWindowIcon(ikon("uygulama"));

    // The timer is created stopped; only the "Update Table" box starts and stops it, and
    // girisSirasi checks that box after a successful login.
    m_hareketTimer = new QTimer(this);
    m_hareketTimer->setObjectName(QStringLiteral("HareketTimer"));
    m_hareketTimer->setInterval(kTazelemeAraligi);
    connect(m_hareketTimer, &QTimer::timeout, this, &Tanaform::tazele);

    // A station that asks to end finishes the program with exit code 1.
    connect(m_istasyon.get(), &Istasyon::sonlandirIstendi, this, [this] { bitir(1); });
    connect(m_istasyon.get(), &Istasyon::baglantiKuruldu, this, [this](DeviceLink *link) {
        // The "Connect Device" notice while a ZK terminal is being reached again.
        if (m_istasyon->datalar()->ayarlar.cihazmodel == CihazModeli::Zk) {
            // A new notice is made for each connection, with this window as its parent, and
            // watches the link it was given.
            auto *baglanform = new Tbaglanform(this);
            baglanform->izle(*link);
        }
    });

    // Menus come before the buttons because the Reports button uses m_raporPopupMenu made in
    // menuleriKur; the size is fixed only after everything is in place.
    menuleriKur();
    butonlariKur();
    merkeziKur();
    tepsiyiKur();
    setFixedSize(kPencereBoyutu);
}

Tanaform::~Tanaform()
{
    // The timer stops so no tick reaches the model being deleted, and the grid lets go of the
    // model before the delete. After bitir, m_hareketler is null and the delete does nothing.
    m_hareketTimer->stop();
    if (m_hareketgrid)
        m_hareketgrid->setHareketModeli(nullptr);
    delete m_hareketler;
}

QString Tanaform::raporBasligi(int raporno)
{
    return ::raporBasligi(raporno);
}

void Tanaform::setPencereler(std::unique_ptr<Pencereler> pencereler)
{
    // The previous Pencereler is destroyed here; later operations open their screens through the
    // new one.
    m_pencereler = std::move(pencereler);
}

QAction *Tanaform::eylem(const QString &objectName) const
{
    // Searches every descendant by objectName and returns null when none matches. The prefixes
    // menu, pane, btn and popup keep the copies of one operation apart, e.g. menuPersonelKartlari,
    // panePersonelKartlari and btnPersonel.
    return findChild<QAction *>(objectName);
}

QAction *Tanaform::kodEylemi(Pencereler::Kod kod) const
{
    // Indexed by int(kod) in the order menuleriKur appended the entries; QList::value returns null
    // for an index out of range.
    return m_kodEylemleri.value(int(kod));
}

QAction *Tanaform::yeniEylem(const QString &name, const QString &text, const char *icon,
                             void (Tanaform::*operation)())
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    if (icon)
        a->setIcon(ikon(icon));
    // With a null operation the caller wires the action itself, through a lambda carrying an
    // argument or, for the Reports button, through an attached menu.
    if (operation)
        connect(a, &QAction::triggered, this, operation);
    return a;
}

void Tanaform::menuleriKur()
{
    QMenuBar *bar = menuBar();
    auto ustMenu = [&](const QString &name, const QString &text) {
        QMenu *m = bar->addMenu(text);
        m->setObjectName(name);
        // Each top menu is recorded so navigasyonuKapat can disable them by objectName.
        m_ustMenuler << m;
        return m;
    };

    QMenu *dosya = ustMenu(QStringLiteral("menuFile"), QStringLiteral("File"));
    dosya->addAction(yeniEylem(QStringLiteral("menuPersonelKartlari"),
                               QStringLiteral("Personnel Cards"), "personel",
                               &Tanaform::personelKartlari));
    dosya->addSeparator();
    dosya->addAction(yeniEylem(QStringLiteral("menuProgramiKapat"),
                               QStringLiteral("Close Program"), "kapat", &Tanaform::programkapa));

    QMenu *ayarlar = ustMenu(QStringLiteral("menuSettings"), QStringLiteral("Settings"));
    ayarlar->addAction(yeniEylem(QStringLiteral("menuKapiAyarlari"),
                                 QStringLiteral("Door Settings"), "kapi",
                                 &Tanaform::kapiAyarlari));
    ayarlar->addAction(yeniEylem(QStringLiteral("menuGrupGecisYetkileri"),
                                 QStringLiteral("Group Access Authorities"), "yetki",
                                 &Tanaform::grupGecisYetkileri));
    ayarlar->addAction(yeniEylem(QStringLiteral("menuPdksAyarlari"),
                                 QStringLiteral("TavelnorPDKS Settings"), "pdks",
                                 &Tanaform::pdksAyarlari));
    ayarlar->addAction(yeniEylem(QStringLiteral("menuKullanicilar"), QStringLiteral("Users"),
                                 "kullanicilar", &Tanaform::kullanicilar));
    ayarlar->addSeparator();
    ayarlar->addAction(yeniEylem(QStringLiteral("menuVeritabaniGuncelle"),
                                 QStringLiteral("Update Database"), "guncelle",
                                 &Tanaform::veritabaniGuncelle));

    QMenu *pdks
        = ustMenu(QStringLiteral("menuPdksBaglantisi"), QStringLiteral("TavelnorPDKS Connection"));
    pdks->addAction(yeniEylem(QStringLiteral("menuPersonelEsitle"),
                              QStringLiteral("Equalize Personnel"), "esitle",
                              &Tanaform::personelEsitle));

    QMenu *tanim = ustMenu(QStringLiteral("menuDefination"), QStringLiteral("Defination Process"));
    const QPair<Pencereler::Kod, const char *> kodlar[] = {
        {Pencereler::Kod::Sirket, "Company Definations"},
        {Pencereler::Kod::Departman, "Department Definations"},
        {Pencereler::Kod::Bolum, "Part Definations"},
    };
    for (const auto &[kod, baslik] : kodlar) {
        // Object names come from the enum value, e.g. "menuKod" followed by int(kod).
        QAction *a = yeniEylem(QStringLiteral("menuKod%1").arg(int(kod)),
                               QString::fromLatin1(baslik), "kod", nullptr);
        // kod = kod copies the binding into the lambda, because C++17 lambdas cannot capture
        // structured bindings directly.
        connect(a, &QAction::triggered, this, [this, kod = kod] { kodTanimlari(kod); });
        tanim->addAction(a);
        // girisSonu later renames these three by position, 0 to 2, so their order here matters.
        m_kodEylemleri << a;
    }

    QMenu *raporlar = ustMenu(QStringLiteral("menuReports"), QStringLiteral("Reports"));
    // The popup is built here so butonlariKur can hang it on the Reports button afterwards.
    m_raporPopupMenu = new QMenu(this);
    m_raporPopupMenu->setObjectName(QStringLiteral("RaporPopupMenu"));
    for (int n = 0; n < kRaporSayisi; ++n) {
        // Separators go before entries 4, 8 and 12, and only in the menu bar; the popup has none.
        if (n == 4 || n == 8 || n == 12)
            raporlar->addSeparator();
        for (const auto &[menu, onEk] :
             {QPair<QMenu *, const char *>{raporlar, "menuRapor"},
              QPair<QMenu *, const char *>{m_raporPopupMenu, "popupRapor"}}) {
            // Each report gets two actions, e.g. for n = 3 "menuRapor3" in the bar and
            // "popupRapor3" in the popup, both calling raporal(3).
            QAction *a = yeniEylem(QLatin1String(onEk) + QString::number(n), raporBasligi(n),
                                   "rapor", nullptr);
            connect(a, &QAction::triggered, this, [this, n] { raporal(n); });
            menu->addAction(a);
        }
    }

    QMenu *yardim = ustMenu(QStringLiteral("menuHelp"), QStringLiteral("Help"));
    for (const auto &[name, text] :
         {QPair<const char *, const char *>{"menuYardim", "Help"},
          QPair<const char *, const char *>{"menuGuncelleme", "Update"}}) {
        QAction *a = yeniEylem(QLatin1String(name), QLatin1String(text),
                               qstrcmp(name, "menuYardim") == 0 ? "yardim" : "guncelle", nullptr);
        // Help and Update have no operation and stay disabled.
        a->setEnabled(false);
        yardim->addAction(a);
    }
    yardim->addSeparator();
    yardim->addAction(yeniEylem(QStringLiteral("menuHakkinda"), QStringLiteral("About"),
                                "hakkinda", &Tanaform::hakkinda));
}

void Tanaform::butonlariKur()
{
    m_butonlar = addToolBar(QStringLiteral("Buttons"));
    m_butonlar->setObjectName(QStringLiteral("butonlar"));
    m_butonlar->setMovable(false);
    m_butonlar->setFloatable(false);
    // Hiding the toggle action, together with createPopupMenu returning null, leaves no way to
    // hide the row.
    m_butonlar->toggleViewAction()->setVisible(false);
    m_butonlar->setIconSize(QSize(40, 40));
    m_butonlar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    const struct
    {
        const char *name;
        const char *text;
        const char *icon;
        void (Tanaform::*operation)();
    } butonlar[] = {
        {"btnPersonel", "Personel", "personel", &Tanaform::personelKartlari},
        {"btnZiyaretci", "Visitor Control", "ziyaretci", &Tanaform::ziyaretciTakip},
        {"btnGrupYetki", "Access Auth.", "yetki", &Tanaform::grupGecisYetkileri},
        {"btnKapiAyar", "Door Settings", "kapi", &Tanaform::kapiAyarlari},
        {"btnPdks", "PDKS Settings", "pdks", &Tanaform::pdksAyarlari},
        {"btnRaporlar", "Reports", "rapor", nullptr},
        {"btnCikis", "Exit", "kapat", &Tanaform::programkapa},
    };
    bool ilk = true;
    for (const auto &b : butonlar) {
        // Each button stands in a group of its own.
        if (!ilk)
            m_butonlar->addSeparator();
        // Separators go between consecutive buttons, never before the first.
        ilk = false;
        QAction *a = yeniEylem(QLatin1String(b.name), QLatin1String(b.text), b.icon, b.operation);
        m_butonlar->addAction(a);
        // widgetForAction returns the QToolButton the toolbar made for this action; the minimum
        // width keeps the row even.
        auto *buton = qobject_cast<QToolButton *>(m_butonlar->widgetForAction(a));
        buton->setMinimumWidth(96);
        if (!b.operation) {
            a->setMenu(m_raporPopupMenu);
            // The Reports entry has no operation, so InstantPopup opens the report menu on a click
            // instead of triggering the action.
            buton->setPopupMode(QToolButton::InstantPopup);
        }
    }
}

void Tanaform::navigasyonuKur()
{
    // The pane's actions are separate objects with the "pane" prefix, even though they call the
    // same operations as the menus.
    m_navigasyon = new NavigasyonAgaci(this);
    m_navigasyon->setObjectName(QStringLiteral("navigasyon"));
    m_navigasyon->setHeaderHidden(true);
    m_navigasyon->setRootIsDecorated(false);
    m_navigasyon->setIndentation(10);
    m_navigasyon->setIconSize(QSize(24, 24));
    m_navigasyon->setMinimumWidth(180);
    m_navigasyon->setStyleSheet(QStringLiteral("QTreeWidget { background: #f4f7fb; border: none; }"
                                               "QTreeWidget::item { padding: 3px 2px; }"));
    m_navigasyon->setTextElideMode(Qt::ElideRight);

    QTreeWidgetItem *personel = grup(m_navigasyon, QStringLiteral("Personnel Process"));
    girdi(personel,
          yeniEylem(QStringLiteral("panePersonelKartlari"), QStringLiteral("Personnel Cards"),
                    "personel", &Tanaform::personelKartlari));
    QTreeWidgetItem *ayarlar = grup(m_navigasyon, QStringLiteral("Settings"));
    girdi(ayarlar, yeniEylem(QStringLiteral("paneKapiAyarlari"), QStringLiteral("Door Settings"),
                             "kapi", &Tanaform::kapiAyarlari));
    girdi(ayarlar, yeniEylem(QStringLiteral("paneGrupGecisYetkileri"),
                             QStringLiteral("Group Access Authorities"), "yetki",
                             &Tanaform::grupGecisYetkileri));
    girdi(ayarlar, yeniEylem(QStringLiteral("paneKullanicilar"), QStringLiteral("Users"),
                             "kullanicilar", &Tanaform::kullanicilar));
    QTreeWidgetItem *araclar = grup(m_navigasyon, QStringLiteral("Tools"));
    girdi(araclar,
          yeniEylem(QStringLiteral("panePdksAyarlari"), QStringLiteral("TavelnorPDKS Settings"),
                    "pdks", &Tanaform::pdksAyarlari));
    girdi(araclar,
          yeniEylem(QStringLiteral("panePersonelEsitle"), QStringLiteral("Equalize Personnel"),
                    "esitle", &Tanaform::personelEsitle));
    QTreeWidgetItem *raporlar = grup(m_navigasyon, QStringLiteral("Reports"));
    for (int n = 0; n < kRaporSayisi; ++n) {
        QAction *a
            = yeniEylem(QStringLiteral("paneRapor%1").arg(n), raporBasligi(n), "rapor", nullptr);
        connect(a, &QAction::triggered, this, [this, n] { raporal(n); });
        girdi(raporlar, a);
    }
    // Everything starts unfolded; a click or Enter on a header can still fold it through calistir.
    m_navigasyon->expandAll();

    // A single click on any item runs it, or folds a group header.
    connect(m_navigasyon, &QTreeWidget::itemClicked, this, &calistir);
}

void Tanaform::merkeziKur()
{
    navigasyonuKur();

    // Parented to the window for now; UstPanel reparents it onto the banner.
    m_tazelebox = new QCheckBox(QStringLiteral("Update Table"), this);
    m_tazelebox->setObjectName(QStringLiteral("tazelebox"));
    // Unchecking stops the ticks at once; checking starts them every kTazelemeAraligi ms.
    connect(m_tazelebox, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_hareketTimer->start();
        else
            m_hareketTimer->stop();
    });
    auto *ust = new UstPanel(m_tazelebox, this);

    m_hareketgrid = new HareketGrid(m_prompter, this);
    auto *temizle = new QAction(QStringLiteral("Clear Table"), m_hareketgrid);
    temizle->setObjectName(QStringLiteral("gridTabloyuTemizle"));
    // Empties the table through tabloyuTemizle, which does nothing until login has created the
    // model.
    connect(temizle, &QAction::triggered, this, &Tanaform::tabloyuTemizle);
    m_hareketgrid->addAction(temizle);

    auto *sag = new QSplitter(Qt::Vertical, this);
    sag->addWidget(ust);
    sag->addWidget(m_hareketgrid);
    // Stretch factor 1 gives the grid all extra height, while the banner keeps its size hint.
    sag->setStretchFactor(1, 1);
    sag->setChildrenCollapsible(false);

    auto *ana = new QSplitter(Qt::Horizontal, this);
    ana->addWidget(m_navigasyon);
    ana->addWidget(sag);
    ana->setStretchFactor(1, 1);
    ana->setSizes({kNavigasyonGenisligi, kPencereBoyutu.width() - kNavigasyonGenisligi});
    ana->setChildrenCollapsible(false);
    setCentralWidget(ana);
}

void Tanaform::tepsiyiKur()
{
    m_trayikon = new QSystemTrayIcon(ikon("uygulama"), this);
    m_trayikon->setObjectName(QStringLiteral("trayikon"));
    m_trayikon->setToolTip(QStringLiteral("Tavelnor Access Kontrol Sistemi"));
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("trayMenu"));
    QAction *gosterEylemi = menu->addAction(QStringLiteral("Show"));
    gosterEylemi->setObjectName(QStringLiteral("trayGoster"));
    connect(gosterEylemi, &QAction::triggered, this, &Tanaform::goster);
    QAction *kapatEylemi = menu->addAction(QStringLiteral("Close"));
    kapatEylemi->setObjectName(QStringLiteral("trayKapat"));
    connect(kapatEylemi, &QAction::triggered, this, &Tanaform::programkapa);
    m_trayikon->setContextMenu(menu);
    connect(m_trayikon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick)
                    goster();
            });
    // The icon is shown only where a tray exists; closeEvent uses the same test to choose between
    // hiding and minimizing.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_trayikon->show();
}

bool Tanaform::ac()
{
    // The login runs only on the first call; later calls just show the window.
    if (!m_girisYapildi && !girisSirasi())
        return false;
    // The window is centred only when it is not already visible, so showing it again does not move
    // it.
    if (const QScreen *screen = QGuiApplication::primaryScreen(); screen && !isVisible())
        move(Hakkinda::ortala(screen->availableGeometry(), frameGeometry().size()));
    goster();
    return true;
}

void Tanaform::goster()
{
    show();
    // Clears only the minimized bit and keeps the other state bits, so a window minimized by
    // closeEvent comes back.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

bool Tanaform::girisSirasi()
{
    // Set before the attempt, so even a failed sequence is not run again.
    m_girisYapildi = true; // a later showing does not log in again
    if (!m_istasyon->baglan()) {
        // On a failed connection the navigation is disabled, the station is closed, the error is
        // reported and the program ends with code 1.
        navigasyonuKapat();
        m_istasyon->kapat();
        m_istasyon->baglantiHatasiniBildir();
        bitir(1);
        return false;
    }

    // The saved credentials prefill the dialog. The typed values are written back before the
    // station checks them, so a refused login still saves them.
    const KayitliGiris kayitli = KayitliGiris::oku(m_ini);
    TfrmLogin giris;
    giris.useredit()->setText(kayitli.kullaniciadi);
    giris.parolakontrol()->setChecked(kayitli.parolahatirla);
    giris.parolaedit()->setText(kayitli.parola);
    if (giris.exec() != QDialog::Accepted) {
        // Cancel ends with exit code 0; a refused login ends with 1.
        bitir(0);
        return false;
    }
    const QString kullanici = giris.useredit()->text();
    const QString parola = giris.parolaedit()->text();
    KayitliGiris::yaz(m_ini, kullanici, parola, giris.parolakontrol()->isChecked());
    if (m_istasyon->girisYap(kullanici, parola) != Istasyon::GirisSonucu::Tamam) {
        bitir(1);
        return false;
    }

    // The monitor is in place before the link starts, so it misses no read.
    m_hareketler = new HareketModeli(*m_istasyon->datalar(), this);
    // Model errors go to hataGoster, which drops repeats from the timer.
    connect(m_hareketler, &HareketModeli::hataOlustu, this, &Tanaform::hataGoster);
    m_hareketgrid->setHareketModeli(m_hareketler);
    // Existing rows load first; after that, rows this station writes are added as hareketYazildi
    // reports them.
    m_hareketler->yenidenYukle();
    connect(m_istasyon.get(), &Istasyon::hareketYazildi, m_hareketler,
            &HareketModeli::hareketEkle);
    m_istasyon->rolUygula();
    // The device station refreshes as well: other stations clear the table, edit rows
    // and empty it when they start, and it would otherwise show only what it writes.
    m_tazelebox->setChecked(true);
    girisSonu();
    return true;
}

void Tanaform::girisSonu()
{
    // After login, the Defination entries take the site's own labels, e.g. a 25-character label
    // plus " Tanımları" (10 characters) gives 35 characters, which is cut to 30.
    setWindowTitle(kProgramBasligi);
    const Ayarlar &ayarlar = m_istasyon->datalar()->ayarlar;
    const QString etiketler[] = {ayarlar.sirket, ayarlar.departman, ayarlar.bolum};
    for (int i = 0; i < 3; ++i)
        m_kodEylemleri[i]->setText(
            (etiketler[i] + QStringLiteral(" Tanımları")).left(kKodBasligiUzunlugu));
}

void Tanaform::navigasyonuKapat()
{
    // Called only after a failed connection. The listed buttons and File's Personnel Cards are
    // disabled, and every top menu except File and Reports is disabled, so Close Program and the
    // Exit button still work.
    m_navigasyon->hide();
    for (const char *name : {"btnPersonel", "btnGrupYetki", "btnKapiAyar", "btnPdks",
                             "btnRaporlar", "menuPersonelKartlari"})
        eylem(QLatin1String(name))->setEnabled(false);
    for (QMenu *menu : std::as_const(m_ustMenuler)) {
        if (menu->objectName() != QLatin1String("menuFile")
            && menu->objectName() != QLatin1String("menuReports"))
            menu->menuAction()->setEnabled(false);
    }
}

bool Tanaform::yetkili(quint8 flag)
{
    return ::yetkili(flag, m_prompter);
}

void Tanaform::personelKartlari()
{
    if (yetkili(m_istasyon->oturum().perkart))
        m_pencereler->personelKartlari();
}

void Tanaform::kapiAyarlari()
{
    if (!yetkili(m_istasyon->oturum().kapiayar))
        return;
    // Only the three device families have a device window.
    const int model = m_istasyon->datalar() ? m_istasyon->datalar()->ayarlar.cihazmodel : -1;
    if (CihazModeli::bilinen(model))
        m_pencereler->kapiAyarlari(model);
}

void Tanaform::grupGecisYetkileri()
{
    if (yetkili(m_istasyon->oturum().grupgecisyetki))
        m_pencereler->grupGecisYetkileri();
}

void Tanaform::pdksAyarlari()
{
    if (yetkili(m_istasyon->oturum().pdksaktar))
        m_pencereler->pdksAyarlari();
}

void Tanaform::personelEsitle()
{
    if (yetkili(m_istasyon->oturum().peresitle))
        m_pencereler->personelEsitle();
}

void Tanaform::kullanicilar()
{
    // Without the right the user still changes their own password: no refusal.
    if (Oturum::izinli(m_istasyon->oturum().kullanicilar))
        m_pencereler->kullanicilar();
    else
        m_pencereler->parolaDegistir();
}

void Tanaform::kodTanimlari(Pencereler::Kod kod)
{
    const Oturum &o = m_istasyon->oturum();
    // Sirket and Departman have their own rights; any other kod uses bolumtanim.
    const quint8 hak = kod == Pencereler::Kod::Sirket      ? o.sirkettanim
                       : kod == Pencereler::Kod::Departman ? o.departmantanim
                                                           : o.bolumtanim;
    if (yetkili(hak))
        m_pencereler->kodTanimlari(kod);
}

void Tanaform::ziyaretciTakip()
{
    if (yetkili(m_istasyon->oturum().ziyaretcitakip))
        m_pencereler->ziyaretciTakip();
}

void Tanaform::raporal(int raporno)
{
    // The choice is kept even when the right is then refused.
    m_raporno = raporno;
    if (yetkili(m_istasyon->oturum().raporlar))
        m_pencereler->raporlar(raporno);
}

void Tanaform::veritabaniGuncelle()
{
    // Does nothing when the station has no data module.
    if (Tdatalar *datalar = m_istasyon->datalar())
        datalar->veritabani_update(1);
}

void Tanaform::hakkinda()
{
    m_pencereler->hakkinda();
}

void Tanaform::tabloyuTemizle()
{
    // Does nothing before login has created the model.
    if (m_hareketler)
        m_hareketler->tabloyuBosalt();
}

void Tanaform::tazele()
{
    if (!m_hareketler)
        return;
    // m_tikte marks errors raised inside the model's refresh. m_tikHatasi keeps whether this tick
    // failed, for hataGoster on the next tick.
    m_tikte = true;
    const HareketModeli::Tazeleme sonuc = m_hareketler->tazele();
    m_tikte = false;
    m_tikHatasi = sonuc == HareketModeli::Tazeleme::Hata;
}

void Tanaform::hataGoster(const QString &message)
{
    // A server that stays away is reported once, not at every tick.
    if (m_kutuAcik || (m_tikte && m_tikHatasi))
        return;
    m_kutuAcik = true;
    m_prompter.inform(QStringLiteral("Error"), message, Prompter::Icon::Error);
    m_kutuAcik = false;
}

void Tanaform::programkapa()
{
    // Declining keeps the program running as it was.
    if (!m_prompter.ask(QString(), QStringLiteral("Are you sure exit program? "),
                        Prompter::Icon::Exclamation, false))
        return;
    bitir(0);
}

void Tanaform::bitir(int exitCode)
{
    // The timer stops first so no tick runs against the model being deleted. The null check lets a
    // second call skip the model part.
    m_hareketTimer->stop();
    if (m_hareketler) {
        m_hareketgrid->setHareketModeli(nullptr);
        delete m_hareketler;
        m_hareketler = nullptr;
    }
    // The link stops first (the serial port closes), then the data module goes with the
    // connection.
    m_istasyon->kapat();
    m_trayikon->hide();
    Q_EMIT sonlandi(exitCode);
}

void Tanaform::closeEvent(QCloseEvent *event)
{
    // spontaneous() is true for closes from the window system, such as the close box; those are
    // ignored, and the window hides to the tray, or minimizes where there is no tray.
    if (event->spontaneous()) {
        // The close box only puts the station away; it keeps serving the devices.
        event->ignore();
        if (QSystemTrayIcon::isSystemTrayAvailable())
            hide();
        else
            showMinimized();
        return;
    }
    // A close from code ends the program, through bitir, only while the station still has its data
    // module; the close is accepted either way.
    if (m_istasyon->datalar())
        bitir(0);
    event->accept();
}
