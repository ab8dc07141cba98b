/*
 * Builds and runs the modal Group Access Authorities dialog: four datasets (groups, door
 * authorities, day plans, time windows), each shown in a grid with a navigator. Through detayBagla
 * the group grid drives the authority grid, and the day plan grid drives the time window grid.
 * kontrolleriDoldur copies the focused authority row into the check boxes and weekday lists, and
 * yetkiDegeriYaz writes edits in those controls back into that row until it is posted. m_gunDurumu
 * holds which weekday and plan controls are enabled; gunbox_goster recomputes it and durumuUygula
 * applies it. Closing is refused while any grid fails to post.
 */
#include "tgecisyetkiform.h"

#include "dataset.h"
#include "degerkutusu.h"
#include "gecisyetkileri.h"
#include "kolonmodeli.h"
#include "prompter.h"
#include "tdatalar.h"
#include "veriislemleri.h"
#include "verigezgini.h"
#include "veriizgarasi.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QSqlError>
#include <QSqlRecord>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The key column of gruplar and gunler, and the value anaId reads as a master's id.
const QString kId = QStringLiteral("id");
// The always-allow column. Its box sits in m_onaylar like the method boxes, but it also drives
// gunbox_goster.
const QString kHerzaman = QStringLiteral("herzamanyetki");

// Stacks a navigator above its grid with no margins, giving the grid all spare height.
QWidget *gezginliIzgara(VeriGezgini *gezgin, VeriIzgarasi *izgara, QWidget *parent)
{
    auto *kutu = new QWidget(parent);
    auto *yerlesim = new QVBoxLayout(kutu);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->addWidget(gezgin);
    yerlesim->addWidget(izgara, 1);
    return kutu;
}

} // namespace

