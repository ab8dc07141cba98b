#include "egsbaglantisi.h"

#include "devicelinks.h"
#include "prompter.h"
#include "tdatalar.h"
#include "transport.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSqlRecord>

#include <utility>

// Hex dump of every frame in and out: QT_LOGGING_RULES="access.egs.debug=true".
Q_LOGGING_CATEGORY(lcEgs, "access.egs", QtInfoMsg)

namespace {

// Step numbers of Timer1. Addressing acts on steps 1 to 1450 only; the start-up
// sequence starts at 1485 and ends at 1488, and so does an addressing run that did
// not reach its end by 1450.
constexpr int kIlkReset = 1;
constexpr int kIlkYayin = 2;
constexpr int kIkinciReset = 3;
constexpr int kKesifIstegi = 4;
constexpr int kKesifSonu = 1003; // the end-of-discovery frame moves the counter here
constexpr int kAtamaBasi = 1004;
constexpr int kSonAdreslemeAdimi = 1450;
constexpr int kBaslangicAdimi = 1485;
constexpr int kBaslangicReset = 1487;
constexpr int kBaslangicSonu = 1488;

const QString kPortBasligi = QStringLiteral("Warning: Couldn't connect CommPort.");
const QString kPortMesaji = QStringLiteral(
    "It may be another program use CommPort or Selected wrong CommPort in access.ini file.");
const QString kUyari = QStringLiteral("UYARI");

} // namespace

EgsBaglantisi::EgsBaglantisi(Tdatalar &datalar, GecisDenetimi &motor, Prompter &prompter,
                             std::unique_ptr<Transport> transport, LinkClock &saat,
                             QObject *parent)
    : DeviceLink(parent), m_datalar(datalar), m_motor(motor), m_sorgular(datalar.baglanti),
      m_prompter(prompter),
      m_transport(std::move(transport)), m_saat(saat), m_timer1(saat.newTimer(this))
{
    connect(m_timer1, &LinkTimer::timeout, this, &EgsBaglantisi::tick);
    connect(m_transport.get(), &Transport::received, this, &EgsBaglantisi::ComPortRxChar);
    connect(m_transport.get(), &Transport::dsrChanged, this, &EgsBaglantisi::ComPortDSRChange);
    connect(m_transport.get(), &Transport::failed, this, [this](const QString &message) {
        // Like the bus raising DSR: reset the bus and tell it its size again once the
        // port is back; a sequence that is running reopens the port itself.
        qCWarning(lcEgs).noquote() << "serial port failed:" << message;
        m_transport->close();
        ComPortDSRChange(true);
    });
}

EgsBaglantisi::~EgsBaglantisi()
{
    // The port goes before this object's base: nothing it says may reach the link then.
    m_transport->disconnect(this);
}

SerialTransport::LineSettings EgsBaglantisi::hatAyarlari()
{
    SerialTransport::LineSettings s;
    s.baudRate = 9600;
    s.dataBits = QSerialPort::Data8;
    s.parity = QSerialPort::NoParity;
    s.stopBits = QSerialPort::OneStop;
    return s;
}

void EgsBaglantisi::timer1Baslat()
{
    m_timer1->start(kTimer1Ms);
}

void EgsBaglantisi::timer1Durdur()
{
    m_timer1->stop();
}

bool EgsBaglantisi::veritabaniAcik()
{
    return m_datalar.cihaztable && m_datalar.baglanti.ensureOpen();
}

void EgsBaglantisi::start()
{
    m_okumaModu = true;
    m_adim = kBaslangicAdimi;
    timer1Baslat();
}

void EgsBaglantisi::stop()
{
    timer1Durdur();
    m_transport->close();
    m_toplayici.temizle();
}

void EgsBaglantisi::tick()
{
    if (!veritabaniAcik())
        return;
    ++m_adim;
    if (m_adim >= kIlkReset && m_adim <= kSonAdreslemeAdimi) {
        adreslemeAdimi();
    } else if (m_adim == kBaslangicReset) {
        if (!busReset())
            portAcilamadi(true);
    } else if (m_adim == kBaslangicSonu) {
        cihazSayisiGonder(m_datalar.cihaztable->rowCount());
        diziBitti();
    }
}

void EgsBaglantisi::adreslemeAdimi()
{
    switch (m_adim) {
    case kIlkReset:
    case kIkinciReset:
        if (!busReset())
            portAcilamadi(true);
        return;
    case kIlkYayin:
        gonder(egs::ilkYayin());
        m_okumaModu = false;
        return;
    case kKesifIstegi:
        gonder(egs::kesifIstegi());
        return;
    case kAtamaBasi:
        m_satir = 0;
        m_cihazSayisi = m_datalar.cihaztable->rowCount();
        return;
    default:
        break;
    }
    if (m_adim < kAtamaBasi)
        return; // discovery: the receive handler takes the replies in
    // From 1005 on: a bus reset before each assignment; the last row is assigned twice,
    // the second time at its new address, so there are count + 1 assignments.
    const int sonAtama = kAtamaBasi + 2 + 2 * m_cihazSayisi;
    if (m_adim == sonAtama + 1) {
        cihazSayisiGonder(m_cihazSayisi);
        diziBitti();
    } else if (m_adim > sonAtama) {
        return;
    } else if (m_adim % 2 == 1) {
        // Assigning into a closed port would leave the bus half addressed without notice.
        if (!busReset())
            portAcilamadi(false);
    } else {
        adresAta();
    }
}

