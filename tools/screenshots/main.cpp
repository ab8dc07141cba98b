// Renders every window of the station to PNG files, offscreen, on a 1280x800 desktop:
//   access-screenshots --config access.ini OUTDIR
// It logs in like the station (with the login remembered in access.ini), so it needs the
// database of that file; tools/screenshots/screenshots.sh sets up a scratch one with the
// demo site. The movement rows shown are handed to the grid in memory, nothing is written.

#include "accessini.h"
#include "gecis.h"
#include "hareketgrid.h"
#include "hareketmodeli.h"
#include "istasyon.h"
#include "mesajkutusu.h"
#include "oturum.h"
#include "pdksaktarimi.h"
#include "raporonizleme.h"
#include "raporturleri.h"
#include "tanaform.h"
#include "tbolumform.h"
#include "tdatalar.h"
#include "tegs_kapiayarform.h"
#include "tfrmlogin.h"
#include "tfrmsplash.h"
#include "tgecisyetkiform.h"
#include "thesapform.h"
#include "tkapiayarform.h"
#include "tkapigrupform.h"
#include "tkartform.h"
#include "tkartsecform.h"
#include "tkullaniciform.h"
#include "tmw_kapiayarform.h"
#include "tparolaform.h"
#include "tpdksayarform.h"
#include "tpersonelform.h"
#include "tpersonelsecimform.h"
#include "traporform.h"
#include "tz_giriscikisform.h"
#include "tziyaretanaform.h"
#include "tziyaretcisecform.h"
#include "tziyaretform.h"
#include "tziyaretraporform.h"
#include "veriizgarasi.h"
#include "ziyaretmasasi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace {

const QSize kMasaustu(1280, 800);
// Height in pixels of the drawn title bar: `cerceveli` adds it to the frame height and draws the
// content below it, and callers add it to a window's desktop position to find where its content
// begins.
constexpr int kBaslikCubugu = 30;

// Messages are kept, questions answered with No: nothing blocks the rendering.
class KayitPrompter : public Prompter
{
public:
    // Each message is stored as "caption: text", so that `main` can print the whole list if the
    // station fails to start.
    void inform(const QString &caption, const QString &text, Icon) override
    {
        mesajlar << caption + QStringLiteral(": ") + text;
    }
    // Every question gets No, whatever default the caller suggests, so no dialog waits for an
    // answer.
    bool ask(const QString &, const QString &, Icon, bool) override { return false; }
    QStringList mesajlar;
};

// The background for every picture: a diagonal gradient from the top-left to the bottom-right
// corner, filling the whole 1280x800 image.
QImage masaustu()
{
    QImage img(kMasaustu, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, kMasaustu.width(), kMasaustu.height());
    g.setColorAt(0, QColor(38, 70, 83));
    g.setColorAt(1, QColor(42, 157, 143).darker(160));
    p.fillRect(img.rect(), g);
    return img;
}

// A window with a plain title bar, as a desktop would frame it; a dialog has only the
// close glyph.
QImage cerceveli(const QImage &icerik, const QString &baslik, const QIcon &ikon,
                 bool kucultme = true)
{
    // The frame is 1 px wider on each side, 30 px taller for the title bar and 1 px taller at the
    // bottom. Content of 600x400 gives 602x431, with the content drawn at (1,30).
    QImage img(icerik.width() + 2, icerik.height() + kBaslikCubugu + 1,
               QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(60, 64, 72));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, kBaslikCubugu);
    g.setColorAt(0, QColor(72, 78, 90));
    g.setColorAt(1, QColor(52, 56, 66));
    p.fillRect(QRect(0, 0, img.width(), kBaslikCubugu), g);
    // A null icon draws nothing, and the title still starts at x=34.
    if (!ikon.isNull())
        p.drawPixmap(8, 6, ikon.pixmap(18, 18));
    QFont f = QApplication::font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(235, 238, 242));
    // The title's rectangle stops 120 px short of the right edge, which leaves room for the
    // glyphs.
    p.drawText(QRect(34, 0, img.width() - 120, kBaslikCubugu), Qt::AlignVCenter | Qt::AlignLeft,
               baslik);
    // Minimise and close glyphs.
    p.setPen(QPen(QColor(220, 224, 230), 1.6));
    // The glyphs are anchored 56 px from the right edge. For a 602 px frame, x=546: the minimise
    // bar runs from 546 to 556 at y=19, and the close cross spans 576 to 586.
    const int x = img.width() - 56;
    if (kucultme)
        p.drawLine(x, 19, x + 10, 19);
    p.drawLine(x + 30, 10, x + 40, 20);
    p.drawLine(x + 40, 10, x + 30, 20);
    p.drawImage(1, kBaslikCubugu, icerik);
    return img;
}

