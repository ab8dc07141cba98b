#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>

// Writes an Excel 97-2003 workbook (.xls): BIFF8 records in the "Workbook" stream of a
// compound file. No packaged library writes this format, so this is a small writer of
// our own for what reports need: texts, numbers, dates and times, bold rows, widths.
// A sheet holds at most 65,536 rows in this format; callers start a new sheet after that.
class XlsYazici
{
public:
    enum class Bicim { Normal, Kalin, Tarih, Saat };

    static constexpr int kEnFazlaSatir = 65536;
    static constexpr int kEnFazlaSutun = 256;

    // Starts a new sheet; later cells go to it. Names are cut to the 31 characters
    // the format allows.
    void sayfaEkle(const QString &ad);
    int sayfaSayisi() const { return int(m_sayfalar.size()); }

    // Rows and columns count from 0; cells outside the sheet's limits are ignored.
    void metin(int satir, int sutun, const QString &deger, Bicim bicim = Bicim::Normal);
    void sayi(int satir, int sutun, double deger, Bicim bicim = Bicim::Normal);
    void tarih(int satir, int sutun, const QDate &deger);
    void saat(int satir, int sutun, const QTime &deger);
    // Width in characters.
    void sutunGenisligi(int sutun, double karakter);

    // The whole file as bytes, or written to `yol`; false when the file cannot be written.
    QByteArray dosya() const;
    bool kaydet(const QString &yol) const;

    // Excel's day number: days since 1899-12-30 (so that 1900-03-01 is 61).
    static double gunSayisi(const QDate &tarih);

private:
    struct Sayfa
    {
        QString ad;
        QByteArray hucreler; // cell records in the order written
        QList<QPair<int, double>> genislikler;
        int sonSatir = -1;
        int sonSutun = -1;
    };

    bool hucreYeri(int satir, int sutun);
    quint32 metinNumarasi(const QString &deger);
    QByteArray kitapAkisi() const;

    QList<Sayfa> m_sayfalar;
    QList<QString> m_metinler;
    QHash<QString, quint32> m_metinNumaralari;
    quint32 m_metinKullanimi = 0;
};
