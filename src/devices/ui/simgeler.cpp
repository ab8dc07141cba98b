/*
 * Draws the registry icons in code. Each icon is a lambda that paints on a 16-unit canvas, and ciz
 * renders that lambda at device pixel ratios 1 and 2 into a single QIcon so it stays sharp on
 * high-density screens. baglantiDurumu paints a shaded lamp in one of two colours, and gezinti
 * draws one glyph per navigator button with the shared round-capped pen.
 */
#include "simgeler.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace {

constexpr int kBoyut = 16;

template<typename Ciz>
QIcon ciz(Ciz &&cizim)
{
    QIcon simge;
    // Each pixmap holds 16 × oran physical pixels but, once its ratio is set, still measures 16
    // logical units, so the same drawing coordinates fit both sizes.
    for (const qreal oran : {1.0, 2.0}) {
        QPixmap resim(QSize(kBoyut, kBoyut) * oran);
        resim.setDevicePixelRatio(oran);
        resim.fill(Qt::transparent);
        QPainter p(&resim);
        p.setRenderHint(QPainter::Antialiasing);
        cizim(p);
        simge.addPixmap(resim);
    }
    return simge;
}

QPen kalem(const QColor &renk, qreal kalinlik = 2.2)
{
    return QPen(renk, kalinlik, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

namespace Simgeler {

QIcon baglantiDurumu(bool bagli)
{
    const QColor renk = bagli ? QColor(0x2e, 0xa0, 0x43) : QColor(0xd0, 0x3a, 0x2f);
    return ciz([renk](QPainter &p) {
        // The gradient is centred up and to the left of the lamp's middle at (8, 8), so the lamp
        // is lit off-centre.
        QRadialGradient parlaklik(QPointF(6, 6), 8);
        parlaklik.setColorAt(0, renk.lighter(170));
        parlaklik.setColorAt(1, renk);
        p.setPen(QPen(renk.darker(140), 1));
        p.setBrush(parlaklik);
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    });
}

QIcon gezinti(Gezinti dugme)
{
    switch (dugme) {
    case Gezinti::Ekle:
        return ciz([](QPainter &p) {
            p.setPen(kalem(QColor(0x2e, 0x7d, 0x32)));
            p.drawLine(QPointF(8, 3), QPointF(8, 13));
            p.drawLine(QPointF(3, 8), QPointF(13, 8));
        });
    case Gezinti::Sil:
        return ciz([](QPainter &p) {
            p.setPen(kalem(QColor(0xc6, 0x28, 0x28)));
            p.drawLine(QPointF(3, 8), QPointF(13, 8));
        });
    case Gezinti::Duzenle:
        return ciz([](QPainter &p) {
            p.setPen(kalem(QColor(0x1f, 0x5f, 0xa8), 1.6));
            p.drawLine(QPointF(4, 12), QPointF(12, 4));
            p.drawLine(QPointF(3, 13), QPointF(6, 12.5));
            p.drawLine(QPointF(10, 3.5), QPointF(12.5, 6));
        });
    case Gezinti::Kaydet:
        return ciz([](QPainter &p) {
            p.setPen(kalem(QColor(0x2e, 0x7d, 0x32)));
            QPainterPath yol(QPointF(3, 8.5));
            yol.lineTo(6.5, 12);
            yol.lineTo(13, 4);
            p.drawPath(yol);
        });
    case Gezinti::Iptal:
        return ciz([](QPainter &p) {
            p.setPen(kalem(QColor(0xc6, 0x28, 0x28)));
            p.drawLine(QPointF(4, 4), QPointF(12, 12));
            p.drawLine(QPointF(12, 4), QPointF(4, 12));
        });
    case Gezinti::Yenile:
        return ciz([](QPainter &p) {
            p.setPen(kalem(QColor(0x1f, 0x5f, 0xa8), 1.8));
            // Qt arc angles are in sixteenths of a degree; this draws 280 degrees from 60 and
            // leaves an 80-degree gap, where the arrowhead goes.
            p.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 280 * 16);
            p.setBrush(QColor(0x1f, 0x5f, 0xa8));
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygonF({QPointF(9.5, 1), QPointF(13.5, 3.5), QPointF(9.5, 6.5)}));
        });
    }
    // Reached only when dugme holds a value that none of the cases match, and gives an empty icon.
    return {};
}

} // namespace Simgeler