Tgecisyetkiform::Tgecisyetkiform(Tdatalar &datalar, Prompter &prompter, bool gunlukPlanYetkisi,
                                 QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_datalar(datalar), m_prompter(prompter), m_gunlukPlanYetkisi(gunlukPlanYetkisi),
      m_gunDurumu(GunDurumu::planYetkisiyle(gunlukPlanYetkisi))
{
    setObjectName(QStringLiteral("gecisyetkiform"));
    setWindowTitle(QStringLiteral("Group Access Authorities"));

    // The datasets of this window; the table rules give a new group its authority rows
    // and take a deleted group's rows with it.
    m_gruplar = veriAc(QStringLiteral("gruplar"), kId);
    m_datalar.kurallar.izle(m_gruplar);
    m_yetkiler = veriAc(QStringLiteral("kapi_yetkileri"), QStringLiteral("cihazno, grup_id"));
    m_planlar = veriAc(QStringLiteral("gunler"), kId);
    m_zamanlar = veriAc(QStringLiteral("gun_detay"), QStringLiteral("basla, id"));
    // Details start empty; the cursor of their master fills them.
    m_yetkiler->setFilter(GecisYetkileri::detayFiltresi(QStringLiteral("grup_id"), {}));
    m_zamanlar->setFilter(GecisYetkileri::detayFiltresi(QStringLiteral("gun_id"), {}));
    QString cihazHatasi;
    const auto cihazlar = GecisYetkileri::cihazlar(m_datalar.baglanti, &cihazHatasi);
    // A failed device read is reported but the window still opens; the device column then has no
    // names to show.
    if (!cihazlar)
        hata(cihazHatasi);

    // Groups.
    m_grupIzgarasi = new VeriIzgarasi(this);
    m_grupIzgarasi->setObjectName(QStringLiteral("grupgrid"));
    izgaraKur(m_grupIzgarasi, m_gruplar, GecisYetkileri::grupKolonlari());
    m_grupGezgini = new VeriGezgini(*m_grupIzgarasi, this);
    m_grupGezgini->setObjectName(QStringLiteral("grupgezgin"));
    // The Delete button runs grupSil instead of the navigator's own delete.
    m_grupGezgini->setIslem(VeriGezgini::Dugme::Sil, [this] { grupSil(); });

    // "Door Authorities".
    m_yetkiKutusu = new QGroupBox(QStringLiteral("Door Authorities"), this);
    m_yetkiIzgarasi = new VeriIzgarasi(m_yetkiKutusu);
    m_yetkiIzgarasi->setObjectName(QStringLiteral("yetkigrid"));
    izgaraKur(m_yetkiIzgarasi, m_yetkiler,
              GecisYetkileri::yetkiKolonlari(cihazlar.value_or(QList<QPair<QString, int>>())));
    m_yetkiGezgini = new VeriGezgini(*m_yetkiIzgarasi, m_yetkiKutusu);
    m_yetkiGezgini->setObjectName(QStringLiteral("yetkigezgin"));
    // Every (device, group) pair has its row from the table rules: none is added or
    // deleted here.
    for (auto dugme : {VeriGezgini::Dugme::Ekle, VeriGezgini::Dugme::Sil,
                       VeriGezgini::Dugme::Duzenle}) {
        m_yetkiGezgini->dugme(dugme)->hide();
    }

    m_herzamanizin_box = new QCheckBox(QStringLiteral("Allow Access Everytime"), m_yetkiKutusu);
    m_herzamanizin_box->setObjectName(QStringLiteral("herzamanizin_box"));
    // m_onaylar pairs each box with its column. kontrolleriDoldur reads through these pairs and
    // the toggled handlers write through them.
    m_onaylar.append({m_herzamanizin_box, kHerzaman});

    m_onayKutusu = new QGroupBox(QStringLiteral("Approval Way"), m_yetkiKutusu);
    auto *onayYerlesimi = new QVBoxLayout(m_onayKutusu);
    // The caption and column of each method box. Each box's object name is its column plus "_box".
    const std::pair<const char *, const char *> yontemler[] = {
        {"Finger Print", "parmakiziyetki"}, {"Card", "kartyetki"}, {"Password", "sifreyetki"}};
    for (const auto &[baslik, alan] : yontemler) {
        auto *kutu = new QCheckBox(QString::fromLatin1(baslik), m_onayKutusu);
        kutu->setObjectName(QString::fromLatin1(alan) + QStringLiteral("_box"));
        onayYerlesimi->addWidget(kutu);
        m_onaylar.append({kutu, QString::fromLatin1(alan)});
    }
    for (const auto &[kutu, alan] : std::as_const(m_onaylar)) {
        // The column is captured by value for each box. A toggle stores 1 or 0 in the focused row,
        // and the always-allow box also re-evaluates the weekday controls.
        connect(kutu, &QCheckBox::toggled, this, [this, alan = alan](bool isaretli) {
            yetkiDegeriYaz(alan, isaretli ? 1 : 0);
            if (alan == kHerzaman)
                gunbox_goster(isaretli);
        });
    }

    m_gunlerKutusu = new QGroupBox(QStringLiteral("Days"), m_yetkiKutusu);
    auto *gunYerlesimi = new QGridLayout(m_gunlerKutusu);
    int gunSatiri = 0;
    for (const GecisYetkileri::GunKolonu &gun : GecisYetkileri::gunKolonlari()) {
        auto *etiket = new QLabel(gun.baslik, m_gunlerKutusu);
        auto *liste = new DegerKutusu(m_gunlerKutusu);
        liste->setObjectName(gun.alan + QStringLiteral("_box"));
        etiket->setBuddy(liste);
        gunYerlesimi->addWidget(etiket, gunSatiri, 0);
        gunYerlesimi->addWidget(liste, gunSatiri++, 1);
        m_gunListeleri.append({liste, gun.alan});
        // activated is emitted only by a user's choice, not by a value set in code, so filling the
        // lists from a row writes nothing back.
        connect(liste, &QComboBox::activated, this,
                [this, liste, alan = gun.alan] { yetkiDegeriYaz(alan, liste->deger()); });
    }
    gunYerlesimi->setColumnStretch(1, 1);

    // "Copy from": one entry per device whose row has been shown.
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("menu"));
    // CustomContextMenu makes the grid emit customContextMenuRequested with the click point in
    // viewport coordinates instead of showing a default menu.
    m_yetkiIzgarasi->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_yetkiIzgarasi, &QWidget::customContextMenuRequested, this,
            &Tgecisyetkiform::kopyaMenusunuAc);

    // "Daily Access Time Settings".
    m_planKutusu = new QGroupBox(QStringLiteral("Daily Access Time Settings"), this);
    m_planIzgarasi = new VeriIzgarasi(m_planKutusu);
    m_planIzgarasi->setObjectName(QStringLiteral("gungrid"));
    // The right decides here, once, whether the plan and time window columns are editable;
    // herzamanIle never changes planDuzenleme.
    izgaraKur(m_planIzgarasi, m_planlar,
              GecisYetkileri::planKolonlari(m_gunDurumu.planDuzenleme));
    m_planGezgini = new VeriGezgini(*m_planIzgarasi, m_planKutusu);
    m_planGezgini->setObjectName(QStringLiteral("gungezgin"));
    m_planGezgini->setIslem(VeriGezgini::Dugme::Sil, [this] { planSil(); });

    m_zamanIzgarasi = new VeriIzgarasi(m_planKutusu);
    m_zamanIzgarasi->setObjectName(QStringLiteral("gundetaygrid"));
    izgaraKur(m_zamanIzgarasi, m_zamanlar,
              GecisYetkileri::zamanKolonlari(m_gunDurumu.planDuzenleme));
    // Posting the time window grid goes through zamanlariKaydet, which checks each changed window
    // before anything is stored.
    m_zamanIzgarasi->setKaydet([this] { return zamanlariKaydet(); });
    m_zamanGezgini = new VeriGezgini(*m_zamanIzgarasi, m_planKutusu);
    m_zamanGezgini->setObjectName(QStringLiteral("gundetaygezgin"));
    // Adding goes through zamanEkle, so a window is inserted only under a stored day plan.
    m_zamanGezgini->setIslem(VeriGezgini::Dugme::Ekle, [this] { zamanEkle(); });
    // A new time window belongs to the focused day plan.
    connect(m_zamanlar, &QSqlTableModel::primeInsert, this, [this](int, QSqlRecord &kayit) {
        // A primed value is stored only when it is marked as generated.
        kayit.setValue(QStringLiteral("gun_id"), anaId(m_planIzgarasi));
        kayit.setGenerated(QStringLiteral("gun_id"), true);
    });

    // Masters and details.
    detayBagla(m_grupIzgarasi, m_yetkiIzgarasi, QStringLiteral("grup_id"));
    detayBagla(m_planIzgarasi, m_zamanIzgarasi, QStringLiteral("gun_id"));
    // Moving in the authority grid refreshes the boxes and lists from the new row.
    connect(m_yetkiIzgarasi->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Tgecisyetkiform::kontrolleriDoldur);
    // After a reselect the rows may name devices not seen before, so their "Copy from" entries are
    // added before the controls are refilled.
    connect(m_yetkiler, &QAbstractItemModel::modelReset, this, [this] {
        kopyaGirisleriniEkle();
        kontrolleriDoldur();
    });
    // yetkiDegeriYaz's own writes also end up here, so a toggle re-reads the row it just changed;
    // this is why kontrolleriDoldur blocks the boxes' signals.
    connect(m_yetkiler, &QAbstractItemModel::dataChanged, this,
            &Tgecisyetkiform::kontrolleriDoldur);
    // The weekday lists offer the stored day plans.
    connect(m_planlar, &QAbstractItemModel::modelReset, this,
            &Tgecisyetkiform::planListeleriniDoldur);
    connect(m_planlar, &QAbstractItemModel::rowsInserted, this,
            &Tgecisyetkiform::planListeleriniDoldur);
    connect(m_planlar, &QAbstractItemModel::rowsRemoved, this,
            &Tgecisyetkiform::planListeleriniDoldur);
    connect(m_planlar, &QAbstractItemModel::dataChanged, this,
            &Tgecisyetkiform::planListeleriniDoldur);

    // Layout: groups and their door authorities above, the day plans below.
    auto *ayarlar = new QVBoxLayout;
    ayarlar->addWidget(m_herzamanizin_box);
    ayarlar->addWidget(m_onayKutusu);
    ayarlar->addWidget(m_gunlerKutusu);
    ayarlar->addStretch();
    auto *yetkiYerlesimi = new QHBoxLayout(m_yetkiKutusu);
    yetkiYerlesimi->addWidget(gezginliIzgara(m_yetkiGezgini, m_yetkiIzgarasi, m_yetkiKutusu), 1);
    yetkiYerlesimi->addLayout(ayarlar);

    auto *planYerlesimi = new QHBoxLayout(m_planKutusu);
    planYerlesimi->addWidget(gezginliIzgara(m_planGezgini, m_planIzgarasi, m_planKutusu), 1);
    planYerlesimi->addWidget(gezginliIzgara(m_zamanGezgini, m_zamanIzgarasi, m_planKutusu), 1);

    auto *ust = new QHBoxLayout;
    ust->addWidget(gezginliIzgara(m_grupGezgini, m_grupIzgarasi, this), 2);
    ust->addWidget(m_yetkiKutusu, 3);
    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->addLayout(ust, 3);
    yerlesim->addWidget(m_planKutusu, 2);
    for (VeriIzgarasi *izgara : {m_grupIzgarasi, m_yetkiIzgarasi, m_planIzgarasi})
        izgara->horizontalHeader()->setStretchLastSection(true);
    setFixedSize(1000, 700);

    // The order matters. The lists get their choices before the first rows are focused, focusing
    // row 0 fills the detail grids, and durumuUygula runs last so the enabled state matches the
    // focused authority row.
    planListeleriniDoldur();
    for (VeriIzgarasi *izgara : {m_grupIzgarasi, m_planIzgarasi})
        izgara->satiraGit(0);
    durumuUygula();
}