void EgsBaglantisi::adresAta()
{
    Dataset *cihazlar = m_datalar.cihaztable;
    if (m_satir >= cihazlar->rowCount())
        return; // discovery found no device: nobody to address
    const QSqlRecord satir = cihazlar->record(m_satir);
    const int adres = satir.value(QStringLiteral("cihazadres")).toInt();
    const int cihazno = satir.value(QStringLiteral("cihazno")).toInt();
    if (!egs::byteAraligindaMi(adres) || !egs::byteAraligindaMi(cihazno)) {
        qCWarning(lcEgs) << "device" << cihazno << "at address" << adres
                         << "cannot be addressed on the bus (one byte each)";
    } else {
        gonder(egs::adresAtama(quint8(adres), quint8(cihazno)));
        cihazlar->setData(cihazlar->index(m_satir, cihazlar->col(QStringLiteral("cihazadres"))),
                          cihazno);
        if (!cihazlar->submitAll()) {
            qCWarning(lcEgs).noquote() << "storing the address of device" << cihazno
                                       << "failed:" << cihazlar->lastError().text();
            cihazlar->revertAll();
        }
    }
    if (m_satir + 1 < cihazlar->rowCount())
        ++m_satir;
}

bool EgsBaglantisi::busReset()
{
    m_transport->setDataTerminalReady(false);
    m_transport->close();
    m_toplayici.temizle();
    if (!m_transport->open())
        return false;
    m_transport->setRequestToSend(false);
    m_transport->setDataTerminalReady(true);
    return true;
}

void EgsBaglantisi::gonder(const QByteArray &frame)
{
    qCDebug(lcEgs).noquote() << "->" << egs::hexMetni(frame);
    if (m_transport->write(frame) != frame.size())
        qCWarning(lcEgs).noquote()
            << "frame not sent, the port is closed:" << egs::hexMetni(frame);
}

void EgsBaglantisi::cihazSayisiGonder(int sayi)
{
    if (!egs::byteAraligindaMi(sayi)) {
        qCWarning(lcEgs) << sayi << "devices do not fit in the device-count frame; not sent";
        return;
    }
    gonder(egs::cihazSayisi(quint8(sayi)));
}

void EgsBaglantisi::diziBitti()
{
    timer1Durdur();
    m_mesgul = false;
}

void EgsBaglantisi::portAcilamadi(bool programBiter)
{
    diziBitti();
    // The program ends once the message is read; the link may be gone by then.
    m_prompter.informLater(kPortBasligi, kPortMesaji, Prompter::Icon::Warning,
                           [canli = QPointer<EgsBaglantisi>(this), programBiter] {
                               if (canli && programBiter)
                                   Q_EMIT canli->programiSonlandir();
                           });
}

void EgsBaglantisi::baglanbutonClick()
{
    m_cihazSayisi = 0;
    if (!m_prompter.ask(kUyari, QStringLiteral("Are you sure appoint addres all devices?"),
                        Prompter::Icon::Warning, false))
        return;
    m_mesgul = true;
    m_adim = 0;
    timer1Baslat();
    if (!m_datalar.cihaztable || !m_datalar.isci(QStringLiteral("truncate cihazlar"))) {
        // Discovery would number new devices beside the old ones.
        diziBitti();
        m_prompter.inform(kUyari, m_datalar.baglanti.lastError().text(), Prompter::Icon::Warning);
        return;
    }
    m_datalar.cihaztable->select();
    Q_EMIT calismaBasladi(QStringLiteral("Appointing address to devices..."));
}

void EgsBaglantisi::ComPortRxChar(const QByteArray &bytes)
{
    if (!veritabaniAcik()) {
        // A read decided when the database is back could open a door long after.
        qCWarning(lcEgs).noquote() << "database closed, bytes dropped:" << egs::hexMetni(bytes);
        m_toplayici.temizle();
        return;
    }
    // Collect first: deciding a read lets events run, and bytes arriving then are
    // handled by a nested call of this handler.
    const QList<QByteArray> frames = m_toplayici.ekle(bytes, m_saat.nowMs());
    for (const QByteArray &frame : frames)
        cerceveIsle(frame);
}

void EgsBaglantisi::cerceveIsle(const QByteArray &frame)
{
    qCDebug(lcEgs).noquote() << "<-" << egs::hexMetni(frame);
    const quint8 adres = quint8(frame[0]);
    switch (egs::cerceveTuru(frame, m_okumaModu)) {
    case egs::Tur::KesifCevabi:
        kesifCevabi(adres);
        break;
    case egs::Tur::KesifSonu:
        kesifSonu();
        break;
    case egs::Tur::KartOkuma: {
        bool ok = false;
        const int cihazno = adrestekiCihaz(adres, &ok);
        if (ok) {
            // A read that arrives while this one is decided is decided inside it.
            const std::optional<Okunan> onceki = std::exchange(m_okunan, Okunan{cihazno, adres});
            m_motor.gecisdenetle(egs::kartMetni(egs::kartNumarasi(frame)), cihazno, 1);
            m_okunan = onceki;
        }
        break;
    }
    case egs::Tur::Tanimsiz:
        break;
    }
}

