#pragma once

#include "ayarlar.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// The headless station on a pseudo-terminal EGS bus, timed from outside as a door
// controller sees it: from the card frame written to the answer frame read back.
struct KartOkumasi
{
    quint8 adres;
    quint32 kart;
};

class DisaridanIstasyon
{
public:
    DisaridanIstasyon();
    ~DisaridanIstasyon();

    // Starts `istasyon` (the program) headless on the bus, whose controllers answer at
    // addresses 1 to `cihazSayisi`, and waits until it has told the bus its size. False,
    // with a message on standard error, when it does not come up.
    bool baslat(const QString &istasyon, const BaglantiAyarlari &ayar, int cihazSayisi);
    // Sends each read and waits for its answer; the times in microseconds go to `sureler`
    // when given. False, with a message, when an answer does not come within 5 seconds.
    bool olc(const std::vector<KartOkumasi> &okumalar, std::vector<qint64> *sureler);

private:
    struct Hat;
    std::unique_ptr<Hat> m_hat;
    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_istasyon;
};
