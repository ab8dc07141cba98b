#include "zkbaglantisi.h"

#include "linkclock.h"
#include "metinler.h"
#include "prompter.h"
#include "tdatalar.h"
#include "zklineterminal.h"

#include <QPointer>
#include <QSqlQuery>
#include <limits>

namespace {

const QString kNesneOneki = QStringLiteral("zkem");

// Baud-rate codes of `cihazlar.baudrate`; any other code opens with 0.
int baudHizi(int kod)
{
    switch (kod) {
    case 1: return 9600;
    case 2: return 19200;
    case 3: return 38400;
    case 4: return 57600;
    case 5: return 115200;
    default: return 0;
    }
}

int deger(const QSqlRecord &cihaz, const char *kolon)
{
    return cihaz.value(QLatin1String(kolon)).toInt();
}

// Keys of the work a supervision pass waits for besides its devices (device numbers).
constexpr int kTurBaslatiliyor = std::numeric_limits<int>::min();

} // namespace

ZkBaglantisi::ZkBaglantisi(const LinkContext &context, TerminalFactory factory, QObject *parent)
    : DeviceLink(parent),
      m_datalar(context.datalar),
      m_motor(context.motor),
      m_prompter(context.prompter),
      m_saat(context.saat ? *context.saat : LinkClock::real()),
      m_factory(std::move(factory)),
      m_timer1(m_saat.newTimer(this)),
      m_beklemesuresi(context.datalar.ayarlar.beklemesuresi)
{
    setObjectName(QStringLiteral("Tkapiayarform"));
    if (!m_factory)
        m_factory = [this](QObject *parent) { return new ZkLineTerminal(parent, m_saat); };
    // The supervision arithmetic divides by the period.
    if (m_beklemesuresi <= 0)
        m_beklemesuresi = kVarsayilanBeklemeSuresi;
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    connect(m_timer1, &LinkTimer::timeout, this, &ZkBaglantisi::tick);
}

ZkBaglantisi::~ZkBaglantisi()
{
    stop();
}

void ZkBaglantisi::stop()
{
    m_timer1->stop();
    m_turSuruyor = false;
    m_bekleyen.clear();
    // Their operations end with them: no result of theirs comes any more.
    qDeleteAll(findChildren<ZkTerminal *>(QString(), Qt::FindDirectChildrenOnly));
}

bool ZkBaglantisi::denetimCalisiyor() const
{
    return m_timer1->isActive();
}

ZkTerminal *ZkBaglantisi::zkem(int cihazno) const
{
    return findChild<ZkTerminal *>(kNesneOneki + QString::number(cihazno),
                                   Qt::FindDirectChildrenOnly);
}

ZkTerminal *ZkBaglantisi::cihazEklendi(int cihazno)
{
    ZkTerminal *terminal = zkem(cihazno);
    return terminal ? terminal : zkemOlustur(cihazno, true);
}

void ZkBaglantisi::cihazlarDegisti()
{
    QSet<int> cihazlar;
    QSqlQuery sorgu;
    if (!m_datalar.baglanti.exec(sorgu, QStringLiteral("select cihazno from cihazlar")))
        return; // which devices are gone cannot be told: keep every object
    while (sorgu.next())
        cihazlar.insert(sorgu.value(0).toInt());
    // A row still being typed in the grid is not stored yet; the grid may still show a
    // row deleted by a statement.
    if (Dataset *grid = m_datalar.cihaztable) {
        const int kolon = grid->col(QStringLiteral("cihazno"));
        for (int satir = 0; satir < grid->rowCount(); ++satir) {
            if (grid->isDirty(grid->index(satir, kolon)))
                cihazlar.insert(grid->record(satir).value(kolon).toInt());
        }
    }
    for (int cihazno : std::as_const(cihazlar))
        cihazEklendi(cihazno);
    const auto terminaller = findChildren<ZkTerminal *>(QString(), Qt::FindDirectChildrenOnly);
    for (ZkTerminal *terminal : terminaller) {
        const int cihazno = terminal->objectName().mid(kNesneOneki.size()).toInt();
        if (!cihazlar.contains(cihazno))
            cihazSilindi(cihazno);
    }
}

void ZkBaglantisi::cihazSilindi(int cihazno)
{
    // Whatever the terminal was doing ends unreported; a pass waiting for it goes on.
    delete zkem(cihazno);
    isBitti(cihazno);
}

