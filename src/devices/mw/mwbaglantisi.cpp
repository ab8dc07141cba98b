#include "mwbaglantisi.h"

#include "devicelinks.h"
#include "mwcerceve.h"
#include "prompter.h"
#include "serialtransport.h"
#include "tdatalar.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcMw, "access.mw", QtWarningMsg)

MwBaglantisi::MwBaglantisi(std::unique_ptr<Transport> port,
                           std::unique_ptr<MwCihazKaynagi> cihazlar, GecisDenetimi &motor,
                           Prompter &prompter, LinkClock &saat, QObject *parent)
    : DeviceLink(parent), m_port(std::move(port)), m_cihazlar(std::move(cihazlar)),
      m_motor(motor), m_timer1(saat.newTimer(this)), m_timer2(saat.newTimer(this))
{
    connect(m_port.get(), &Transport::received, this, &MwBaglantisi::ComPortRxChar);
    connect(m_port.get(), &Transport::failed, this, [this](const QString &message) {
        // A lost port (an unplugged adapter) is closed; the next poll opens it again.
        qCWarning(lcMw).noquote() << "port failed:" << message;
        m_port->close();
    });
    connect(m_timer1, &LinkTimer::timeout, this, &MwBaglantisi::replyTimeout);
    connect(m_timer2, &LinkTimer::timeout, this, &MwBaglantisi::pauseElapsed);

    if (!portuAc()) {
        prompter.informLater(QStringLiteral("Uyarı"), QStringLiteral("Can't open Comm Port"),
                             Prompter::Icon::None);
    }
}

MwBaglantisi::~MwBaglantisi()
{
    m_timer1->stop();
    m_timer2->stop();
    m_port->close();
    // The station may stop while the engine runs inside a delivery of the port's bytes
    // (the passage writer lets events in): the port then goes after that delivery.
    if (m_teslimde > 0)
        m_port.release()->deleteLater();
}

void MwBaglantisi::start()
{
    guncelbutonClick();
}

void MwBaglantisi::stop()
{
    m_calisiyor = false;
    m_timer1->stop();
    m_timer2->stop();
    m_liste.clear();
    m_sira = 0;
}

void MwBaglantisi::stopTimer1()
{
    m_timer1->stop();
}

void MwBaglantisi::cihazlarDegisti()
{
    m_timer1->stop();
    if (m_guncellemeBekliyor)
        return;
    m_guncellemeBekliyor = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_guncellemeBekliyor = false;
            if (m_calisiyor)
                guncelbutonClick();
        },
        Qt::QueuedConnection);
}

void MwBaglantisi::guncelbutonClick()
{
    m_calisiyor = true;
    // A time-out or pause still running would go on with the old list.
    m_timer1->stop();
    m_timer2->stop();
    m_liste.clear();
    const int satirlar = m_cihazlar->satirSayisi();
    for (int i = 0; i < satirlar && m_liste.size() < kEnFazlaGirdi; ++i) {
        const MwCihazSatiri satir = m_cihazlar->satir(i);
        if (satir.aktif == 1)
            m_liste.append({0, satir.cihazno, mwAdresMetni(satir.cihazno)});
    }
    baslat();
}

void MwBaglantisi::baslat()
{
    m_sira = 0;
    if (!m_liste.isEmpty())
        gonder();
}

void MwBaglantisi::gonder()
{
    m_tampon.clear();
    if (m_liste.isEmpty())
        return;
    const Girdi &girdi = m_liste.at(m_sira);
    const int sure = girdi.kayip <= 5 ? kYanitSuresi : kYokSuresi;
    qCDebug(lcMw).noquote() << "poll" << girdi.adres << QStringLiteral("(%1 ms)").arg(sure);
    yaz(mwSorguCercevesi(girdi.adres));
    m_timer1->start(sure);
}

void MwBaglantisi::sonrakiGirdi()
{
    if (m_liste.isEmpty())
        return;
    m_sira = (m_sira + 1) % m_liste.size();
    gonder();
}

void MwBaglantisi::replyTimeout()
{
    m_timer1->stop();
    if (m_liste.isEmpty())
        return;
    quint8 &kayip = m_liste[m_sira].kayip;
    if (kayip <= 5) {
        // Absent at the third time-out since the last card reply.
        ++kayip;
        if (kayip >= 3)
            kayip = kYok;
    } else {
        // Counted down by each short time-out, then given the full time-out again.
        --kayip;
        if (kayip < 10)
            kayip = 0;
    }
    sonrakiGirdi();
}