// Integer division centres the window; a window larger than the desktop gets a negative
// coordinate. Example: 602x431 gives (339,184).
QPoint ortada(const QSize &pencere)
{
    return {(kMasaustu.width() - pencere.width()) / 2,
            (kMasaustu.height() - pencere.height()) / 2};
}

// The background is taken by value, so the caller's image stays unchanged and each call returns a
// new composite.
QImage ustuneKoy(QImage zemin, const QImage &pencere, QPoint yer)
{
    QPainter p(&zemin);
    // A soft shadow under the window.
    for (int i = 6; i > 0; --i) {
        p.fillRect(QRect(yer + QPoint(i, i + 2), pencere.size()), QColor(0, 0, 0, 14));
    }
    // The window is drawn last, so it covers the part of the shadow beneath it.
    p.drawImage(yer, pencere);
    return zemin;
}

// Builds sample rows for the movement grid, all dated today, with ids counting up from 1.
QList<Hareket> ornekHareketler()
{
    struct Ornek
    {
        const char *kartno;
        const char *isim;
        int saat, dakika, kapi, cihaz, durum, mesaj, yon, tip;
    };
    // The fields of each row are: card, name, hour, minute, door, device, then four codes copied
    // as they are into `gecisdurum`, `durummesaj`, `girisCikis` and `gecisTip`.
    const Ornek ornekler[] = {
        {"00001", "Ayşe Yılmaz", 7, 52, 1, 1, 1, 1, 1, 1},
        {"00003", "Zeynep Kaya", 7, 58, 1, 1, 1, 1, 1, 2},
        {"00004", "Ali Çelik", 8, 1, 1, 1, 1, 1, 1, 2},
        {"00010", "İbrahim Kurt", 8, 3, 1, 1, 2, 6, 1, 2},
        {"00005", "Fatma Şahin", 8, 6, 2, 3, 1, 1, 1, 2},
        {"00009", "Elif Koç", 8, 11, 1, 1, 2, 9, 1, 2},
        {"0004471923", "", 8, 14, 1, 1, 2, 5, 1, 2},
        {"00002", "Mehmet Demir", 8, 20, 1, 1, 1, 1, 1, 1},
        {"00006", "Mustafa Öztürk", 8, 31, 2, 3, 2, 3, 1, 2},
        {"90001", "Can Polat   (Ziyaretçi)", 9, 2, 1, 1, 1, 1, 1, 2},
        {"00007", "Emine Arslan", 9, 15, 1, 2, 1, 1, 2, 0},
        {"00008", "Hüseyin Doğan", 9, 40, 2, 3, 2, 14, 1, 2},
        {"?????", "", 9, 44, 0, 9, 3, 10, 0, 1},
        {"00004", "Ali Çelik", 10, 5, 1, 2, 1, 1, 2, 2},
        {"90001", "Can Polat   (Ziyaretçi)", 10, 30, 1, 2, 2, 15, 2, 2},
        {"00003", "Zeynep Kaya", 12, 1, 1, 2, 1, 1, 2, 2},
        {"00003", "Zeynep Kaya", 12, 44, 1, 1, 1, 1, 1, 1},
    };
    QList<Hareket> hareketler;
    qint64 id = 0;
    for (const Ornek &o : ornekler) {
        Hareket h;
        h.id = ++id;
        h.kartno = QString::fromUtf8(o.kartno);
        h.isim = QString::fromUtf8(o.isim);
        // The current date places the rows on the day of the run, whenever it is.
        h.tarih = QDate::currentDate();
        h.saat = QTime(o.saat, o.dakika);
        h.kapiId = o.kapi;
        h.cihaz = o.cihaz;
        h.gecisdurum = o.durum;
        h.durummesaj = o.mesaj;
        h.girisCikis = o.yon;
        h.gecisTip = o.tip;
        hareketler << h;
    }
    return hareketler;
}

