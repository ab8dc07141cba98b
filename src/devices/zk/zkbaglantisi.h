#pragma once

#include "devicelink.h"
#include "devicelinks.h"
#include "linkclock.h"
#include "zkterminal.h"

#include <QSet>
#include <QSqlRecord>
#include <functional>
#include <memory>

// The link to the ZK terminals of the site (the link logic of the device window
// `Tkapiayarform`): one terminal object per device, named "zkem" + device number;
// connect-all, the transaction event into the engine, the answer on the terminal's
// display, and the supervision that reconnects lost terminals on Timer1's ticks.
// Nothing waits for a terminal: a supervision pass starts the check or the attempt of
// every active device at once and takes each result as it comes; the next tick is
// counted once the last result of the pass is in.
class ZkBaglantisi : public DeviceLink
{
    Q_OBJECT
public:
    // Makes the terminal object of one device; the station's is ZkLineTerminal.
    using TerminalFactory = std::function<ZkTerminal *(QObject *parent)>;

    static constexpr int kVarsayilanBeklemeSuresi = 60;
    static constexpr int kTikSuresiMs = 250;

    explicit ZkBaglantisi(const LinkContext &context, TerminalFactory factory = {},
                          QObject *parent = nullptr);
    ~ZkBaglantisi() override;

    void start() override { cihazlarabaglan(); }
    void stop() override;
    void pencereDugmesi(int cihazno) override { baglanbutonClick(cihazno); }
    // Every device of the table, and a row being typed, has its terminal object (bound to
    // the engine when made here); the objects of deleted devices go.
    void cihazlarDegisti() override;

    // Creates the terminal objects, opens the active devices, starts supervision.
    void cihazlarabaglan();
    void cihazagonder(int cihazno, int izin, const Hareket &hareket) override;
    // The Connect button of the device window, for the device row `cihazno`.
    void baglanbutonClick(int cihazno);
    // One step of Timer1 (every 250 ms): counts, and runs a supervision pass when due.
    void tick();

    // The terminal object "zkem" + cihazno; null before it is created.
    ZkTerminal *zkem(int cihazno) const;
    // The device window's Insert: the new device gets its terminal object at once, bound
    // to the engine (one that exists already is kept).
    ZkTerminal *cihazEklendi(int cihazno);
    // The device window's Delete: the device's terminal object goes.
    void cihazSilindi(int cihazno);
    // The supervision period in ticks actually used.
    int beklemesuresi() const { return m_beklemesuresi; }
    bool denetimCalisiyor() const;
    // A supervision pass has started and not all its results are in.
    bool denetimTuruSuruyor() const { return m_turSuruyor; }

    // The four display lines of an answer.
    static QStringList ekranSatirlari(int izin, const Hareket &hareket);

private:
    void AttTransaction(const ZkTransaction &islem);
    ZkTerminal *zkemOlustur(int cihazno, bool islemleriBagla);
    void islemleriBagla(ZkTerminal *terminal);
    void baglan(ZkTerminal &terminal, const QSqlRecord &cihaz, ZkTerminal::Done done);
    void baglantiDenemesi(ZkTerminal &terminal, const QSqlRecord &cihaz,
                          ZkTerminal::Done sonra);
    void durumuBildir(const QSqlRecord &cihaz, bool bagli);
    void denetimTuru();
    void cihaziDenetle(const QSqlRecord &cihaz, bool ilkTur);
    void denemeSonucu(const QSqlRecord &cihaz, int deneme, bool acik, bool durumYaz);
    void denetimSonucu(const QSqlRecord &cihaz, int deneme);
    // The "Connection Problem" question answered: Yes keeps trying, No ends supervision.
    void soruCevaplandi(const QSqlRecord &cihaz, bool devam, int tur);
    void isBitti(int anahtar);
    void cihazGuncelle(const QSqlRecord &cihaz, const QStringList &kolonlar,
                       QVariantList degerler);
    void cihaztableYenile();

    Tdatalar &m_datalar;
    GecisDenetimi &m_motor;
    Prompter &m_prompter;
    LinkClock &m_saat;
    TerminalFactory m_factory;
    LinkTimer *m_timer1;
    int m_beklemesuresi;
    int m_sayac = 0;
    bool m_soruEkranda = false;
    // The running pass: the devices whose result it waits for, and whether Timer1 runs
    // again after it.
    bool m_turSuruyor = false;
    int m_turNo = 0;
    bool m_timer1Devam = false;
    QSet<int> m_bekleyen;
};

std::unique_ptr<DeviceLink> zkBaglantisiKur(const LinkContext &context);