ZkTerminal *ZkBaglantisi::zkemOlustur(int cihazno, bool bagla)
{
    ZkTerminal *terminal = m_factory(this);
    terminal->setObjectName(kNesneOneki + QString::number(cihazno));
    if (bagla)
        islemleriBagla(terminal);
    return terminal;
}

void ZkBaglantisi::islemleriBagla(ZkTerminal *terminal)
{
    connect(terminal, &ZkTerminal::attTransaction, this, &ZkBaglantisi::AttTransaction,
            Qt::UniqueConnection);
}

void ZkBaglantisi::baglan(ZkTerminal &terminal, const QSqlRecord &cihaz, ZkTerminal::Done done)
{
    if (deger(cihaz, "baglantitipi") == 1) {
        terminal.openNetworkLink(cihaz.value(QStringLiteral("ipadres")).toString(),
                                 deger(cihaz, "ipport"), std::move(done));
        return;
    }
    terminal.openSerialLink(deger(cihaz, "portno"), deger(cihaz, "makineno"),
                            baudHizi(deger(cihaz, "baudrate")), std::move(done));
}

void ZkBaglantisi::cihazGuncelle(const QSqlRecord &cihaz, const QStringList &kolonlar,
                                 QVariantList degerler)
{
    QStringList atamalar;
    for (const QString &kolon : kolonlar)
        atamalar << kolon + QStringLiteral("=?");
    degerler << cihaz.value(QStringLiteral("id"));
    if (!m_datalar.baglanti.run(QStringLiteral("update cihazlar set %1 where id=?")
                                    .arg(atamalar.join(QStringLiteral(", "))),
                                degerler)) {
        qCWarning(lcZk).noquote() << "device" << deger(cihaz, "cihazno") << "not updated:"
                                  << m_datalar.baglanti.lastError().text();
    }
}

void ZkBaglantisi::cihaztableYenile()
{
    // A row the operator is still editing in the grid must not be thrown away.
    Dataset *grid = m_datalar.cihaztable;
    if (grid && !grid->isDirty())
        grid->select();
}

void ZkBaglantisi::cihazlarabaglan()
{
    if (m_datalar.ayarlar.beklemesuresi <= 0) {
        m_prompter.informLater(
            QStringLiteral("Warning"),
            QStringLiteral("beklemesuresi=%1 in access.ini cannot be a connection "
                           "check period; the default %2 is used.")
                .arg(m_datalar.ayarlar.beklemesuresi)
                .arg(kVarsayilanBeklemeSuresi),
            Prompter::Icon::Warning);
    }
    if (m_datalar.baglanti.isOpen()) {
        QSqlQuery sorgu;
        QList<QSqlRecord> cihazlar;
        if (m_datalar.baglanti.exec(sorgu, QStringLiteral("select * from cihazlar"))) {
            while (sorgu.next())
                cihazlar << sorgu.record();
        }
        for (const QSqlRecord &cihaz : cihazlar) {
            const int cihazno = deger(cihaz, "cihazno");
            // A second connect-all (a new login) keeps the objects it already has.
            ZkTerminal *terminal = zkem(cihazno);
            if (terminal)
                islemleriBagla(terminal);
            else
                terminal = zkemOlustur(cihazno, true);
            if (deger(cihaz, "aktif") != 1) {
                cihazGuncelle(cihaz, {QStringLiteral("durum")}, {2});
                continue;
            }
            // Each terminal is opened at once; its state is written when it answers.
            baglan(*terminal, cihaz, [this, cihaz](bool acik) {
                durumuBildir(cihaz, acik);
                cihazGuncelle(cihaz, {QStringLiteral("durum")}, {acik ? 1 : 2});
                cihaztableYenile();
            });
        }
        cihaztableYenile();
    }
    m_timer1->start(kTikSuresiMs);
}

void ZkBaglantisi::AttTransaction(const ZkTransaction &islem)
{
    // The device number is the rest of the sending object's name.
    const QObject *kaynak = sender();
    if (!kaynak)
        return;
    const int cihazno = kaynak->objectName().mid(kNesneOneki.size()).toInt();
    const QString kimlik = islem.enrollNumber >= 0
                               ? sayimetni(5, 0, 1, true, islem.enrollNumber)
                               : QStringLiteral("?????");
    m_motor.gecisdenetle(kimlik, cihazno, islem.verifyMethod);
}