Dataset *Tgecisyetkiform::veriAc(const QString &tablo, const QString &sira)
{
    // The dataset uses the program's connection handle and has the dialog as parent, so it lives
    // as long as the window.
    auto *veri = new Dataset(tablo, sira, m_datalar.baglanti.handle(), this);
    veri->setTable(tablo);
    return veri;
}

void Tgecisyetkiform::izgaraKur(VeriIzgarasi *izgara, Dataset *veri,
                                const QList<KolonTanimi> &kolonlar)
{
    // A failed select is reported, and the grid is set up anyway over the empty model.
    if (!veri->select())
        hata(veri->lastError().text());
    izgara->kur(*veri, kolonlar, nullptr, m_prompter);
}

QVariant Tgecisyetkiform::anaId(VeriIzgarasi *izgara) const
{
    const int satir = izgara->gecerliSatir();
    // With no focused row (-1) the id is null. detayFiltresi turns that into the match-nothing
    // filter, and zamanEkle refuses it.
    return satir < 0 ? QVariant() : izgara->veri()->record(satir).value(kId);
}

void Tgecisyetkiform::detayBagla(VeriIzgarasi *ana, VeriIzgarasi *detay, const QString &alan)
{
    connect(ana->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, ana, detay, alan](const QModelIndex &, const QModelIndex &onceki) {
                // Set while the cursor is being moved back, so that move neither posts nor
                // refilters.
                if (m_geriDonuluyor)
                    return;
                // The detail rows of the row left are posted first; a refused post (a
                // time window that ends before it begins) brings the cursor back.
                if (!detay->kaydet()) {
                    const int satir = onceki.row();
                    // With no earlier row, as on the first focus, the cursor stays where it is.
                    if (onceki.isValid()) {
                        // singleShot(0) defers the move until the current row change has finished,
                        // rather than moving the cursor inside its own change handler.
                        QTimer::singleShot(0, this, [this, ana, satir] {
                            m_geriDonuluyor = true;
                            ana->satiraGit(satir);
                            m_geriDonuluyor = false;
                        });
                    }
                    return;
                }
                detayiSuz(ana, detay, alan);
            });
    // A refresh or a post of the master reads its details again (a new group's authority
    // rows come from the table rules as it is posted).
    connect(ana->veri(), &QAbstractItemModel::modelReset, this, [this, ana, detay, alan] {
        // A refused post keeps the old filter, so the unposted detail rows stay in view.
        if (!m_geriDonuluyor && detay->kaydet())
            detayiSuz(ana, detay, alan);
    });
}

