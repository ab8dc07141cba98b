#pragma once

#include "devicelink.h"
#include "egscerceve.h"
#include "hazirsorgular.h"
#include "linkclock.h"
#include "serialtransport.h"

#include <memory>
#include <optional>

class GecisDenetimi;
class Prompter;
class Tdatalar;
class Transport;
struct LinkContext;

// The link to the EGS card controllers on one serial bus (the logic of the device window
// `Tegs_kapiayarform`): bus reset and device count, automatic addressing, card reads
// handed to the engine and the answers to them. Every step of a sequence runs on one
// tick of `Timer1` (250 ms), a timer of the link's clock; tests call tick() themselves.
// Addressing is work the operator sees: calismaBasladi with the caption of the progress
// window `Thesapform`, calismaBitti at the end of discovery.
class EgsBaglantisi : public DeviceLink
{
    Q_OBJECT
public:
    static constexpr int kTimer1Ms = 250;

    // `transport` is opened by the first bus reset; time comes from `saat`.
    EgsBaglantisi(Tdatalar &datalar, GecisDenetimi &motor, Prompter &prompter,
                  std::unique_ptr<Transport> transport, LinkClock &saat,
                  QObject *parent = nullptr);
    ~EgsBaglantisi() override;

    // 9600 baud, 8 data bits, no parity, 1 stop bit.
    static SerialTransport::LineSettings hatAyarlari();

    // The start-up sequence: bus reset and device count, in reading mode.
    void start() override;
    void stop() override;
    // Answers a decided read: the device's bus address and 01 allow / 02 refuse.
    void cihazagonder(int cihazno, int izin, const Hareket &hareket) override;
    void pencereDugmesi(int) override { baglanbutonClick(); }

    // "Appoint Adress": finds the controllers and gives each its device number as address.
    void baglanbutonClick();
    // One step of the running sequence.
    void tick();
    // Bytes from the bus; DSR changes of the bus.
    void ComPortRxChar(const QByteArray &bytes);
    void ComPortDSRChange(bool on);

    int adim() const { return m_adim; }
    int cihazSayisi() const { return m_cihazSayisi; }
    bool okumaModu() const { return m_okumaModu; }
    bool mesgul() const { return m_mesgul; }
    bool timer1Calisiyor() const { return m_timer1->isActive(); }
    Transport &transport() { return *m_transport; }

private:
    void adreslemeAdimi();
    void adresAta();
    bool busReset();
    void gonder(const QByteArray &frame);
    void cerceveIsle(const QByteArray &frame);
    void kesifCevabi(quint8 adres);
    void kesifSonu();
    int adrestekiCihaz(quint8 adres, bool *ok);
    std::optional<QVariant> cihazBilgisi(const QString &sql, int deger);
    void cihazSayisiGonder(int sayi);
    void portAcilamadi(bool programBiter);
    void diziBitti();
    void timer1Baslat();
    void timer1Durdur();
    bool veritabaniAcik();

    Tdatalar &m_datalar;
    GecisDenetimi &m_motor;
    // Every read and every answer looks up the device: prepared once, one round trip each.
    HazirSorgular m_sorgular;
    Prompter &m_prompter;
    std::unique_ptr<Transport> m_transport;

    LinkClock &m_saat; // also for the quiet gap between frames
    LinkTimer *m_timer1;
    egs::Toplayici m_toplayici;

    int m_adim = 0;
    int m_cihazSayisi = 0;
    bool m_okumaModu = false;
    bool m_mesgul = true; // until the start-up sequence has told the bus its size
    int m_satir = 0;      // device row the next address assignment goes to
    // The read being decided: its answer goes back to the controller that sent it.
    struct Okunan
    {
        int cihazno;
        quint8 adres;
    };
    std::optional<Okunan> m_okunan;
};

// The EGS link on the serial port named by `comport`.
std::unique_ptr<DeviceLink> egsBaglantisiKur(const LinkContext &context);
