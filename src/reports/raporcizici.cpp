/*
 * Lays out a report table on a paged device and paints it. olc works out fonts, row height, the
 * header and footer bands in device units, column widths scaled to the page, rows per page and the
 * page count from the device's size and resolution. raporuCiz paints page by page from those
 * sizes, and raporSayfaSayisi calls the same olc, so its count matches what is painted. PDF output
 * goes through the same painting at 300 dpi.
 */
#include "raporcizici.h"

#include "arkaplanisi.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

constexpr double kKenarMm = 12.7;
constexpr double kBantMm = 6.35; // header and footer height

// Sizes of one report on one device.
struct Olcu
{
    QFont yazi;
    QFont kalin;
    QFont baslik;
    double satir = 0;
    double bant = 0;
    QRectF govde;
    QList<double> sutunlar; // widths
    int ilkSayfaSatiri = 0; // report rows on the first page (after the level caption)
    int sayfaSatiri = 0;
    int sayfalar = 1;
};

// Computes every size for one report on one device. Results depend on that device's resolution and
// page size, so they are recomputed for each device.
Olcu olc(const RaporTablosu &tablo, QPagedPaintDevice *aygit)
{
    Olcu o;
    o.yazi = QFont(QStringLiteral("Sans Serif"));
    o.yazi.setPointSizeF(8);
    o.kalin = o.yazi;
    o.kalin.setBold(true);
    o.baslik = o.yazi;
    o.baslik.setPointSizeF(12);
    o.baslik.setBold(true);
    const double dpi = aygit->logicalDpiY();
    // Converts millimetres to device units; at 300 dpi, 6.35 mm gives 6.35 × 300 / 25.4 = 75
    // units.
    o.bant = kBantMm * dpi / 25.4;
    const QFontMetricsF fm(o.kalin, aygit);
    // Row height comes from the bold metrics, so bold footer and caption rows fit as well.
    o.satir = fm.height() * 1.35;
    o.govde = QRectF(0, o.bant, aygit->width(), aygit->height() - 2 * o.bant);

    // Widths from the captions and the first rows, stretched or squeezed to the page.
    QList<double> olcu;
    // Only the first 300 rows are sampled for widths.
    const int n = std::min(tablo.satirSayisi(), 300);
    for (int c = 0; c < tablo.sutunSayisi(); ++c) {
        double en = fm.horizontalAdvance(tablo.sutunBasligi(c));
        for (int r = 0; r < n; ++r) {
            if (tablo.satir(r).tur != RaporTablosu::SatirTuru::Grup)
                en = std::max(en, fm.horizontalAdvance(tablo.hucreMetni(r, c)));
        }
        olcu << en + fm.averageCharWidth() * 2;
    }
    double toplam = 0;
    for (double en : olcu)
        toplam += en;
    // Widths are scaled in proportion to fill the body. For example, natural widths of 100 and 300
    // on a 2000-unit body become 500 and 1500. Zero is used when the total is 0.
    for (double en : olcu)
        o.sutunlar << (toplam > 0 ? en * o.govde.width() / toplam : 0);

    // At least 2 rows count as fitting, so sayfaSatiri is at least 1 and the division below never
    // divides by zero. For example, if 50 rows fit, the first page takes 48 report rows and later
    // pages take 49. A 146-row report leaves 98, giving 1 + (98 + 48) / 49 = 3 pages; an empty
    // report gives 1.
    const int sigan = std::max(2, int(o.govde.height() / o.satir));
    o.ilkSayfaSatiri = sigan - 2; // level caption and column captions
    o.sayfaSatiri = sigan - 1;
    const int kalan = std::max(0, tablo.satirSayisi() - o.ilkSayfaSatiri);
    o.sayfalar = 1 + (kalan + o.sayfaSatiri - 1) / o.sayfaSatiri;
    return o;
}

// Draws a shaded band with each caption inset 3 units on each side and cut with an ellipsis to its
// cell, then a line under it.
void sutunBasliklari(QPainter &p, const RaporTablosu &tablo, const Olcu &o, double y)
{
    p.setFont(o.kalin);
    p.fillRect(QRectF(o.govde.left(), y, o.govde.width(), o.satir), QColor(210, 216, 224));
    double x = o.govde.left();
    for (int c = 0; c < tablo.sutunSayisi(); ++c) {
        const QRectF hucre(x + 3, y, o.sutunlar.at(c) - 6, o.satir);
        p.drawText(hucre, Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(tablo.sutunBasligi(c), Qt::ElideRight,
                                              int(hucre.width())));
        x += o.sutunlar.at(c);
    }
    p.drawLine(QPointF(o.govde.left(), y + o.satir), QPointF(o.govde.right(), y + o.satir));
}