void MwBaglantisi::pauseElapsed()
{
    m_timer2->stop();
    sonrakiGirdi();
}

void MwBaglantisi::ComPortRxChar(const QByteArray &bytes)
{
    qCDebug(lcMw).noquote() << "in " << bytes.toHex(' ');
    if (m_cihazlar->satirSayisi() == 0)
        return;
    m_tampon += mwSuz(bytes);
    const QPointer<MwBaglantisi> canli(this);
    ++m_teslimde;
    while (const std::optional<MwYanit> yanit = mwYanitAyikla(m_tampon)) {
        // A reply from another address than the polled one is dropped; its time-out runs on.
        if (m_liste.isEmpty() || yanit->adres != m_liste.at(m_sira).adres.toLatin1())
            continue;
        if (yanit->durum == 'Y') {
            kartOkundu(*yanit);
            if (!canli)
                return;
        } else {
            m_timer1->stop();
            sonrakiGirdi();
        }
    }
    --m_teslimde;
}

void MwBaglantisi::kartOkundu(const MwYanit &yanit)
{
    // Only a card reply counts as a sign of life; "nothing to report" replies do not.
    m_liste[m_sira].kayip = 0;
    m_sonKart = yanit.kart;
    m_cevapAdresi = m_liste.at(m_sira).adres;
    bool sayi = false;
    int cihazno = yanit.adres.toInt(&sayi);
    if (!sayi)
        cihazno = -1;
    // The reply time-out keeps running: when the engine gives no answer (a database
    // error), it moves the poll on.
    m_motor.gecisdenetle(hexkartmetni(m_sonKart, QLatin1Char('0'), 10), cihazno, 2);
}

void MwBaglantisi::cihazagonder(int, int izin, const Hareket &)
{
    // The bus has one outstanding poll: the answer goes to the controller being served,
    // whatever device number the engine names.
    QString adres = m_cevapAdresi;
    m_cevapAdresi.clear();
    if (adres.isEmpty()) {
        if (m_liste.isEmpty())
            return;
        adres = m_liste.at(m_sira).adres;
    }
    m_timer2->start(kCevapBeklemesi);
    yaz(mwCevapCercevesi(adres, m_sonKart, izin == 1));
}

bool MwBaglantisi::portuAc()
{
    if (!m_port->open())
        return false;
    m_port->setDataTerminalReady(false);
    m_port->setRequestToSend(false);
    return true;
}

void MwBaglantisi::yaz(const QByteArray &frame)
{
    if (!m_port->isOpen())
        portuAc();
    qCDebug(lcMw).noquote() << "out" << frame.toHex(' ');
    m_port->write(frame);
}

namespace {

// The station's device dataset, `cihazlar` in `cihazno` order.
class CihazTablosu : public MwCihazKaynagi
{
public:
    explicit CihazTablosu(Tdatalar &datalar) : m_datalar(datalar) {}

    int satirSayisi() const override
    {
        Dataset *tablo = m_datalar.cihaztable;
        if (!tablo)
            return 0;
        // A driver that cannot tell the size of a result hands its rows out in parts.
        while (tablo->canFetchMore())
            tablo->fetchMore();
        return tablo->rowCount();
    }

    MwCihazSatiri satir(int i) const override
    {
        const QSqlRecord kayit = m_datalar.cihaztable->record(i);
        return {kayit.value(QStringLiteral("cihazno")).toInt(),
                kayit.value(QStringLiteral("aktif")).toInt()};
    }

private:
    Tdatalar &m_datalar;
};

} // namespace

std::unique_ptr<DeviceLink> mwBaglantisiKur(const LinkContext &context)
{
    SerialTransport::LineSettings hat;
    hat.baudRate = 38400;
    hat.dataBits = QSerialPort::Data8;
    hat.parity = QSerialPort::OddParity;
    hat.stopBits = QSerialPort::OneStop;
    Tdatalar &datalar = context.datalar;
    return std::make_unique<MwBaglantisi>(
        std::make_unique<SerialTransport>(seriPortAdi(datalar.ayarlar.comport), hat),
        std::make_unique<CihazTablosu>(datalar), context.motor, context.prompter,
        context.saat ? *context.saat : LinkClock::real());
}
