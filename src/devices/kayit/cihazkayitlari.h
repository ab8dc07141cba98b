#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class Dataset;
class Tdatalar;

// The device rows as the device windows edit them through the shared device dataset
// `cihaztable`: new rows with a free number, the checks a row must pass before it is
// stored, deletion, and the outcome of the device dialog with the renumbering of a
// device's door authorities. Every change goes through the dataset, so the dataset
// rules (door authorities of a new or deleted device) run as for any other screen.
class CihazKayitlari
{
public:
    enum class Sonuc { Kaydedildi, IptalEdildi, Reddedildi };

    CihazKayitlari(Tdatalar &datalar, int cihazmodel);

    Dataset &cihazlar() const { return *m_cihazlar; }
    // Why the last operation was refused or failed, ready for a message box.
    const QString &hata() const { return m_hata; }

    // The highest device number the model can reach: one byte on the EGS bus, the three
    // address characters of an MW reply, the four digits the ZK link reads back from the
    // name of a terminal object.
    static int enBuyukNumara(int cihazmodel);
    // The smallest number from 1 up that is not in `artanNumaralar` (ascending):
    // 1, 2, 4 give 3; 2, 3 give 1.
    static int enKucukBosNumara(const QList<int> &artanNumaralar);
    static QString varsayilanAd(int cihazno);

    // The smallest device number not stored; -1 when the table cannot be read.
    int bosCihazNo();

    // Appends a row holding the column defaults of `cihazlar`; returns its row.
    int satirEkle();
    // Appends a row with the smallest free number and the name "Cihaz" + number (on the
    // EGS bus also the address: addressing gives every controller its number). -1, with
    // hata(), when no number is free within the model's range or the table cannot be read.
    int numaraliSatirEkle();

    // Why row `satir` cannot have the device number `cihazno` (out of the model's range,
    // or another device has it); empty when it can.
    QString numaraHatasi(int cihazno, int satir) const;
    // The same for a number typed as text; an empty text is accepted (it cancels).
    QString numaraMetniHatasi(const QString &metin, int satir) const;
    // On the EGS bus: why row `satir` cannot have the bus address `adres`.
    QString adresHatasi(int adres, int satir) const;

    // Checks and stores every pending row. False, with hata(), when a check refuses a row
    // or the database fails; the rows then stay pending.
    bool kaydet();
    // Deletes the row now (a row that was never stored is just dropped).
    bool sil(int satir);

    // OK in the "New Device" dialog for the new row `satir`: an empty number cancels the
    // row; otherwise it gets the number and `aktif` = 1 and is stored.
    Sonuc yeniCihaz(int satir, const QString &numaraMetni);
    // OK in the "Edit Device" dialog: an empty number cancels the edit; the same number
    // stores the row; another number first moves the device's door authorities to it.
    Sonuc cihazDuzenle(int satir, const QString &numaraMetni);

private:
    std::optional<QList<int>> kullanilanNumaralar();
    std::optional<QString> digerCihaz(const QString &alan, int deger, int satir) const;
    bool numaraOku(const QString &metin, int *numara) const;
    bool depola();
    bool reddet(const QString &neden);
    QVariantMap varsayilanlar();

    Tdatalar &m_datalar;
    Dataset *m_cihazlar;
    int m_model;
    QString m_hata;
    QVariantMap m_varsayilanlar;
    bool m_varsayilanlarOkundu = false;
};