void satirCiz(QPainter &p, const RaporTablosu &tablo, const Olcu &o, int r, double y)
{
    using Tur = RaporTablosu::SatirTuru;
    const RaporTablosu::Satir &s = tablo.satir(r);
    const QRectF satir(o.govde.left(), y, o.govde.width(), o.satir);
    // A group row is shaded and its text spans the whole row, indented by one row height per
    // level, ignoring columns.
    if (s.tur == Tur::Grup) {
        p.fillRect(satir, QColor(232, 236, 241));
        p.setFont(o.kalin);
        const double girinti = s.seviye * o.satir;
        p.drawText(satir.adjusted(3 + girinti, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   tablo.grupMetni(r));
        return;
    }
    // Footer rows are bold with a line above them and right-aligned in every column; data rows
    // align right only in number columns.
    p.setFont(s.tur == Tur::Veri ? o.yazi : o.kalin);
    if (s.tur != Tur::Veri)
        p.drawLine(satir.topLeft(), satir.topRight());
    double x = o.govde.left();
    for (int c = 0; c < tablo.sutunSayisi(); ++c) {
        const Qt::Alignment hiza
            = tablo.sutunBicimi(c) == RaporTablosu::Bicim::Sayi || s.tur != Tur::Veri
                  ? Qt::AlignRight
                  : Qt::AlignLeft;
        const QRectF hucre(x + 3, y, o.sutunlar.at(c) - 6, o.satir);
        const QString metin = tablo.hucreMetni(r, c);
        if (!metin.isEmpty())
            p.drawText(hucre, Qt::AlignVCenter | hiza,
                       p.fontMetrics().elidedText(metin, Qt::ElideRight, int(hucre.width())));
        x += o.sutunlar.at(c);
    }
}

} // namespace

QPageLayout raporSayfaDuzeni()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(kKenarMm, kKenarMm, kKenarMm, kKenarMm),
                       QPageLayout::Millimeter);
}

int raporSayfaSayisi(const RaporTablosu &tablo, QPagedPaintDevice *aygit)
{
    return olc(tablo, aygit).sayfalar;
}

bool raporuCiz(const RaporTablosu &tablo, QPagedPaintDevice *aygit, IsKontrolu *kontrol)
{
    QPainter p(aygit);
    // Returns false when the painter cannot begin on the device.
    if (!p.isActive())
        return false;
    const Olcu o = olc(tablo, aygit);
    int r = 0;
    for (int sayfa = 1; sayfa <= o.sayfalar; ++sayfa) {
        // Progress is posted and the cancel flag read before each page, including the first.
        if (kontrol) {
            kontrol->ilerle(sayfa, o.sayfalar);
            if (kontrol->iptal())
                return false;
        }
        if (sayfa > 1)
            aygit->newPage();
        p.setPen(Qt::black);
        p.setFont(o.baslik);
        p.drawText(QRectF(0, 0, aygit->width(), o.bant), Qt::AlignCenter, tablo.baslik());
        p.setFont(o.yazi);
        p.drawText(QRectF(0, aygit->height() - o.bant, aygit->width(), o.bant),
                   Qt::AlignCenter, QStringLiteral("Page %1 of %2").arg(sayfa).arg(o.sayfalar));

        double y = o.govde.top();
        int adet = o.sayfaSatiri;
        if (sayfa == 1) {
            p.setFont(o.kalin);
            p.drawText(QRectF(o.govde.left(), y, o.govde.width(), o.satir),
                       Qt::AlignVCenter | Qt::AlignLeft, tablo.seviyeBasligi());
            y += o.satir;
            adet = o.ilkSayfaSatiri;
        }
        sutunBasliklari(p, tablo, o, y);
        y += o.satir;
        // r carries over from page to page. The loop stops at the page's capacity or the table's
        // end, so the last page may be partly filled.
        for (int i = 0; i < adet && r < tablo.satirSayisi(); ++i, ++r) {
            satirCiz(p, tablo, o, r, y);
            y += o.satir;
        }
    }
    return true;
}

bool raporuPdfYaz(const RaporTablosu &tablo, const QString &yol)
{
    QPdfWriter pdf(yol);
    pdf.setPageLayout(raporSayfaDuzeni());
    pdf.setResolution(300);
    pdf.setTitle(tablo.baslik());
    // No control is passed, so this write cannot be cancelled.
    return raporuCiz(tablo, &pdf);
}
