#pragma once

#include "database.h"
#include "pdksayarlari.h"

#include <QObject>
#include <QSet>
#include <QTimer>
#include <QVariant>

class Prompter;
class Tdatalar;

namespace PdksMesaji {
inline const QString baslik = QStringLiteral("Equalize Personnels");
inline const QString soru = QStringLiteral(
    "Are you sure want to transfer personnels from Tavelnor PDKS program? ");
inline const QString uyari = QStringLiteral("Warning");
inline const QString baglantiYok = QStringLiteral(
    "Couldn't connection PDKS Database. Check the PDKS Connection Settings.");
inline const QString kartKaynagiYok = QStringLiteral(
    "Not selected Card no where will transfer from. Please check PDKS Transfer settings.");
inline const QString ilerleme = QStringLiteral("Equalizing Personnel with TavelnorPDKS...");
} // namespace PdksMesaji

// The personnel transfer from a PDKS database: every source person whose card number
// (from the chosen column) is not here yet becomes a local person. The source is read
// on a connection of its own, in pages of one consistent snapshot, and each page is
// stored in one transaction, so a failure keeps every page before it whole and nothing
// of the failing one. The connection is closed when the transfer ends.
class PdksAktarimi : public QObject
{
    Q_OBJECT
public:
    struct Sayilar
    {
        int eklenen = 0;  // added
        int mevcut = 0;   // skipped: the card number is here already
        int bosKart = 0;  // skipped: the chosen column is empty
    };

    explicit PdksAktarimi(Tdatalar &datalar, QObject *parent = nullptr);
    ~PdksAktarimi() override;

    // Opens the source and reads what the copy needs. An unreachable source and a
    // missing card-number choice are told through the prompter; false when there is
    // nothing to copy.
    bool baslat(const PdksAyarlari &ayarlar, Prompter &prompter);
    // Copies the next page. False once the transfer has ended (bitti(), hata()).
    bool adim();
    // Copies page after page from the event loop, one page per pass, then `bitti`.
    void calistir();
    // Ends the transfer after the page being copied; the pages copied stay.
    void durdur();

    void setSayfaBoyutu(int satir) { m_sayfa = qMax(1, satir); }
    int toplam() const { return m_toplam; }
    int islenen() const { return m_islenen; }
    const Sayilar &sayilar() const { return m_sayilar; }
    bool bittiMi() const { return m_bitti; }
    // Why the transfer stopped early; empty when it read the whole source.
    const QString &hata() const { return m_hata; }
    bool durduruldu() const { return m_durduruldu; }

Q_SIGNALS:
    void ilerledi(int islenen, int toplam);
    void bitti();

private:
    bool sayfaKopyala(const QList<QSqlRecord> &satirlar, Sayilar *sayfa);
    bool yerelKartlariOku();
    bool basarisiz(const QString &neden);
    void bitir();

    Tdatalar &m_datalar;
    Database m_kaynak;
    QString m_kartSutunu;
    QSet<QString> m_kartlar; // card numbers present here, compared exactly
    Sayilar m_sayilar;
    QString m_hata;
    QTimer m_zamanlayici;
    int m_sayfa = 100;
    // A source keyed by `id` is read in id order from the last id on, so a page costs
    // the same at the end as at the start; any other source by row offset.
    bool m_idSirali = false;
    QVariant m_sonId;
    int m_toplam = 0;
    int m_islenen = 0;
    bool m_bitti = false;
    bool m_durduruldu = false;
};

// The closing message: how many persons were added and how many were skipped, and why.
QString aktarimOzeti(const PdksAktarimi::Sayilar &sayilar);
