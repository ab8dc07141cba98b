/*
 * Pure helpers for the splash and about box (pixel blending, centring and the version line), so
 * they can be used without any window.
 */
#include "hakkinda.h"

#include "surum.h"

namespace Hakkinda {

QImage harmanla(const QImage &resim, const QImage &maske, const QImage &ekran)
{
    const QImage p = resim.convertToFormat(QImage::Format_RGB888);
    const QImage m = maske.convertToFormat(QImage::Format_RGB888);
    const QImage s = ekran.convertToFormat(QImage::Format_RGB888);
    QImage sonuc(p.size(), QImage::Format_RGB888);
    sonuc.fill(Qt::black);
    for (int y = 0; y < p.height(); ++y) {
        const uchar *pic = p.constScanLine(y);
        // Rows or columns beyond the mask get weight 0, so the picture shows there.
        const uchar *mask = y < m.height() ? m.constScanLine(y) : nullptr;
        const uchar *scr = y < s.height() ? s.constScanLine(y) : nullptr;
        uchar *out = sonuc.scanLine(y);
        for (int x = 0; x < p.width(); ++x) {
            // RGB888 keeps red, green, blue in that order: the blue value is byte 2.
            const int agirlik = mask && x < m.width() ? mask[x * 3 + 2] : 0;
            for (int c = 0; c < 3; ++c) {
                const int ekranBayti = scr && x < s.width() ? scr[x * 3 + c] : 0;
                out[x * 3 + c]
                    = uchar(agirlik * ekranBayti / 255 + (255 - agirlik) * pic[x * 3 + c] / 255);
            }
        }
    }
    return sonuc;
}

QPoint ortala(const QRect &ekran, const QSize &pencere)
{
    // Example: for a screen at 0,0 sized 1920x1080 and a window of 401x301, the corner is 960-200
    // = 760 and 540-150 = 390.
    return {ekran.left() + ekran.width() / 2 - pencere.width() / 2,
            ekran.top() + ekran.height() / 2 - pencere.height() / 2};
}

QString surumSatiri(const QString &aciklama, const QString &surum)
{
    return aciklama + u' ' + surum;
}

QString buSurumunSatiri()
{
    return surumSatiri(QStringLiteral(ACCESS_FILE_DESCRIPTION),
                       QStringLiteral(ACCESS_FILE_VERSION));
}

} // namespace Hakkinda