// A week of the demo site's passages as the detailed statement returns them, with the
// names of its codes, for the reports window and its preview.
RaporTablosuPtr ornekRapor(const RaporSecenekleri &s, const Ayarlar &ayarlar)
{
    // These 13 field names match, in order, the 13 positional values pushed by `ekle` below.
    RaporVerisi v;
    v.alanlar = QStringList{"kartno", "adisoyadi", "sirket_kod", "departman_kod", "bolum_kod",
                            "unvani", "tarih", "saat", "giris_cikis", "cihaz", "kapi",
                            "giris_izin", "gecis_tip"};
    struct Kisi
    {
        const char *kart, *ad;
        int sirket, departman, bolum;
    };
    const Kisi kisiler[] = {{"00001", "Ayşe Yılmaz", 1, 2, 2}, {"00003", "Zeynep Kaya", 1, 1, 1},
                            {"00004", "Ali Çelik", 1, 1, 1}, {"00005", "Fatma Şahin", 2, 1, 1}};
    // Four people over three days from `s.baslangic`, with one or two rows per day.
    for (int k = 0; k < 4; ++k) {
        for (int gun = 0; gun < 3; ++gun) {
            const QDate tarih = s.baslangic.addDays(gun);
            // The arrival is a minute of the day: 7:48, plus 7 per person, plus 1 per day. For
            // k=2, gun=1 it is 468+14+1=483, which is 08:03.
            const int giris = 7 * 60 + 48 + 7 * k + gun;
            // Door 2 is used when (k+gun)%3==2, for example k=0 on day 2 or k=2 on day 0, and it
            // goes with device 3; otherwise door 1 with device 1.
            const int kapi = (k + gun) % 3 == 2 ? 2 : 1;
            const int cihaz = kapi == 2 ? 3 : 1;
            // Only the fourth person's second day gets `izin` 2, and that day gets no second row.
            const int izin = (k == 3 && gun == 1) ? 2 : 1;
            const int tip = k == 0 ? 1 : 2;
            const Kisi &p = kisiler[k];
            // The lambda reads the loop's current person, date, door, permission and type. The
            // time is stored as "HH:mm:ss" text and the title column is left empty.
            auto ekle = [&](int dakika, int yon, int c) {
                v.satirlar.push_back({QString::fromUtf8(p.kart), QString::fromUtf8(p.ad), p.sirket,
                                      p.departman, p.bolum, QString(), tarih,
                                      QTime(dakika / 60, dakika % 60).toString("HH:mm:ss"), yon,
                                      c, kapi, izin, tip});
            };
            ekle(giris, 1, cihaz);
            // The second row comes 9 h plus 3k minutes after the first, with direction 2, on
            // device 3 at door 2 and device 2 otherwise. For k=2, gun=1 it is 483+546=1029, which
            // is 17:09:00. The report gets 12+11=23 rows.
            if (izin == 1)
                ekle(giris + 9 * 60 + 3 * k, 2, kapi == 2 ? 3 : 2);
        }
    }
    // Names for the numeric codes the rows carry, looked up by the report table.
    RaporAdlari adlar;
    adlar.sirket = {{1, "Tavelnor Holding"}, {2, "Kuzey Lojistik"}};
    adlar.departman = {{1, "Üretim"}, {2, "İdari İşler"}, {3, "Güvenlik"}};
    adlar.bolum = {{1, "Montaj"}, {2, "Muhasebe"}, {3, "Nizamiye"}};
    adlar.cihaz = {{1, "Ana Giriş Turnike"}, {2, "Ana Çıkış Turnike"}, {3, "Depo Kapısı"}};
    adlar.kapi = {{1, "Ana Giriş"}, {2, "Depo"}};
    // Each column is shown only when its setting equals exactly 1.
    const GorunenAlanlar goster{ayarlar.sirketgoster == 1, ayarlar.departmangoster == 1,
                                ayarlar.bolumgoster == 1, ayarlar.unvangoster == 1};
    // The table joins the layout chosen by the options, the rows, the code names, the level
    // headings from the settings and a title built from the report number and the date range.
    return std::make_shared<const RaporTablosu>(
        raporDuzeni(s, goster), v, adlar,
        OrgutBasliklari{ayarlar.sirket, ayarlar.departman, ayarlar.bolum, ayarlar.unvan},
        seviyeBasligi(s.raporno, s.baslangic, s.bitis));
}