void Tgecisyetkiform::detayiSuz(VeriIzgarasi *ana, VeriIzgarasi *detay, const QString &alan)
{
    Dataset *veri = detay->veri();
    veri->setFilter(GecisYetkileri::detayFiltresi(alan, anaId(ana)));
    if (!veri->select())
        hata(veri->lastError().text());
    // Focus the first detail row when none is focused, so the detail controls have a row to show.
    if (detay->gecerliSatir() < 0)
        detay->satiraGit(0);
}

void Tgecisyetkiform::hata(const QString &metin)
{
    m_prompter.inform(QStringLiteral("Error"), metin, Prompter::Icon::Error);
}

QCheckBox *Tgecisyetkiform::onayKutusu(const QString &alan) const
{
    // A linear search by column; nullptr when no box has that column.
    for (const auto &[kutu, kolon] : m_onaylar) {
        if (kolon == alan)
            return kutu;
    }
    return nullptr;
}

DegerKutusu *Tgecisyetkiform::gunListesi(const QString &alan) const
{
    for (const auto &[liste, kolon] : m_gunListeleri) {
        if (kolon == alan)
            return liste;
    }
    return nullptr;
}

void Tgecisyetkiform::kontrolleriDoldur()
{
    const int satir = m_yetkiIzgarasi->gecerliSatir();
    // With no focused row an empty record is used, so every box is unchecked and every list gets a
    // null value.
    const QSqlRecord kayit = satir >= 0 ? m_yetkiler->record(satir) : QSqlRecord();
    for (const auto &[kutu, alan] : std::as_const(m_onaylar)) {
        // Blocked so setting a box does not run its toggled handler, which would write the value
        // back into the row and raise dataChanged again. Only exactly 1 counts as checked.
        const QSignalBlocker sessiz(kutu);
        kutu->setChecked(kayit.value(alan).toInt() == 1);
    }
    for (const auto &[liste, alan] : std::as_const(m_gunListeleri))
        liste->setDeger(kayit.value(alan));
    const bool satirVar = satir >= 0;
    m_herzamanizin_box->setEnabled(satirVar);
    m_onayKutusu->setEnabled(satirVar);
    // The value shown changed with the row: the weekday controls follow it.
    gunbox_goster(m_herzamanizin_box->isChecked());
}

