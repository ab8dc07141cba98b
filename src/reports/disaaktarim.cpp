/*
 * Writes a report table to a binary .xls through XlsYazici, or to .xlsx through libxlsxwriter's
 * constant-memory mode, reporting progress and checking for a cancel through IsKontrolu. Both
 * formats write the title, level caption and column captions first. Group rows become bold text in
 * the first cell and footers are bold. Dates, times and numbers become typed cells, and other
 * non-empty values become text. The .xls path starts a new sheet at the row limit; the .xlsx path
 * writes to a side file and renames it at the end.
 */
#include "disaaktarim.h"

#include "arkaplanisi.h"
#include "xlsyazici.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>

namespace {

// Rows before the report's own: title, level caption, column captions.
constexpr int kBaslikSatiri = 3;

// Column widths in characters, from the captions and the first rows.
QList<double> genislikler(const RaporTablosu &tablo)
{
    // Width per column is the longest of its caption and its non-group cells, plus 2, clamped to
    // 8..60. For example, caption "Name" (4) with a longest cell of 15 gives 17, and "ID" with
    // 3-character cells gives 5, raised to 8. Group rows are skipped so a long group caption does
    // not widen column 0.
    QList<double> g;
    for (int c = 0; c < tablo.sutunSayisi(); ++c) {
        qsizetype en = tablo.sutunBasligi(c).size();
        // Only the first 500 rows are sampled, to bound the cost on large reports.
        const int n = std::min(tablo.satirSayisi(), 500);
        for (int r = 0; r < n; ++r) {
            if (tablo.satir(r).tur != RaporTablosu::SatirTuru::Grup)
                en = std::max(en, tablo.hucreMetni(r, c).size());
        }
        g << std::clamp(double(en) + 2, 8.0, 60.0);
    }
    return g;
}

// Progress is posted every 1024 rows (0, 1024, 2048…), while the cancel flag is read on every row.
bool iptalMi(IsKontrolu &kontrol, int satir, int toplam)
{
    if ((satir & 1023) == 0)
        kontrol.ilerle(satir, toplam);
    return kontrol.iptal();
}

bool xlsYaz(const RaporTablosu &tablo, const QString &yol, IsKontrolu &kontrol, QString *hata)
{
    XlsYazici x;
    const QList<double> gen = genislikler(tablo);
    int sayfa = 0;
    int satir = 0;
    // Adds "Sheet1", "Sheet2"…, sets the widths again and restarts the row count. The title and
    // level caption go only on the first sheet, and the column captions go on each one, so data
    // starts on row 3 of the first sheet and row 1 of the rest.
    auto yeniSayfa = [&] {
        x.sayfaEkle(QStringLiteral("Sheet%1").arg(++sayfa));
        for (int c = 0; c < gen.size(); ++c)
            x.sutunGenisligi(c, gen.at(c));
        satir = 0;
        if (sayfa == 1) {
            x.metin(satir++, 0, tablo.baslik(), XlsYazici::Bicim::Kalin);
            x.metin(satir++, 0, tablo.seviyeBasligi());
        }
        for (int c = 0; c < tablo.sutunSayisi(); ++c)
            x.metin(satir, c, tablo.sutunBasligi(c), XlsYazici::Bicim::Kalin);
        ++satir;
    };
    yeniSayfa();
    using Tur = RaporTablosu::SatirTuru;
    for (int r = 0; r < tablo.satirSayisi(); ++r) {
        if (iptalMi(kontrol, r, tablo.satirSayisi()))
            return false;
        // The format holds 65,536 rows per sheet; the report goes on on the next one.
        if (satir >= XlsYazici::kEnFazlaSatir)
            yeniSayfa();
        const RaporTablosu::Satir &s = tablo.satir(r);
        if (s.tur == Tur::Grup) {
            x.metin(satir++, 0, tablo.hucreMetni(r, 0), XlsYazici::Bicim::Kalin);
            continue;
        }
        // Footer cells are bold, but dates and times are written without a format flag.
        const bool kalin = s.tur != Tur::Veri;
        for (int c = 0; c < tablo.sutunSayisi(); ++c) {
            const QVariant v = tablo.hucreDegeri(r, c);
            switch (v.typeId()) {
            case QMetaType::QDate:
                x.tarih(satir, c, v.toDate());
                break;
            case QMetaType::QTime:
                x.saat(satir, c, v.toTime());
                break;
            case QMetaType::Double:
                x.sayi(satir, c, v.toDouble(),
                       kalin ? XlsYazici::Bicim::Kalin : XlsYazici::Bicim::Normal);
                break;
            default:
                // Empty values are skipped so the cell stays blank.
                if (!v.toString().isEmpty())
                    x.metin(satir, c, v.toString(),
                            kalin ? XlsYazici::Bicim::Kalin : XlsYazici::Bicim::Normal);
            }
        }
        ++satir;
    }
    // A cancel returns above, before kaydet is called.
    if (!x.kaydet(yol)) {
        *hata = QStringLiteral("Cannot write %1").arg(yol);
        return false;
    }
    return true;
}

bool xlsxYaz(const RaporTablosu &tablo, const QString &yol, IsKontrolu &kontrol, QString *hata)
{
    // Constant-memory mode writes each row as it comes; its scratch files go to a folder of
    // our own beside nothing else.
    QTemporaryDir gecici;
    const QByteArray geciciYol = gecici.path().toLocal8Bit();
    // Written beside the target and renamed at the end, so a cancelled or failed export
    // leaves an existing file as it was.
    const QString yazilan = yol + QStringLiteral(".yaziliyor");
    const QByteArray dosya = yazilan.toLocal8Bit();
    // Zero-initialized so every option not set below keeps the library's default.
    lxw_workbook_options secenek = {};
    secenek.constant_memory = LXW_TRUE;
    // The library's field is a non-const char pointer. geciciYol lives until the function returns,
    // after workbook_close, and the temporary folder is removed only then.
    secenek.tmpdir = const_cast<char *>(geciciYol.constData());
    lxw_workbook *kitap = workbook_new_opt(dosya.constData(), &secenek);
    if (!kitap) {
        *hata = QStringLiteral("Cannot write %1").arg(yol);
        return false;
    }
    // A null name gives the library's default sheet name.
    lxw_worksheet *sayfa = workbook_add_worksheet(kitap, nullptr);
    lxw_format *kalin = workbook_add_format(kitap);
    format_set_bold(kalin);
    lxw_format *tarih = workbook_add_format(kitap);
    format_set_num_format(tarih, "mm.dd.yyyy");
    lxw_format *saat = workbook_add_format(kitap);
    format_set_num_format(saat, "hh:mm");

    const QList<double> gen = genislikler(tablo);
    for (int c = 0; c < gen.size(); ++c)
        worksheet_set_column(sayfa, lxw_col_t(c), lxw_col_t(c), gen.at(c), nullptr);
    // The UTF-8 buffer is a temporary that lives until the end of the call.
    auto metin = [&](int r, int c, const QString &s, lxw_format *f) {
        worksheet_write_string(sayfa, lxw_row_t(r), lxw_col_t(c), s.toUtf8().constData(), f);
    };
    metin(0, 0, tablo.baslik(), kalin);
    metin(1, 0, tablo.seviyeBasligi(), nullptr);
    for (int c = 0; c < tablo.sutunSayisi(); ++c)
        metin(2, c, tablo.sutunBasligi(c), kalin);

    using Tur = RaporTablosu::SatirTuru;
    bool iptal = false;
    for (int r = 0; r < tablo.satirSayisi() && !iptal; ++r) {
        // The row on which a cancel is seen is still written, and the loop stops after it; the
        // partial file is removed below.
        iptal = iptalMi(kontrol, r, tablo.satirSayisi());
        // Report row 0 goes to sheet row 3, under the three caption rows. There is no sheet split
        // here, since .xlsx holds 1,048,576 rows per sheet.
        const int satir = kBaslikSatiri + r;
        const RaporTablosu::Satir &s = tablo.satir(r);
        if (s.tur == Tur::Grup) {
            metin(satir, 0, tablo.hucreMetni(r, 0), kalin);
            continue;
        }
        lxw_format *f = s.tur == Tur::Veri ? nullptr : kalin;
        for (int c = 0; c < tablo.sutunSayisi(); ++c) {
            const QVariant v = tablo.hucreDegeri(r, c);
            switch (v.typeId()) {
            case QMetaType::QDate:
                worksheet_write_number(sayfa, lxw_row_t(satir), lxw_col_t(c),
                                       XlsYazici::gunSayisi(v.toDate()), tarih);
                break;
            case QMetaType::QTime:
                // Time is stored as a fraction of a day; for example, 12:00 gives 43,200,000 /
                // 86,400,000 = 0.5.
                worksheet_write_number(sayfa, lxw_row_t(satir), lxw_col_t(c),
                                       v.toTime().msecsSinceStartOfDay() / 86400000.0, saat);
                break;
            case QMetaType::Double:
                worksheet_write_number(sayfa, lxw_row_t(satir), lxw_col_t(c), v.toDouble(), f);
                break;
            default:
                if (!v.toString().isEmpty())
                    metin(satir, c, v.toString(), f);
            }
        }
    }
    // The workbook is closed even when cancelled, so it is freed and the side file is finished
    // before it is removed.
    const lxw_error sonuc = workbook_close(kitap);
    if (iptal) {
        QFile::remove(yazilan);
        return false;
    }
    if (sonuc != LXW_NO_ERROR) {
        *hata = QStringLiteral("Cannot write %1: %2")
                    .arg(yol, QString::fromUtf8(lxw_strerror(sonuc)));
        QFile::remove(yazilan);
        return false;
    }
    // QFile::rename does not overwrite an existing file, so the old target is removed first.
    QFile::remove(yol);
    if (!QFile::rename(yazilan, yol)) {
        *hata = QStringLiteral("Cannot write %1").arg(yol);
        QFile::remove(yazilan);
        return false;
    }
    return true;
}

} // namespace

// "report.XLSX" gives Xlsx, the case being ignored; "report.xls" or a name with no suffix gives
// Xls.
TabloBicimi tabloBicimi(const QString &yol)
{
    return QFileInfo(yol).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0
               ? TabloBicimi::Xlsx
               : TabloBicimi::Xls;
}

bool raporuDisaAktar(const RaporTablosu &tablo, const QString &yol, TabloBicimi bicim,
                     IsKontrolu &kontrol, QString *hata)
{
    const bool ok = bicim == TabloBicimi::Xlsx ? xlsxYaz(tablo, yol, kontrol, hata)
                                               : xlsYaz(tablo, yol, kontrol, hata);
    // Progress is set to complete whatever the outcome, so a waiting bar reaches its end.
    kontrol.ilerle(tablo.satirSayisi(), tablo.satirSayisi());
    return ok;
}