QStringList ZkBaglantisi::ekranSatirlari(int izin, const Hareket &hareket)
{
    // Centred on a 16-column display; 15 characters or more fill it as they are.
    QString isim = hareket.isim;
    if (isim.size() < 15)
        isim.prepend(QString((16 - isim.size()) / 2, u' '));
    return {izin == 1 ? QStringLiteral(" Access Enabled") : QStringLiteral("Access Disabled"),
            QStringLiteral("     ") + hareket.kartno, isim, QString()};
}

void ZkBaglantisi::cihazagonder(int cihazno, int izin, const Hareket &hareket)
{
    ZkTerminal *terminal = zkem(cihazno);
    if (!terminal) {
        qCInfo(lcZk) << "no terminal object for device" << cihazno << "- answer dropped";
        return;
    }
    const Ayarlar &ayarlar = m_datalar.ayarlar;
    if (izin == 1) {
        terminal->unlockDoor(1, ayarlar.tetiksuresi);
        terminal->playSound(ayarlar.izinlisesi);
    } else {
        terminal->playSound(ayarlar.izinsizsesi);
    }
    const QStringList satirlar = ekranSatirlari(izin, hareket);
    terminal->clearDisplay();
    for (int satir = 0; satir < satirlar.size(); ++satir)
        terminal->writeDisplayLine(satir, 0, satirlar[satir]);
    terminal->finishAnswer(1);
}

void ZkBaglantisi::baglanbutonClick(int cihazno)
{
    Dataset *grid = m_datalar.cihaztable;
    if (!grid)
        return;
    const int kolon = grid->col(QStringLiteral("cihazno"));
    for (int satir = 0; satir < grid->rowCount(); ++satir) {
        const QSqlRecord cihaz = grid->record(satir);
        if (cihaz.value(kolon).toInt() != cihazno)
            continue;
        // Objects made here are not bound to the engine (see the device window).
        ZkTerminal *terminal = zkem(cihazno);
        if (!terminal)
            terminal = zkemOlustur(cihazno, false);
        baglan(*terminal, cihaz, [this, cihaz](bool acik) {
            cihazGuncelle(cihaz, {QStringLiteral("durum")}, {acik ? 1 : 2});
            cihaztableYenile();
        });
        return;
    }
}

void ZkBaglantisi::tick()
{
    ++m_sayac;
    if (m_sayac % m_beklemesuresi == 1 && m_sayac > m_beklemesuresi + 2)
        denetimTuru();
}

void ZkBaglantisi::denetimTuru()
{
    // Timer1 is stopped while a pass runs; only a tick by hand can come in between.
    if (m_turSuruyor)
        return;
    m_timer1Devam = m_timer1->isActive();
    m_timer1->stop();
    ++m_turNo;
    const bool ilkTur = m_sayac == 2 * m_beklemesuresi + 1;
    // Keeps the counter far from overflow; the passes go on with the same period.
    if (m_sayac > 10000)
        m_sayac = 2 * m_beklemesuresi + 4;

    QList<QSqlRecord> cihazlar;
    Dataset *denetim = m_datalar.cihazkontrol;
    if (denetim && denetim->select()) {
        while (denetim->canFetchMore())
            denetim->fetchMore();
        for (int satir = 0; satir < denetim->rowCount(); ++satir)
            cihazlar << denetim->record(satir);
    } else if (denetim) {
        m_datalar.baglanti.check(denetim->lastError());
    }
    // Results that come at once must not end the pass before every device has started.
    m_turSuruyor = true;
    m_bekleyen = {kTurBaslatiliyor};
    for (const QSqlRecord &cihaz : std::as_const(cihazlar))
        cihaziDenetle(cihaz, ilkTur);
    isBitti(kTurBaslatiliyor);
}

void ZkBaglantisi::isBitti(int anahtar)
{
    if (!m_bekleyen.remove(anahtar) || !m_bekleyen.isEmpty() || !m_turSuruyor)
        return;
    m_turSuruyor = false;
    // Once per pass: the results of many dead terminals come together, and a refresh per
    // result would keep the reads of the live ones waiting.
    cihaztableYenile();
    if (m_timer1Devam)
        m_timer1->start(kTikSuresiMs);
}