void Tgecisyetkiform::yetkiDegeriYaz(const QString &alan, const QVariant &deger)
{
    const int satir = m_yetkiIzgarasi->gecerliSatir();
    // Without a focused row the edit is dropped.
    if (satir < 0)
        return;
    // Stored when the row is posted: by Post, or by moving to another row.
    m_yetkiler->setData(m_yetkiler->index(satir, m_yetkiler->col(alan)), deger);
}

void Tgecisyetkiform::planListeleriniDoldur()
{
    QList<QPair<QString, int>> planlar;
    const int ad = m_planlar->col(QStringLiteral("gun_adi"));
    const int id = m_planlar->col(kId);
    // The lists are rebuilt from the rows in the model, so a renamed stored plan shows its new
    // name before it is posted.
    for (int satir = 0; satir < m_planlar->rowCount(); ++satir) {
        const QVariant plan = m_planlar->index(satir, id).data();
        // A plan that is not stored has no id to choose yet.
        if (!plan.isNull())
            planlar.append({m_planlar->index(satir, ad).data().toString(), plan.toInt()});
    }
    for (const auto &[liste, alan] : std::as_const(m_gunListeleri))
        liste->setSecenekler(planlar);
    // Refilled afterwards so each list selects the focused row's plan again among the new choices.
    kontrolleriDoldur();
}

