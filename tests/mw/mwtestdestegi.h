#pragma once

#include "gecis.h"
#include "fakeclock.h"
#include "mwbaglantisi.h"
#include "prompter.h"
#include "loopbacktransport.h"

#include <QStringList>
#include <functional>

class ListeKaynagi : public MwCihazKaynagi
{
public:
    int satirSayisi() const override { return int(satirlar.size()); }
    MwCihazSatiri satir(int i) const override { return satirlar.at(i); }
    QList<MwCihazSatiri> satirlar;
};

class KayitPrompter : public Prompter
{
public:
    void inform(const QString &caption, const QString &text, Icon icon) override
    {
        mesajlar << caption + QLatin1Char('|') + text + QLatin1Char('|')
                        + QString::number(int(icon));
    }
    bool ask(const QString &, const QString &, Icon, bool safeAnswer) override
    {
        return safeAnswer;
    }
    QStringList mesajlar;
};

// The engine as the link sees it: records each call and, like the passage writer,
// answers the device before it returns (unless told to fail).
class SahteMotor : public GecisDenetimi
{
public:
    void gecisdenetle(const QString &kimlik, int cihazno, int dogrulama) override
    {
        cagrilar << QStringLiteral("%1/%2/%3").arg(kimlik).arg(cihazno).arg(dogrulama);
        if (kararSirasinda)
            kararSirasinda();
        if (cevapla && cevap)
            cevap->cihazagonder(cihazno, izin, Hareket{});
    }

    CihazCevabi *cevap = nullptr;
    int izin = Izinli;
    bool cevapla = true;
    std::function<void()> kararSirasinda; // what happens while the decision runs
    QStringList cagrilar;
};

// A link on an in-memory port with hand-fired timers and a list of device rows.
struct MwDuzenek
{
    explicit MwDuzenek(QList<MwCihazSatiri> satirlar, bool portAcilmaz = false)
    {
        auto p = std::make_unique<LoopbackTransport>();
        auto k = std::make_unique<ListeKaynagi>();
        port = p.get();
        cihazlar = k.get();
        port->setOpenFails(portAcilmaz);
        port->dtr = port->rts = true;
        cihazlar->satirlar = std::move(satirlar);
        link = std::make_unique<MwBaglantisi>(std::move(p), std::move(k), motor, prompter,
                                              saat);
        timer1 = saat.timers().at(0);
        timer2 = saat.timers().at(1);
        motor.cevap = link.get();
    }

    // Every device active, in the given order.
    static QList<MwCihazSatiri> aktif(const QList<int> &numaralar)
    {
        QList<MwCihazSatiri> satirlar;
        for (int n : numaralar)
            satirlar.append({n, 1});
        return satirlar;
    }

    // What the link wrote since the last call.
    QList<QByteArray> yazilanlar()
    {
        QList<QByteArray> w = port->writes;
        port->writes.clear();
        port->written.clear();
        return w;
    }

    FakeClock saat; // its timers fire only when a test says so
    SahteMotor motor;
    KayitPrompter prompter;
    LoopbackTransport *port = nullptr;
    ListeKaynagi *cihazlar = nullptr;
    FakeLinkTimer *timer1 = nullptr;
    FakeLinkTimer *timer2 = nullptr;
    std::unique_ptr<MwBaglantisi> link;
};