// Polishing and sizing give the menu its style and the size its actions need, so it can be grabbed
// without being opened.
QImage menuResmi(QMenu *menu)
{
    menu->ensurePolished();
    menu->adjustSize();
    return menu->grab().toImage();
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform is chosen only when `QT_QPA_PLATFORM` is unset, so a platform given
    // in the environment still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says at every window that it cannot raise or resize it.
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.contains(QLatin1String("This plugin does not support")))
                previous(type, context, message);
        });
    // Created after the environment variable is set, since the platform plugin is chosen when the
    // application starts.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelnor Access Control"));
    QTextStream err(stderr);

    // `arguments()` includes the program name, so exactly four entries are allowed. `indexOf`
    // returns -1 when "--config" is missing, and `configAt+1` past the end rejects "--config"
    // given last.
    const QStringList args = app.arguments();
    const qsizetype configAt = args.indexOf(QStringLiteral("--config"));
    if (args.size() != 4 || configAt < 1 || configAt + 1 >= args.size()) {
        err << "usage: access-screenshots --config FILE OUTDIR" << Qt::endl;
        return 2;
    }
    const QString config = args.at(configAt + 1);
    // The program name is dropped, which shifts every index down by one. Removing at `configAt-1`
    // twice takes out "--config" and then its value. Example: [prog, OUT, --config, a.ini] gives
    // [OUT, --config, a.ini], then [OUT].
    QStringList kalan = args.mid(1);
    kalan.removeAt(configAt - 1);
    kalan.removeAt(configAt - 1);
    const QDir cikis(kalan.value(0));
    // The result of `mkpath` is not checked; a missing directory shows up as FAILED lines when
    // saving.
    QDir().mkpath(cikis.path());

    bool hepsiTamam = true;
    // Writes NAME.png into the output directory and reports each file. A failed save does not stop
    // the later pictures, but it turns the exit code to 1.
    auto kaydet = [&](const QString &ad, const QImage &img) {
        const QString yol = cikis.filePath(ad + QStringLiteral(".png"));
        const bool ok = img.save(yol);
        hepsiTamam = hepsiTamam && ok;
        err << (ok ? "wrote " : "FAILED ") << yol << Qt::endl;
    };
    const QImage zemin = masaustu();
    // A missing resource gives a null icon, which `cerceveli` simply leaves out of the title bar.
    const QIcon uygulama(QStringLiteral(":/access/uygulama.png"));

    // The splash while the program starts, on an empty desktop.
    {
        // The splash is handed the slice of desktop it covers, at its centred position, before it
        // is shown and grabbed.
        TfrmSplash splash;
        const QPoint yer = ortada(splash.size());
        splash.setEkran(zemin.copy(QRect(yer, splash.size())));
        splash.show();
        kaydet(QStringLiteral("01-splash"), ustuneKoy(zemin, splash.grab().toImage(), yer));
        splash.hide();
    }

    AccessIni ini(config);
    KayitPrompter prompter;
    Tanaform anaform(ini, prompter);

    // The login dialog is answered as the operator would, after its picture is taken.
    QTimer::singleShot(0, &anaform, [&] {
        auto *giris = qobject_cast<TfrmLogin *>(QApplication::activeModalWidget());
        if (!giris)
            return;
        kaydet(QStringLiteral("02-login"),
               ustuneKoy(zemin, giris->grab().toImage(), ortada(giris->size())));
        giris->accept();
    });
    // If the station does not open, the messages collected by the prompter are printed and the
    // tool exits with 1.
    if (!anaform.ac()) {
        err << "access-screenshots: the station did not start: " << prompter.mesajlar.join(u'\n')
            << Qt::endl;
        return 1;
    }

    // The rows go into the grid's model in memory only. The selection lands three rows from the
    // end; if the model held only the 17 samples, that is row 14.
    for (const Hareket &h : ornekHareketler())
        anaform.hareketler()->hareketEkle(h);
    anaform.hareketgrid()->selectRow(anaform.hareketler()->rowCount() - 3);
    anaform.hareketgrid()->setFocus();
    // Lets the selection and focus be painted before the grab.
    QApplication::processEvents();

    // This main-window composite is the background for most of the later pictures.
    const QImage pencere = cerceveli(anaform.grab().toImage(), anaform.windowTitle(), uygulama);
    const QPoint pencereYeri = ortada(pencere.size());
    const QImage anaEkran = ustuneKoy(zemin, pencere, pencereYeri);
    kaydet(QStringLiteral("03-anaform"), anaEkran);

    // Each menu of the menu bar, open below its title.
    int sira = 4;
    // The desktop position of the main window's content: 1 px of frame across, the title bar down.
    const QPoint icerik = pencereYeri + QPoint(1, kBaslikCubugu);
    for (QAction *a : anaform.menuBar()->actions()) {
        QMenu *menu = a->menu();
        // Actions without a submenu are skipped and take no number.
        if (!menu)
            continue;
        const QRect baslik = anaform.menuBar()->actionGeometry(a);
        // The bottom-left of the menu's title is mapped from the menu bar to the window, then
        // moved onto the desktop.
        const QPoint yer = icerik + anaform.menuBar()->mapTo(&anaform, baslik.bottomLeft());
        kaydet(QStringLiteral("%1-menu-%2")
                   .arg(sira++, 2, 10, QLatin1Char('0'))
                   .arg(menu->objectName()),
               ustuneKoy(anaEkran, menuResmi(menu), yer));
    }
    // The report pop-up of the large button "Reports".
    {
        // The tool button for the "btnRaporlar" action; the pop-up is placed at its bottom-left
        // corner.
        QWidget *buton
            = anaform.butonlar()->widgetForAction(anaform.eylem(QStringLiteral("btnRaporlar")));
        const QPoint yer = icerik + buton->mapTo(&anaform, QPoint(0, buton->height()));
        kaydet(QStringLiteral("%1-RaporPopupMenu").arg(sira++, 2, 10, QLatin1Char('0')),
               ustuneKoy(anaEkran, menuResmi(anaform.RaporPopupMenu()), yer));
    }
    // The grid's pop-up menu.
    {
        // The grid's actions are gathered into a temporary menu and placed at a fixed point inside
        // the grid.
        QMenu menu;
        menu.addActions(anaform.hareketgrid()->actions());
        const QPoint yer = icerik + anaform.hareketgrid()->mapTo(&anaform, QPoint(260, 120));
        kaydet(QStringLiteral("%1-grid-menu").arg(sira++, 2, 10, QLatin1Char('0')),
               ustuneKoy(anaEkran, menuResmi(&menu), yer));
    }

    // The about box over the main window: blended with what lies beneath it.
    {
        // Works like the splash, but the slice handed over comes from the main-window picture, so
        // the box sits over the main window.
        TfrmSplash hakkinda;
        const QPoint yer = ortada(hakkinda.size());
        hakkinda.setEkran(anaEkran.copy(QRect(yer, hakkinda.size())));
        hakkinda.show();
        kaydet(QStringLiteral("%1-about").arg(sira++, 2, 10, QLatin1Char('0')),
               ustuneKoy(anaEkran, hakkinda.grab().toImage(), yer));
        hakkinda.hide();
    }

    // The message boxes of the login, the main window and the exit.
    const struct
    {
        const char *ad;
        const char *baslik;
        const char *metin;
        Prompter::Icon ikon;
        QMessageBox::StandardButtons butonlar;
        bool anaPencereUstunde;
    } kutular[] = {
        {"yetkisiz", "Unauthorized User", "You havn't authority access this menu.",
         Prompter::Icon::Exclamation, QMessageBox::Ok, true},
        {"exit", "", "Are you sure exit program? ", Prompter::Icon::Exclamation,
         QMessageBox::Yes | QMessageBox::No, true},
        {"delete-record", "Confirm", "Delete record?", Prompter::Icon::Warning,
         QMessageBox::Yes | QMessageBox::No, true},
        {"no-connection", "Error MySQL connection...",
         "Cannot connect to MySql Database. Please check the connection settings in access.ini "
         "file.",
         Prompter::Icon::Exclamation, QMessageBox::Ok, false},
        {"unknown-user", "", "Cannot found User...", Prompter::Icon::Exclamation, QMessageBox::Ok,
         false},
        {"wrong-password", "", "Wrong Password...", Prompter::Icon::Exclamation, QMessageBox::Ok,
         false},
    };
    for (const auto &k : kutular) {
        // No parent is given. The box is shown so it is laid out, then framed without an icon or
        // minimise glyph.
        auto kutu = MesajKutusu::kutu(QString::fromUtf8(k.baslik), QString::fromUtf8(k.metin),
                                      k.ikon, k.butonlar, nullptr);
        kutu->show();
        const QImage resim
            = cerceveli(kutu->grab().toImage(), kutu->windowTitle(), QIcon(), false);
        kutu->hide();
        kaydet(QStringLiteral("%1-box-%2")
                   .arg(sira++, 2, 10, QLatin1Char('0'))
                   .arg(QLatin1String(k.ad)),
               ustuneKoy(k.anaPencereUstunde ? anaEkran : zemin, resim, ortada(resim.size())));
    }

    // The device windows of the three models and the door groups, over the main window.
    {
        // These windows are built directly on the station's data, not opened through its menus,
        // and each is shown, grabbed and hidden in turn.
        Tdatalar &datalar = *anaform.istasyon().datalar();
        // Each picture is framed with the application icon and a minimise glyph, centred over the
        // main window, and takes the next number.
        auto pencereResmi = [&](const char *ad, QWidget &pencere) {
            pencere.show();
            QApplication::processEvents();
            const QImage resim
                = cerceveli(pencere.grab().toImage(), pencere.windowTitle(), uygulama);
            pencere.hide();
            kaydet(QStringLiteral("%1-%2")
                       .arg(sira++, 2, 10, QLatin1Char('0'))
                       .arg(QLatin1String(ad)),
                ustuneKoy(anaEkran, resim, ortada(resim.size())));
        };
        Tkapiayarform zk(datalar, nullptr, prompter);
        pencereResmi("devices-zk", zk);
        Tegs_kapiayarform egs(datalar, nullptr, prompter);
        pencereResmi("devices-egs", egs);
        Tmw_kapiayarform mw(datalar, nullptr, prompter);
        pencereResmi("devices-mw", mw);
        Tkapigrupform kapilar(datalar, prompter);
        pencereResmi("door-groups", kapilar);

        // The authorities window (a system menu, no minimise box), then its "Copy from"
        // pop-up over the authorities grid.
        Tgecisyetkiform yetkiler(datalar, prompter, true);
        yetkiler.grupIzgarasi()->selectRow(1);
        yetkiler.show();
        QApplication::processEvents();
        const QImage resim
            = cerceveli(yetkiler.grab().toImage(), yetkiler.windowTitle(), uygulama, false);
        const QPoint yer = ortada(resim.size());
        const QImage yetkiEkrani = ustuneKoy(anaEkran, resim, yer);
        kaydet(QStringLiteral("%1-authorities").arg(sira++, 2, 10, QLatin1Char('0')),
               yetkiEkrani);
        QWidget *izgara = yetkiler.yetkiIzgarasi()->viewport();
        // The pop-up's point, 60,40 inside the grid's viewport, is mapped to the window, then
        // moved by the frame's offset and the window's desktop position.
        const QPoint menuYeri = yer + QPoint(1, kBaslikCubugu)
                                + izgara->mapTo(&yetkiler, QPoint(60, 40));
        yetkiler.hide();
        kaydet(QStringLiteral("%1-authorities-copy-from").arg(sira++, 2, 10, QLatin1Char('0')),
               ustuneKoy(yetkiEkrani, menuResmi(yetkiler.menu()), menuYeri));
        // The personnel windows: the card with each of its tabs, the code window of each
        // level and the selection dialog.
        Tpersonelform personel(datalar, anaform.istasyon().oturum(), prompter);
        // The same card is shot once per tab. It is shown before the tab is set, and
        // `pencereResmi` shows it again before the grab.
        for (const auto &[ad, sekme] : {std::pair{"personnel", Tpersonelform::Bilgiler},
                                        std::pair{"personnel-access-times", Tpersonelform::GirisCikis},
                                        std::pair{"personnel-special", Tpersonelform::OzelIzinler}}) {
            personel.show();
            personel.sekmeler()->setCurrentIndex(sekme);
            pencereResmi(ad, personel);
        }
        for (const auto &[ad, tablo] : {std::pair{"codes-company", KodTablosu::Sirket},
                                        std::pair{"codes-department", KodTablosu::Departman},
                                        std::pair{"codes-part", KodTablosu::Bolum}}) {
            // A new code window is built for each level and destroyed at the end of the iteration.
            Tbolumform kodlar(datalar, tablo, prompter);
            pencereResmi(ad, kodlar);
        }
        Tpersonelsecimform secim(datalar, QString(), nullptr);
        pencereResmi("select-personnel", secim);

        // The users window on the demo's one user, shown as a limited user with a few
        // rights and one company: changed on screen only, never posted.
        Tkullaniciform kullanicilar(datalar, prompter);
        kullanicilar.show();
        // Index 1 of the authority box is selected. The checkboxes are ticked except "tumsirket",
        // which `qstrcmp` leaves unchecked, and the first company is checked if the list has one.
        kullanicilar.yetkiBox()->setCurrentIndex(1);
        for (const char *hak : {"perkart", "raporlar", "ziyaretcitakip", "tumsirket"})
            kullanicilar.kutu(QLatin1String(hak))->setChecked(qstrcmp(hak, "tumsirket") != 0);
        if (QListWidgetItem *sirket = kullanicilar.kapsamListesi(0)->item(0))
            sirket->setCheckState(Qt::Checked);
        pencereResmi("users", kullanicilar);
        Tparolaform parola;
        pencereResmi("password-change", parola);

        // The settings window reads the same ini as the station.
        Tpdksayarform pdks(ini);
        pencereResmi("pdks-settings", pdks);
        Thesapform hesap;
        hesap.setWindowTitle(PdksMesaji::ilerleme);
        // With a range of 0 to 10000, a value of 3750 fills 37.5% of the bar.
        hesap.cubuk()->setRange(0, 10000);
        hesap.cubuk()->setValue(3750);
        pencereResmi("pdks-progress", hesap);

        // The reports window with a detailed report of three days, and its preview.
        Traporform raporlar(datalar, prompter);
        raporlar.setRaporno(0);
        RaporSecenekleri s;
        // The range starts three days ago and ends two days later, which is yesterday.
        s.baslangic = QDate::currentDate().addDays(-3);
        s.bitis = s.baslangic.addDays(2);
        raporlar.show();
        // Clicked rather than set, so the checkbox's connected handlers run as they would for an
        // operator.
        raporlar.tumPersonelKutusu()->click();
        raporlar.baslangicKutusu()->setDate(s.baslangic);
        raporlar.bitisKutusu()->setDate(s.bitis);
        // The sample rows are handed to the window directly, instead of running the query.
        const RaporTablosuPtr tablo = ornekRapor(s, datalar.ayarlar);
        raporlar.tabloyuGoster(tablo);
        pencereResmi("reports", raporlar);

        // The printer is declared before the preview, so it outlives the preview that receives its
        // address.
        QPrinter yazici(QPrinter::HighResolution);
        raporYazicisiniKur(yazici, tablo->baslik());
        RaporOnizleme onizleme(tablo, &yazici);
        pencereResmi("report-preview", onizleme);
    }

    // The visitor windows over the demo site's visits.
    {
        Database &db = anaform.istasyon().datalar()->baglanti;
        QImage masaEkrani = anaEkran;
        // Unlike the lambda above, this one takes the background as an argument and returns the
        // composite, so later windows can sit over the visitor desk.
        auto pencereResmi = [&](const char *ad, QWidget &pencere, const QImage &zeminResmi) {
            pencere.show();
            QApplication::processEvents();
            const QImage resim
                = cerceveli(pencere.grab().toImage(), pencere.windowTitle(), uygulama);
            pencere.hide();
            const QImage ekran = ustuneKoy(zeminResmi, resim, ortada(resim.size()));
            kaydet(QStringLiteral("%1-%2")
                       .arg(sira++, 2, 10, QLatin1Char('0'))
                       .arg(QLatin1String(ad)),
                ekran);
            return ekran;
        };
        Tziyaretanaform masa(db, prompter, QString());
        // The desk shows the last week with its first row selected. Its picture becomes the
        // background for the visitor windows that follow.
        masa.aralikSec(ZiyaretMasasi::Aralik::Son1Hafta);
        masa.izgara()->selectRow(0);
        masaEkrani = pencereResmi("visitor-desk", masa, anaEkran);

        Tziyaretform &ziyaret = *masa.ziyaretPenceresi();
        // The same visit window is shown with the visits of id 1 and 2, then with an empty new
        // visit.
        ziyaret.ziyaretiAc(1);
        pencereResmi("visit-inside", ziyaret, masaEkrani);
        ziyaret.ziyaretiAc(2);
        pencereResmi("visit-exited", ziyaret, masaEkrani);
        ziyaret.yeniZiyaret();
        pencereResmi("visit-new", ziyaret, masaEkrani);

        Tkartsecform &kartSec = *ziyaret.kartSecimi();
        // The card selection is prepared with "90001", the visitor card also used in the sample
        // movements.
        kartSec.hazirla(QStringLiteral("90001"));
        pencereResmi("card-selection", kartSec, masaEkrani);
        Tziyaretcisecform &ziyaretciSec = *ziyaret.ziyaretciSecimi();
        ziyaretciSec.hazirla();
        pencereResmi("visitor-selection", ziyaretciSec, masaEkrani);
        pencereResmi("card-definition", *masa.kartPenceresi(), masaEkrani);

        // Access times during the visit inside, then all of that visitor's passages.
        Tz_giriscikisform girisCikislar(db, prompter);
        // Prepared for visit 1; ticking the checkbox then widens the list to all passages.
        girisCikislar.hazirla(1);
        pencereResmi("visit-access-times", girisCikislar, masaEkrani);
        girisCikislar.tumGecislerKutusu()->setChecked(true);
        pencereResmi("visit-access-times-all", girisCikislar, masaEkrani);

        // The visitor reports: visits of the last days, then the passages grouped by
        // visitor, read as the window reads them.
        Tziyaretraporform ziyaretRaporlari(db,
                                           BaglantiAyarlari::oku(
                                               anaform.istasyon().datalar()->ini()),
                                           prompter);
        ziyaretRaporlari.show();
        ziyaretRaporlari.tumZiyaretcilerKutusu()->click();
        ziyaretRaporlari.baslangicKutusu()->setDate(QDate::currentDate().addDays(-2));
        ziyaretRaporlari.bitisKutusu()->setDate(QDate::currentDate().addDays(1));
        // The loop is connected before `raporla()` starts. It is entered only while `calisiyor()`
        // is true, because a `quit()` that came before `exec()` would not end it and the call
        // would wait forever.
        auto raporAl = [&] {
            QEventLoop dongu;
            QObject::connect(&ziyaretRaporlari, &Tziyaretraporform::raporHazir, &dongu,
                             &QEventLoop::quit);
            ziyaretRaporlari.raporla();
            if (ziyaretRaporlari.calisiyor())
                dongu.exec();
        };
        raporAl();
        pencereResmi("visitor-reports", ziyaretRaporlari, masaEkrani);
        // The report type is switched to movements and the grouping to visitor, through the button
        // with that id in the group, before reporting again.
        ziyaretRaporlari.turDugmesi(ZiyaretRaporu::Tur::Hareket)->click();
        ziyaretRaporlari.grupAlanlari()->button(int(ZiyaretRaporu::Grup::Ziyaretci))->click();
        raporAl();
        pencereResmi("visitor-reports-movement", ziyaretRaporlari, masaEkrani);
    }
    // The tool exits with 0 only if every picture was saved.
    return hepsiTamam ? 0 : 1;
}