void Tgecisyetkiform::kopyaGirisleriniEkle()
{
    const int kolon = m_yetkiler->col(QStringLiteral("cihazno"));
    QList<std::pair<int, QString>> satirlar;
    for (int satir = 0; satir < m_yetkiler->rowCount(); ++satir) {
        // The display text is the device name shown in the grid; the edit role holds the stored
        // device number.
        const QModelIndex hucre = m_yetkiIzgarasi->model()->index(satir, kolon);
        satirlar.append({hucre.data(Qt::EditRole).toInt(), hucre.data().toString()});
    }
    // Only entries not yet known come back, so each device gets one action however often the rows
    // are reselected.
    for (const KopyaMenusu::Giris &giris : m_kopyaMenusu.ekle(satirlar)) {
        auto *eylem = new QAction(giris.metin, this);
        eylem->setObjectName(giris.ad);
        // menuclick reads the source device from the action's object name, which is the entry
        // name.
        connect(eylem, &QAction::triggered, this, [this, eylem] { menuclick(eylem); });
        m_menu->addAction(eylem);
    }
}

void Tgecisyetkiform::kopyaMenusunuAc(const QPoint &yer)
{
    // The row under the mouse becomes the focused one, the target of the copy.
    const QModelIndex hucre = m_yetkiIzgarasi->indexAt(yer);
    if (hucre.isValid())
        m_yetkiIzgarasi->satiraGit(hucre.row());
    // Shown only over a focused row and when some device has an entry. The point is mapped from
    // viewport to screen coordinates.
    if (m_yetkiIzgarasi->gecerliSatir() >= 0 && !m_menu->isEmpty())
        m_menu->popup(m_yetkiIzgarasi->viewport()->mapToGlobal(yer));
}

void Tgecisyetkiform::menuclick(QAction *giris)
{
    const std::optional<int> kaynak = KopyaMenusu::kaynak(giris->objectName());
    // What is typed into the focused row is posted first, as the copy re-reads the rows.
    if (!kaynak || m_yetkiIzgarasi->gecerliSatir() < 0 || !m_yetkiIzgarasi->kaydet())
        return;
    const int satir = m_yetkiIzgarasi->gecerliSatir();
    if (satir < 0)
        return;
    // The target device and group come from the stored row, and the source device from the menu
    // entry. Copying a device onto itself rewrites the row with its own values.
    const QSqlRecord hedef = m_yetkiler->record(satir);
    if (!GecisYetkileri::yetkiKopyala(m_datalar, hedef.value(QStringLiteral("cihazno")).toInt(),
                                      *kaynak, hedef.value(QStringLiteral("grup_id")).toInt())) {
        hata(m_datalar.baglanti.lastError().text());
    }
    // The rows are reselected whether or not the copy succeeded, so the grid and its controls show
    // what is stored.
    if (!m_yetkiler->select())
        hata(m_yetkiler->lastError().text());
}

void Tgecisyetkiform::grupSil()
{
    // The group's authority rows go with it: what was typed into them is posted first.
    if (m_yetkiIzgarasi->kaydet())
        m_grupGezgini->sil();
}

void Tgecisyetkiform::planSil()
{
    const int satir = m_planIzgarasi->gecerliSatir();
    if (satir < 0)
        return;
    // A plan not yet stored cannot be named by any authority row, so it is deleted without the
    // count query.
    if (VeriIslemleri::yeniSatirMi(*m_planlar, satir)) {
        m_planGezgini->sil();
        return;
    }
    const std::optional<int> kullanim
        = GecisYetkileri::planKullanimi(m_datalar.baglanti, anaId(m_planIzgarasi).toInt());
    if (!kullanim) {
        hata(m_datalar.baglanti.lastError().text());
        return;
    }
    // A plan still chosen on a weekday is deleted only when the operator knows how many
    // authorities then let nobody pass on that day.
    if (*kullanim > 0)
        m_planGezgini->sil(GecisYetkileri::planSilmeSorusu(*kullanim));
    else
        m_planGezgini->sil();
}

