/*
 * The MW device window on top of CihazPenceresi. New and edited devices go through a
 * Tyenicihazform dialog rather than in-grid typing, opened from the navigator or by a
 * double-click. The dialog's OK runs a callback that asks the device records to add or edit the
 * row with the typed number, and the callback returns false on a refusal. After either dialog
 * closes, guncelle calls the link's pencereDugmesi with -1.
 */
#include "tmw_kapiayarform.h"

#include "dataset.h"
#include "kolonlar.h"
#include "devicelink.h"
#include "tdatalar.h"
#include "tyenicihazform.h"
#include "verigezgini.h"
#include "veriizgarasi.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

Tmw_kapiayarform::Tmw_kapiayarform(Tdatalar &datalar, DeviceLink *link, Prompter &prompter,
                                   QWidget *parent)
    : CihazPenceresi(datalar, CihazModeli::Mw, prompter, parent), m_link(link)
{
    setObjectName(QStringLiteral("mw_kapiayarform"));
    m_guncel = dugmeEkle(QStringLiteral("Update"), QStringLiteral("guncelbuton"));
    m_guncel->setEnabled(m_link != nullptr);
    connect(m_guncel, &QPushButton::clicked, this, &Tmw_kapiayarform::guncelle);
    gezgin()->setIslem(VeriGezgini::Dugme::Ekle, [this] { yeniCihaz(); });
    gezgin()->setIslem(VeriGezgini::Dugme::Duzenle, [this] { cihazduzenle(); });
    connect(izgara(), &QAbstractItemView::doubleClicked, this, &Tmw_kapiayarform::cihazduzenle);
}

bool Tmw_kapiayarform::sonuc(CihazKayitlari::Sonuc sonuc)
{
    // Every result except Reddedildi counts as success; a refusal shows the records' error text.
    if (sonuc != CihazKayitlari::Sonuc::Reddedildi)
        return true;
    uyar(kayitlar().hata());
    return false;
}

void Tmw_kapiayarform::yeniCihaz()
{
    if (!izgara()->kaydet())
        return;
    // The row is added before the dialog opens so that the dialog edits that row; a negative index
    // means no row could be added.
    const int satir = kayitlar().satirEkle();
    if (satir < 0)
        return;
    izgara()->satiraGit(satir);
    Tyenicihazform pencere(kayitlar().cihazlar(), *m_datalar.kapigruptable, satir, this);
    pencere.setWindowTitle(QStringLiteral("New Device"));
    // A number nobody has, so that OK alone adds a device.
    const int bos = kayitlar().bosCihazNo();
    // The suggested number is filled in only if it lies within the MW range; otherwise the field
    // stays empty.
    if (bos >= 0 && bos <= CihazKayitlari::enBuyukNumara(CihazModeli::Mw))
        pencere.numara()->setText(QString::number(bos));
    pencere.setOnay([this, satir](const QString &numara) {
        return sonuc(kayitlar().yeniCihaz(satir, numara));
    });
    pencere.exec();
    // Runs whether the dialog was accepted or cancelled.
    guncelle();
}

void Tmw_kapiayarform::cihazduzenle()
{
    if (!izgara()->kaydet())
        return;
    const int satir = izgara()->gecerliSatir();
    if (satir < 0)
        return;
    Tyenicihazform pencere(kayitlar().cihazlar(), *m_datalar.kapigruptable, satir, this);
    pencere.setWindowTitle(QStringLiteral("Edit Device"));
    // The dialog opens showing the row's current number.
    pencere.numara()->setText(
        kayitlar().cihazlar().record(satir).value(QStringLiteral("cihazno")).toString());
    pencere.setOnay([this, satir](const QString &numara) {
        return sonuc(kayitlar().cihazDuzenle(satir, numara));
    });
    pencere.exec();
    guncelle();
}

void Tmw_kapiayarform::guncelle()
{
    if (m_link)
        m_link->pencereDugmesi(-1);
}
