#pragma once

#include "raporturleri.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

// Rows as a report statement returned them.
struct RaporVerisi
{
    QStringList alanlar;
    std::vector<QVariantList> satirlar;
    int alanNo(const QString &alan) const { return int(alanlar.indexOf(alan)); }
};

// Names shown for codes: companies, departments, parts, devices and door groups.
struct RaporAdlari
{
    QHash<qint64, QString> sirket;
    QHash<qint64, QString> departman;
    QHash<qint64, QString> bolum;
    QHash<qint64, QString> cihaz;
    QHash<qint64, QString> kapi;
};

// Captions of the organisation columns (the display names of access.ini).
struct OrgutBasliklari
{
    QString sirket = QStringLiteral("Şirket");
    QString departman = QStringLiteral("Departman");
    QString bolum = QStringLiteral("Bölüm");
    QString unvan = QStringLiteral("Ünvanı");
};

// A report as the grid, the printed pages and the spreadsheet show it: the rows grouped
// by the layout's levels (groups always expanded), a footer after each group and a grand
// footer at the end. Built once; read by every output.
class RaporTablosu
{
public:
    enum class SatirTuru { Grup, Veri, GrupAlti, GenelAlt };
    struct Satir
    {
        SatirTuru tur;
        int seviye;     // grouping level of a group row or group footer
        int veri;       // row of the data for a data row, or the group's first data row
        qint64 toplam;  // a group footer's or the grand footer's total
    };
    enum class Bicim { Metin, Tarih, Saat, Sayi };

    RaporTablosu(RaporDuzeni duzen, RaporVerisi veri, RaporAdlari adlar,
                 OrgutBasliklari basliklar = {}, QString seviyeBasligi = {});

    const RaporDuzeni &duzen() const { return m_duzen; }
    const QString &baslik() const { return m_duzen.baslik; }
    const QString &seviyeBasligi() const { return m_seviyeBasligi; }

    int satirSayisi() const { return int(m_satirlar.size()); }
    int veriSayisi() const { return int(m_veri.satirlar.size()); }
    const Satir &satir(int i) const { return m_satirlar[size_t(i)]; }
    int sutunSayisi() const { return int(m_duzen.sutunlar.size()); }
    QString sutunBasligi(int sutun) const;
    Bicim sutunBicimi(int sutun) const;
    int ozetSutunu() const { return m_ozetSutunu; }
    qint64 genelToplam() const { return m_genelToplam; }

    // A group row's text: "<caption> : <value>".
    QString grupMetni(int satir) const;
    // A cell as shown: a group row's indented text in the first column, names for codes, texts for in/out, allowance and verify method,
    // dates "mm.dd.yyyy", times "hh:mm", "Total: #" in footers.
    QString hucreMetni(int satir, int sutun) const;
    // A data cell's value for a spreadsheet: QDate, QTime, a number or a text.
    QVariant hucreDegeri(int satir, int sutun) const;

    // Caption and value display of any field, also one not shown as a column.
    QString alanBasligi(const QString &alan) const;
    QString degerMetni(const QString &alan, const QVariant &deger) const;

private:
    QVariant alanDegeri(int veri, const QString &alan) const;
    void grupla();

    RaporDuzeni m_duzen;
    RaporVerisi m_veri;
    RaporAdlari m_adlar;
    OrgutBasliklari m_basliklar;
    QString m_seviyeBasligi;
    std::vector<Satir> m_satirlar;
    std::vector<int> m_sutunAlanlari; // data field of each visible column, -1 when missing
    std::vector<int> m_grupAlanlari;
    int m_ozetSutunu = -1;
    int m_miktarAlani = -1;
    qint64 m_genelToplam = 0;
};

using RaporTablosuPtr = std::shared_ptr<const RaporTablosu>;