void Tgecisyetkiform::zamanEkle()
{
    // The plan row is posted first so a new plan has its id; primeInsert then writes that id into
    // the window's gun_id.
    if (!m_planIzgarasi->kaydet())
        return;
    if (anaId(m_planIzgarasi).isNull()) {
        m_prompter.inform(QStringLiteral("Warning"),
                          QStringLiteral("Choose the day plan of the time window first."),
                          Prompter::Icon::Warning);
        return;
    }
    m_zamanGezgini->ekle();
}

bool Tgecisyetkiform::zamanlariKaydet()
{
    // Only changed rows are checked. The first invalid window stops the post with a warning before
    // anything is stored.
    for (int satir = 0; satir < m_zamanlar->rowCount(); ++satir) {
        if (!VeriIslemleri::degistiMi(*m_zamanlar, satir))
            continue;
        const QSqlRecord kayit = m_zamanlar->record(satir);
        const QString sorun = GecisYetkileri::zamanPenceresiHatasi(
            kayit.value(QStringLiteral("basla")), kayit.value(QStringLiteral("bitis")),
            kayit.value(QStringLiteral("adet")));
        if (!sorun.isEmpty()) {
            m_prompter.inform(QStringLiteral("Warning"), sorun, Prompter::Icon::Warning);
            return false;
        }
    }
    QString neden;
    if (VeriIslemleri::kaydet(*m_zamanlar, &neden))
        return true;
    hata(neden);
    return false;
}

void Tgecisyetkiform::gunbox_goster(bool herzaman)
{
    // The state carries forward: without the plan right, herzamanIle keeps the previous plan
    // flags. That is why m_gunDurumu is updated from itself rather than rebuilt.
    m_gunDurumu = m_gunDurumu.herzamanIle(herzaman, m_gunlukPlanYetkisi);
    durumuUygula();
}

void Tgecisyetkiform::durumuUygula()
{
    // The Days box also needs a focused authority row; the other flags are applied as computed.
    m_gunlerKutusu->setEnabled(m_gunDurumu.gunler && m_yetkiIzgarasi->gecerliSatir() >= 0);
    m_planGezgini->setEnabled(m_gunDurumu.planGezginleri);
    m_zamanGezgini->setEnabled(m_gunDurumu.planGezginleri);
    m_planKutusu->setEnabled(m_gunDurumu.planKutusu);
}

void Tgecisyetkiform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    gunbox_goster(m_herzamanizin_box->isChecked());
}

void Tgecisyetkiform::done(int sonuc)
{
    // Each grid is posted in turn, details before their masters. The first refusal keeps the
    // dialog open and leaves the later grids unposted.
    for (VeriIzgarasi *izgara : {m_yetkiIzgarasi, m_grupIzgarasi, m_zamanIzgarasi,
                                 m_planIzgarasi}) {
        if (!izgara->kaydet())
            return;
    }
    QDialog::done(sonuc);
}

void grupGecisYetkileriniGoster(Tdatalar &datalar, Prompter &prompter, bool gunlukPlanYetkisi,
                                QWidget *anaform)
{
    // The dialog lives on the stack and is shown modally; exec returns only after done has posted
    // every grid.
    Tgecisyetkiform pencere(datalar, prompter, gunlukPlanYetkisi, anaform);
    if (anaform) {
        // Centred on the main form's frame. Without anaform the position is left to the windowing
        // system.
        const QRect ana = anaform->frameGeometry();
        pencere.move(ana.center() - QPoint(pencere.width() / 2, pencere.height() / 2));
    }
    pencere.exec();
}
