/*
 * Keeps the "Copy from" entries without duplicate names, and maps an entry's name back to its
 * device number through the prefix shared by ad and kaynak.
 */
#include "kopyamenusu.h"

namespace {
const QString kOnek = QStringLiteral("Cihaz");
}

QList<KopyaMenusu::Giris> KopyaMenusu::ekle(const QList<std::pair<int, QString>> &satirlar)
{
    QList<Giris> yeniler;
    for (const auto &[cihazno, cihazadi] : satirlar) {
        const QString yeniAd = ad(cihazno);
        // Each new entry is appended at once, so a device repeated within one satirlar is still
        // added only once.
        const auto ayni = [&yeniAd](const Giris &g) { return g.ad == yeniAd; };
        if (std::any_of(m_girisler.cbegin(), m_girisler.cend(), ayni))
            continue;
        const Giris giris{cihazno, yeniAd, QStringLiteral("Copy from ") + cihazadi};
        m_girisler.append(giris);
        yeniler.append(giris);
    }
    return yeniler;
}

QString KopyaMenusu::ad(int cihazno)
{
    return kOnek + QString::number(cihazno);
}

std::optional<int> KopyaMenusu::kaynak(const QString &ad)
{
    if (!ad.startsWith(kOnek))
        return std::nullopt;
    bool sayi = false;
    // "Cihaz12" gives 12. "Cihaz" or "Cihazx" fails the conversion and gives nullopt.
    const int cihazno = ad.mid(kOnek.size()).toInt(&sayi);
    return sayi ? std::optional<int>(cihazno) : std::nullopt;
}