// The first row's first value, invalid for no row or NULL; nothing when the statement failed
// (the error is in the connection's lastError()).
std::optional<QVariant> EgsBaglantisi::cihazBilgisi(const QString &sql, int deger)
{
    SorguSonucu *q = m_sorgular.calistir(sql, {deger});
    if (!q)
        return std::nullopt;
    return q->next() ? q->value(0) : QVariant();
}

int EgsBaglantisi::adrestekiCihaz(quint8 adres, bool *ok)
{
    const std::optional<QVariant> bulunan =
        cihazBilgisi(QStringLiteral("select cihazno from cihazlar where cihazadres=?"), adres);
    *ok = bulunan.has_value();
    const QVariant cihazno = bulunan.value_or(QVariant());
    if (!*ok)
        qCWarning(lcEgs).noquote() << "device look-up failed, read dropped:"
                                   << m_datalar.baglanti.lastError().text();
    return cihazno.isValid() ? cihazno.toInt() : 0; // unknown address: device 0
}

void EgsBaglantisi::kesifCevabi(quint8 adres)
{
    ++m_cihazSayisi;
    Dataset *cihazlar = m_datalar.cihaztable;
    // Only the three columns are posted: the others keep their column defaults.
    QSqlRecord satir = cihazlar->record();
    for (int i = 0; i < satir.count(); ++i)
        satir.setGenerated(i, false);
    const auto koy = [&satir](const char *alan, const QVariant &deger) {
        satir.setValue(QLatin1String(alan), deger);
        satir.setGenerated(QLatin1String(alan), true);
    };
    koy("cihazno", m_cihazSayisi);
    koy("cihazadres", int(adres));
    koy("cihazadi", QStringLiteral("Cihaz%1").arg(m_cihazSayisi));
    // Through the dataset, so that its rule gives the new device its door authorities.
    if (!cihazlar->insertRecord(-1, satir) || !cihazlar->submitAll()) {
        qCWarning(lcEgs).noquote() << "storing device" << m_cihazSayisi
                                   << "failed:" << cihazlar->lastError().text();
        cihazlar->revertAll();
    }
}

void EgsBaglantisi::kesifSonu()
{
    if (m_datalar.kapi_yetkitable)
        m_datalar.kapi_yetkitable->select();
    m_adim = kKesifSonu;
    m_okumaModu = true;
    const int sayi = m_cihazSayisi;
    Q_EMIT calismaBitti(true);
    // The box does not block: Timer1 goes on meanwhile (the next step resets the port this
    // handler reads from).
    m_prompter.informLater(
        kUyari,
        QStringLiteral("Otomatik Adresleme sonucunda %1 adet cihaz bulunmuştur. ").arg(sayi),
        Prompter::Icon::Warning);
}

void EgsBaglantisi::ComPortDSRChange(bool on)
{
    if (!on || m_mesgul)
        return;
    m_mesgul = true;
    m_adim = kBaslangicAdimi;
    timer1Baslat();
}

void EgsBaglantisi::cihazagonder(int cihazno, int izin, const Hareket &)
{
    int aa = 0;
    // The answer to a read goes to the controller that sent it, without a look-up; an
    // unknown address decides as device 0, whose answer goes where device 0 is.
    if (m_okunan && m_okunan->cihazno == cihazno && cihazno != 0) {
        aa = m_okunan->adres;
    } else {
        const std::optional<QVariant> bulunan = cihazBilgisi(
            QStringLiteral("select cihazadres from cihazlar where cihazno=?"), cihazno);
        if (!bulunan) {
            qCWarning(lcEgs).noquote() << "no answer to device" << cihazno << ":"
                                       << m_datalar.baglanti.lastError().text();
            return;
        }
        aa = bulunan->isValid() ? bulunan->toInt() : 0; // unknown device: address 0
    }
    if (!egs::byteAraligindaMi(aa) || !egs::byteAraligindaMi(izin)) {
        qCWarning(lcEgs) << "no answer to device" << cihazno << "at address" << aa
                         << "with permission" << izin << "(one byte each)";
        return;
    }
    gonder(egs::cevap(quint8(aa), quint8(izin)));
}

std::unique_ptr<DeviceLink> egsBaglantisiKur(const LinkContext &context)
{
    auto port = std::make_unique<SerialTransport>(seriPortAdi(context.datalar.ayarlar.comport),
                                                  EgsBaglantisi::hatAyarlari());
    return std::make_unique<EgsBaglantisi>(context.datalar, context.motor, context.prompter,
                                           std::move(port),
                                           context.saat ? *context.saat : LinkClock::real());
}
