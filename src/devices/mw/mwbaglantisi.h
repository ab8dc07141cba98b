#pragma once

#include "devicelink.h"
#include "linkclock.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class GecisDenetimi;
class Prompter;
struct MwYanit;
class Transport;
struct LinkContext;

// One device row as the poll list needs it.
struct MwCihazSatiri
{
    int cihazno = 0;
    int aktif = 0;
};

// The device rows the poll list is built from (the device dataset in the station).
class MwCihazKaynagi
{
public:
    virtual ~MwCihazKaynagi() = default;
    virtual int satirSayisi() const = 0;
    virtual MwCihazSatiri satir(int i) const = 0;
};

// The link to MW card controllers on one serial bus (the logic of `Tmw_kapiayarform`):
// it polls the active controllers one after the other, hands every card read to the
// engine and sends the engine's answer back to the controller that read the card.
class MwBaglantisi : public DeviceLink
{
    Q_OBJECT
public:
    // One entry of the poll list.
    struct Girdi
    {
        // 0-2: answering, counting time-outs since the last card reply;
        // above 5: absent, counted down by each time-out.
        quint8 kayip = 0;
        int cihazno = 0;
        QString adres;
    };

    static constexpr int kEnFazlaGirdi = 256;
    static constexpr int kYanitSuresi = 700;   // ms a controller has to reply
    static constexpr int kYokSuresi = 100;     // ms an absent controller gets
    static constexpr int kCevapBeklemesi = 20; // ms between an answer and the next poll
    static constexpr quint8 kYok = 50;         // miss state of an absent controller

    // Opens the port at once (38400 8O1, DTR and RTS off) and says so when it cannot.
    // Its timers come from `saat`.
    MwBaglantisi(std::unique_ptr<Transport> port, std::unique_ptr<MwCihazKaynagi> cihazlar,
                 GecisDenetimi &motor, Prompter &prompter, LinkClock &saat,
                 QObject *parent = nullptr);
    ~MwBaglantisi() override;

    void start() override;
    void stop() override;
    void cihazagonder(int cihazno, int izin, const Hareket &hareket) override;
    void pencereDugmesi(int) override { guncelbutonClick(); }

    // "Update": rebuilds the poll list from the active device rows and starts polling.
    // The station presses it at login (start()); device changes come through
    // cihazlarDegisti().
    void guncelbutonClick();
    // Stops the reply time-out (before the poll list is rebuilt after a device delete).
    void stopTimer1();
    // Device rows were posted or deleted: stops the time-out and presses "Update" once
    // control is back in the event loop, when the device dataset has read the rows again.
    // Several changes in one post give one Update; a stopped link stays stopped.
    void cihazlarDegisti() override;

    void baslat();
    void gonder();
    // Bytes from the port.
    void ComPortRxChar(const QByteArray &bytes);

    const QList<Girdi> &yoklamaListesi() const { return m_liste; }
    int yoklamaSirasi() const { return m_sira; }

private:
    void replyTimeout();
    void pauseElapsed();
    void sonrakiGirdi();
    void kartOkundu(const MwYanit &yanit);
    bool portuAc();
    void yaz(const QByteArray &frame);

    std::unique_ptr<Transport> m_port;
    std::unique_ptr<MwCihazKaynagi> m_cihazlar;
    GecisDenetimi &m_motor;
    LinkTimer *m_timer1; // reply time-out
    LinkTimer *m_timer2; // pause after an answer

    int m_teslimde = 0; // nesting of byte deliveries being handled
    bool m_calisiyor = false;
    bool m_guncellemeBekliyor = false;
    QList<Girdi> m_liste;
    int m_sira = 0;
    QByteArray m_tampon;
    QByteArray m_sonKart;
    // The controller whose card is being decided: the answer goes there even when the
    // time-out has moved the poll on meanwhile.
    QString m_cevapAdresi;
};

// The MW link of the station, on the serial port of `comport`.
std::unique_ptr<DeviceLink> mwBaglantisiKur(const LinkContext &context);