void ZkBaglantisi::baglantiDenemesi(ZkTerminal &terminal, const QSqlRecord &cihaz,
                                    ZkTerminal::Done sonra)
{
    // The text of the "Connect Device" window.
    Q_EMIT calismaBasladi(QStringLiteral("Connecting to ")
                                   + cihaz.value(QStringLiteral("cihazadi")).toString()
                                   + QStringLiteral(" Please wait..."));
    baglan(terminal, cihaz, [this, cihaz, sonra = std::move(sonra)](bool sonuc) {
        if (sonuc != (deger(cihaz, "durum") == 1))
            durumuBildir(cihaz, sonuc);
        Q_EMIT calismaBitti(sonuc);
        sonra(sonuc);
    });
}

void ZkBaglantisi::durumuBildir(const QSqlRecord &cihaz, bool bagli)
{
    // The headless station has no grid to show the state in.
    qCInfo(lcZk).noquote() << "device" << deger(cihaz, "cihazno")
                           << cihaz.value(QStringLiteral("cihazadi")).toString() << "-"
                           << (bagli ? "Connected" : "Not Connected");
}

void ZkBaglantisi::cihaziDenetle(const QSqlRecord &cihaz, bool ilkTur)
{
    if (deger(cihaz, "aktif") != 1)
        return;
    const int cihazno = deger(cihaz, "cihazno");
    ZkTerminal *terminal = zkem(cihazno);
    // A device added after connect-all has no object yet; supervise it like the others.
    if (!terminal)
        terminal = zkemOlustur(cihazno, true);

    int deneme = deger(cihaz, "denemesayisi");
    if (ilkTur) {
        deneme = 0;
        cihazGuncelle(cihaz, {QStringLiteral("denemesayisi")}, {deneme});
    }
    m_bekleyen.insert(cihazno);
    if (deger(cihaz, "durum") != 1) {
        baglantiDenemesi(*terminal, cihaz, [this, cihaz, deneme](bool acik) {
            denemeSonucu(cihaz, deneme, acik, true);
        });
        return;
    }
    terminal->checkLink(1, [this, cihaz, cihazno, deneme](bool canli) {
        ZkTerminal *terminal = zkem(cihazno);
        if (canli || !terminal) {
            denetimSonucu(cihaz, deneme);
            return;
        }
        baglantiDenemesi(*terminal, cihaz, [this, cihaz, deneme](bool acik) {
            // A connected device that answers the attempt keeps its row as it is.
            denemeSonucu(cihaz, deneme, acik, !acik);
        });
    });
}

void ZkBaglantisi::denemeSonucu(const QSqlRecord &cihaz, int deneme, bool acik, bool durumYaz)
{
    if (durumYaz) {
        deneme = acik ? 0 : deneme + 1;
        cihazGuncelle(cihaz, {QStringLiteral("durum"), QStringLiteral("denemesayisi")},
                      {acik ? 1 : 2, deneme});
    }
    denetimSonucu(cihaz, deneme);
}

void ZkBaglantisi::denetimSonucu(const QSqlRecord &cihaz, int deneme)
{
    const int cihazno = deger(cihaz, "cihazno");
    const int sinir = m_datalar.ayarlar.denemesayisi;
    if (deneme > sinir && !m_soruEkranda) {
        m_soruEkranda = true;
        // The box does not block: other results of the pass come in meanwhile (and ask
        // nothing), and the pass ends once it is answered. The station may stop or delete
        // the link while it is open.
        m_prompter.askLater(
            QStringLiteral("Connection Problem"),
            QStringLiteral("Can't connect to device that number %1 for %2 times. "
                           "Do you want to continue to try connection?")
                .arg(cihazno)
                .arg(sinir),
            Prompter::Icon::Warning, true,
            [canli = QPointer<ZkBaglantisi>(this), cihaz, tur = m_turNo](bool devam) {
                if (canli)
                    canli->soruCevaplandi(cihaz, devam, tur);
            });
        return;
    }
    isBitti(cihazno);
}

void ZkBaglantisi::soruCevaplandi(const QSqlRecord &cihaz, bool devam, int tur)
{
    if (devam) {
        cihazGuncelle(cihaz, {QStringLiteral("denemesayisi")}, {0});
    } else {
        cihazGuncelle(cihaz, {QStringLiteral("denemesayisi"), QStringLiteral("aktif")},
                      {0, 0});
    }
    m_soruEkranda = false;
    // A pass of a link stopped and started again meanwhile does not wait for this answer.
    if (tur == m_turNo)
        isBitti(deger(cihaz, "cihazno"));
}

std::unique_ptr<DeviceLink> zkBaglantisiKur(const LinkContext &context)
{
    return std::make_unique<ZkBaglantisi>(context);
}
