// Draws the station's pictures and icons into a folder (src/app/resimler): the about
// box picture and its mask, the banner of the main window, the login background and
// the icons of the menus, buttons and the movement grid. Run it again after a change:
//   cmake --build build --target access-resimler
//   QT_QPA_PLATFORM=offscreen build/bin/access-resimler src/app/resimler

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <QtMath>

#include <functional>

namespace {

// Palette shared by the icons and pictures; the helpers derive shades from these with lighter()
// and darker().
const QColor kLacivert(11, 45, 91);
const QColor kMavi(21, 101, 192);
const QColor kAcikMavi(66, 165, 245);
const QColor kYesil(46, 160, 67);
const QColor kKirmizi(211, 47, 47);
const QColor kTuruncu(245, 124, 0);
const QColor kAltin(255, 179, 0);
const QColor kGri(96, 108, 122);

// Pixel size rather than point size, so text scales with the image pixels and not with the screen.
QFont yazi(int pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// Icons are drawn on a 48x48 canvas.
using Cizim = std::function<void(QPainter &)>;

// Each icon gets a fresh transparent canvas and an antialiased painter; whatever the drawing puts
// outside 0..48 is simply lost.
QImage ikon(const Cizim &ciz)
{
    QImage img(48, 48, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    ciz(p);
    return img;
}

// A shaded disc. The default rectangle leaves a 4 px margin. The gradient centre sits up-left by a
// fifth of the size: for the default, centre (24,24) becomes (16,16) with radius 28, so the light
// spot falls top-left.
void daire(QPainter &p, const QColor &renk, const QRectF &r = QRectF(4, 4, 40, 40))
{
    QRadialGradient g(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() * 0.7);
    g.setColorAt(0, renk.lighter(130));
    g.setColorAt(1, renk.darker(110));
    p.setPen(QPen(renk.darker(140), 1.5));
    p.setBrush(g);
    p.drawEllipse(r);
}

// Round caps and joins keep the thick white strokes of the tick, cross and power sign soft at
// their ends.
QPen kalem(const QColor &renk, qreal genislik)
{
    return QPen(renk, genislik, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A head-and-shoulders figure scaled by olcek around merkez. The head circle sits 9*olcek above
// merkez with radius 8*olcek. The body is two cubic curves from (-15,19) over (0,1) to (15,19),
// closed along the bottom. At olcek 1.15 the head radius is 9.2 px.
void kisi(QPainter &p, const QColor &renk, QPointF merkez, qreal olcek)
{
    p.setPen(QPen(renk.darker(150), 1.2));
    QLinearGradient g(merkez + QPointF(0, -18 * olcek), merkez + QPointF(0, 20 * olcek));
    g.setColorAt(0, renk.lighter(140));
    g.setColorAt(1, renk);
    p.setBrush(g);
    p.drawEllipse(merkez + QPointF(0, -9 * olcek), 8 * olcek, 8 * olcek);
    QPainterPath govde;
    govde.moveTo(merkez + QPointF(-15 * olcek, 19 * olcek));
    govde.cubicTo(merkez + QPointF(-15 * olcek, 2 * olcek),
                  merkez + QPointF(-8 * olcek, 1 * olcek), merkez + QPointF(0, 1 * olcek));
    govde.cubicTo(merkez + QPointF(8 * olcek, 1 * olcek), merkez + QPointF(15 * olcek, 2 * olcek),
                  merkez + QPointF(15 * olcek, 19 * olcek));
    govde.closeSubpath();
    p.drawPath(govde);
}

// A door. Steps paint over one another, so the order matters: body first, then the upper panel
// inset 4 px and 38 % of the height tall, then the gold knob 5 px inside the right edge and 3 px
// below centre.
void kapiCiz(QPainter &p, const QRectF &r, const QColor &renk)
{
    p.setPen(QPen(renk.darker(160), 1.5));
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, renk.lighter(120));
    g.setColorAt(1, renk.darker(115));
    p.setBrush(g);
    p.drawRoundedRect(r, 2, 2);
    p.setBrush(renk.lighter(160));
    p.drawRoundedRect(QRectF(r.left() + 4, r.top() + 4, r.width() - 8, r.height() * 0.38), 1, 1);
    p.setBrush(kAltin);
    p.drawEllipse(QPointF(r.right() - 5, r.center().y() + 3), 2.2, 2.2);
}

// An arrow. The wider, darker stroke drawn first shows as an outline around the narrower one on
// top.
void ok(QPainter &p, QPointF from, QPointF to, const QColor &renk)
{
    p.setPen(kalem(renk.darker(130), 7.5));
    p.drawLine(from, to);
    p.setPen(kalem(renk, 5));
    p.drawLine(from, to);
    // The head's tip lies 5 px beyond `to` along the line, and its back corners 11 px away at ±2.2
    // rad. From (3,26) to (24,26), aci is 0 and the tip is at (29,26).
    const qreal aci = qAtan2(to.y() - from.y(), to.x() - from.x());
    QPolygonF uc;
    uc << to + QPointF(qCos(aci) * 5, qSin(aci) * 5)
       << to + QPointF(qCos(aci + 2.2) * 11, qSin(aci + 2.2) * 11)
       << to + QPointF(qCos(aci - 2.2) * 11, qSin(aci - 2.2) * 11);
    p.setPen(QPen(renk.darker(130), 1.2));
    p.setBrush(renk);
    p.drawPolygon(uc);
}

// A database cylinder. h, 22 % of the height, is the height of the top and bottom ellipses.
void silindir(QPainter &p, const QRectF &r, const QColor &renk)
{
    const qreal h = r.height() * 0.22;
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, renk.lighter(130));
    g.setColorAt(0.5, renk);
    g.setColorAt(1, renk.darker(130));
    p.setPen(QPen(renk.darker(160), 1.2));
    p.setBrush(g);
    QPainterPath yan;
    yan.moveTo(r.left(), r.top() + h / 2);
    yan.lineTo(r.left(), r.bottom() - h / 2);
    // arcTo takes whole degrees, while drawArc below takes sixteenths, hence 180 * 16 there.
    // Starting at 180° and sweeping 180° traces the lower half of the bottom ellipse.
    yan.arcTo(QRectF(r.left(), r.bottom() - h, r.width(), h), 180, 180);
    yan.lineTo(r.right(), r.top() + h / 2);
    yan.closeSubpath();
    p.drawPath(yan);
    // Two lower half-arcs at 36 % and 62 % of the height draw the bands. The top ellipse comes
    // last so it covers the side's upper edge.
    for (qreal y : {r.top() + r.height() * 0.36, r.top() + r.height() * 0.62}) {
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(r.left(), y - h / 2, r.width(), h), 180 * 16, 180 * 16);
    }
    p.setBrush(renk.lighter(150));
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), h));
}

// A sheet with a 9 px folded corner. The page outline cuts the top-right corner off, and the small
// triangle fills the fold.
void belge(QPainter &p, const QRectF &r)
{
    QPainterPath kagit;
    kagit.moveTo(r.topLeft());
    kagit.lineTo(r.right() - 9, r.top());
    kagit.lineTo(r.right(), r.top() + 9);
    kagit.lineTo(r.bottomRight());
    kagit.lineTo(r.bottomLeft());
    kagit.closeSubpath();
    p.setPen(QPen(kGri, 1.5));
    p.setBrush(QColor(252, 252, 255));
    p.drawPath(kagit);
    p.setBrush(QColor(220, 226, 235));
    QPolygonF kose;
    kose << QPointF(r.right() - 9, r.top()) << QPointF(r.right() - 9, r.top() + 9)
         << QPointF(r.right(), r.top() + 9);
    p.drawPolygon(kose);
}

// A key whose ring is centred at bas, with radius 8 and a white 3 px hole. The toothed shaft runs
// from the ring down-right about 26 px.
void anahtar(QPainter &p, QPointF bas, const QColor &renk)
{
    p.setPen(QPen(renk.darker(150), 1.3));
    p.setBrush(renk);
    p.drawEllipse(bas, 8, 8);
    p.setBrush(Qt::white);
    p.drawEllipse(bas, 3, 3);
    QPainterPath sap;
    sap.moveTo(bas + QPointF(6, 4));
    sap.lineTo(bas + QPointF(26, 24));
    sap.lineTo(bas + QPointF(23, 27));
    sap.lineTo(bas + QPointF(20, 24));
    sap.lineTo(bas + QPointF(17, 27));
    sap.lineTo(bas + QPointF(14, 24));
    sap.lineTo(bas + QPointF(3, 8));
    sap.closeSubpath();
    p.setBrush(renk);
    p.drawPath(sap);
}

// A shield made of four cubic curves, symmetric about the vertical centre line, from the top point
// down to the bottom point and back.
void kalkan(QPainter &p, const QRectF &r, const QColor &renk)
{
    QPainterPath k;
    k.moveTo(r.center().x(), r.top());
    k.cubicTo(r.center().x() + r.width() * 0.25, r.top() + r.height() * 0.1, r.right(),
              r.top() + r.height() * 0.1, r.right(), r.top() + r.height() * 0.12);
    k.cubicTo(r.right(), r.top() + r.height() * 0.6, r.center().x() + r.width() * 0.2,
              r.bottom() - r.height() * 0.1, r.center().x(), r.bottom());
    k.cubicTo(r.center().x() - r.width() * 0.2, r.bottom() - r.height() * 0.1, r.left(),
              r.top() + r.height() * 0.6, r.left(), r.top() + r.height() * 0.12);
    k.cubicTo(r.left(), r.top() + r.height() * 0.1, r.center().x() - r.width() * 0.25,
              r.top() + r.height() * 0.1, r.center().x(), r.top());
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, renk.lighter(150));
    g.setColorAt(1, renk.darker(120));
    // The outline width grows with the shield, with 1.2 as a floor. A 78 px shield gets 2.6 px, a
    // 32 px icon shield 1.2.
    p.setPen(QPen(renk.darker(170), qMax(1.2, r.width() / 30)));
    p.setBrush(g);
    p.drawPath(k);
    // A keyhole in the middle.
    const qreal s = r.width() / 40.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(QPointF(r.center().x(), r.top() + r.height() * 0.40), 5.5 * s, 5.5 * s);
    QPolygonF ayak;
    ayak << QPointF(r.center().x() - 3 * s, r.top() + r.height() * 0.42)
         << QPointF(r.center().x() + 3 * s, r.top() + r.height() * 0.42)
         << QPointF(r.center().x() + 5 * s, r.top() + r.height() * 0.70)
         << QPointF(r.center().x() - 5 * s, r.top() + r.height() * 0.70);
    p.drawPolygon(ayak);
}

// Two arcs of 130° each, starting at 20° and at 200°, each ending in a filled triangle, so the
// pair reads as a circular refresh sign around m.
void donenOklar(QPainter &p, QPointF m, qreal r, const QColor &renk)
{
    p.setBrush(Qt::NoBrush);
    for (int yarim = 0; yarim < 2; ++yarim) {
        const qreal bas = yarim * 180 + 20;
        p.setPen(kalem(renk, 4.5));
        p.drawArc(QRectF(m.x() - r, m.y() - r, 2 * r, 2 * r), int(bas * 16), 130 * 16);
        const qreal son = qDegreesToRadians(bas + 130);
        // The y is subtracted because Qt angles turn counter-clockwise while image y grows
        // downwards.
        const QPointF uc(m.x() + r * qCos(son), m.y() - r * qSin(son));
        const QPointF yon(-qSin(son), -qCos(son)); // direction of travel at the end
        const QPointF dik(qCos(son), -qSin(son));
        QPolygonF ucu;
        // The tip is 7 px ahead along the direction of travel. The base is 6 px to each side along
        // the radius.
        ucu << uc + yon * 7 << uc + dik * 6 << uc - dik * 6;
        p.setPen(Qt::NoPen);
        p.setBrush(renk);
        p.drawPolygon(ucu);
        p.setBrush(Qt::NoBrush);
    }
}

// Each pair is an icon's file stem and its drawing; main saves each as stem.png. The static list
// is built on the first call only.
const QList<QPair<QString, Cizim>> &ikonlar()
{
    static const QList<QPair<QString, Cizim>> liste = {
        {QStringLiteral("izinli"),
         [](QPainter &p) {
             daire(p, kYesil);
             p.setPen(kalem(Qt::white, 5.5));
             p.drawPolyline(QPolygonF({QPointF(14, 24.5), QPointF(21, 32), QPointF(34, 16)}));
         }},
        {QStringLiteral("izinsiz"),
         [](QPainter &p) {
             daire(p, kKirmizi);
             p.setPen(kalem(Qt::white, 5.5));
             p.drawLine(QPointF(16, 16), QPointF(32, 32));
             p.drawLine(QPointF(32, 16), QPointF(16, 32));
         }},
        {QStringLiteral("giris"),
         [](QPainter &p) {
             kapiCiz(p, QRectF(24, 4, 20, 40), QColor(141, 110, 99));
             ok(p, QPointF(3, 26), QPointF(24, 26), kYesil);
         }},
        {QStringLiteral("cikis"),
         [](QPainter &p) {
             kapiCiz(p, QRectF(4, 4, 20, 40), QColor(141, 110, 99));
             ok(p, QPointF(22, 26), QPointF(43, 26), kTuruncu);
         }},
        {QStringLiteral("personel"), [](QPainter &p) { kisi(p, kMavi, QPointF(24, 24), 1.15); }},
        {QStringLiteral("ziyaretci"),
         [](QPainter &p) {
             kisi(p, QColor(0, 137, 123), QPointF(20, 24), 1.05);
             p.setPen(QPen(kTuruncu.darker(150), 1.2));
             p.setBrush(kTuruncu);
             p.drawRoundedRect(QRectF(27, 25, 17, 19), 2, 2);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(30, 29, 11, 3));
             p.drawRect(QRectF(30, 35, 8, 2.5));
         }},
        {QStringLiteral("yetki"),
         [](QPainter &p) {
             kalkan(p, QRectF(4, 3, 32, 40), kMavi);
             anahtar(p, QPointF(29, 22), kAltin);
         }},
        {QStringLiteral("kapi"),
         [](QPainter &p) {
             kapiCiz(p, QRectF(6, 3, 24, 42), QColor(141, 110, 99));
             p.setPen(QPen(QColor(40, 40, 40), 1.2));
             p.setBrush(QColor(55, 71, 79));
             p.drawRoundedRect(QRectF(32, 14, 12, 20), 2, 2);
             p.setBrush(kYesil.lighter(130));
             p.drawEllipse(QPointF(38, 19), 2.2, 2.2);
             p.setBrush(QColor(144, 164, 174));
             p.drawRect(QRectF(34.5, 25, 7, 5));
         }},
        {QStringLiteral("pdks"),
         [](QPainter &p) {
             silindir(p, QRectF(6, 6, 26, 36), kMavi);
             p.setPen(QPen(kGri.darker(130), 1.2));
             p.setBrush(QColor(176, 190, 197));
             QPainterPath disli;
             // Eight 5x5 teeth on a 9 px circle, joined with an 8 px disc. simplified() merges the
             // overlapping outlines into one gear outline before it is stroked.
             for (int i = 0; i < 8; ++i) {
                 const qreal a = qDegreesToRadians(i * 45.0);
                 disli.addRect(QRectF(35 + 9 * qCos(a) - 2.5, 34 + 9 * qSin(a) - 2.5, 5, 5));
             }
             disli.addEllipse(QPointF(35, 34), 8, 8);
             p.drawPath(disli.simplified());
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(35, 34), 3, 3);
         }},
        {QStringLiteral("esitle"),
         [](QPainter &p) {
             silindir(p, QRectF(3, 4, 18, 26), kGri);
             silindir(p, QRectF(27, 18, 18, 26), kMavi);
             donenOklar(p, QPointF(24, 24), 13, kYesil);
         }},
        {QStringLiteral("rapor"),
         [](QPainter &p) {
             belge(p, QRectF(8, 3, 32, 42));
             p.setPen(Qt::NoPen);
             const QColor renkler[] = {kMavi, kYesil, kTuruncu};
             const qreal boylar[] = {14, 22, 9};
             // The bars stand on y = 38 with heights 14, 22 and 9, at x = 13, 21 and 29.
             for (int i = 0; i < 3; ++i) {
                 p.setBrush(renkler[i]);
                 p.drawRect(QRectF(13 + i * 8, 38 - boylar[i], 6, boylar[i]));
             }
             p.setPen(QPen(kGri, 1.5));
             p.drawLine(QPointF(12, 13), QPointF(28, 13));
         }},
        {QStringLiteral("kullanicilar"),
         [](QPainter &p) {
             kisi(p, kGri, QPointF(31, 22), 0.9);
             kisi(p, kMavi, QPointF(19, 27), 1.0);
         }},
        {QStringLiteral("kapat"),
         [](QPainter &p) {
             daire(p, kKirmizi);
             p.setPen(kalem(Qt::white, 4.5));
             p.setBrush(Qt::NoBrush);
             // A 300° arc starting at 120° ends at 60°. This leaves a 60° gap centred on the top,
             // where the vertical line of the power sign goes.
             p.drawArc(QRectF(14, 14, 20, 20), 120 * 16, 300 * 16);
             p.drawLine(QPointF(24, 10.5), QPointF(24, 23));
         }},
        {QStringLiteral("guncelle"),
         [](QPainter &p) {
             silindir(p, QRectF(5, 5, 28, 38), kGri);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(33, 33), 12, 12);
             donenOklar(p, QPointF(33, 33), 8, kYesil);
         }},
        {QStringLiteral("hakkinda"),
         [](QPainter &p) {
             daire(p, kMavi);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(24, 14.5), 3.2, 3.2);
             p.drawRoundedRect(QRectF(21, 20, 6, 17), 2, 2);
         }},
        {QStringLiteral("yardim"),
         [](QPainter &p) {
             daire(p, kAcikMavi);
             p.setPen(Qt::white);
             p.setFont(yazi(28, true));
             p.drawText(QRectF(4, 4, 40, 40), Qt::AlignCenter, QStringLiteral("?"));
         }},
        {QStringLiteral("kod"),
         [](QPainter &p) {
             QPainterPath etiket;
             etiket.moveTo(6, 20);
             etiket.lineTo(20, 6);
             etiket.lineTo(40, 6);
             etiket.lineTo(42, 8);
             etiket.lineTo(42, 28);
             etiket.lineTo(28, 42);
             etiket.closeSubpath();
             QLinearGradient g(6, 6, 42, 42);
             g.setColorAt(0, kAltin.lighter(120));
             g.setColorAt(1, kTuruncu);
             p.setPen(QPen(kTuruncu.darker(150), 1.4));
             p.setBrush(g);
             p.drawPath(etiket);
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(34, 14), 3.5, 3.5);
             p.setPen(kalem(kTuruncu.darker(160), 2.2));
             p.drawLine(QPointF(16, 24), QPointF(26, 34));
             p.drawLine(QPointF(20, 20), QPointF(30, 30));
         }},
        {QStringLiteral("uygulama"), [](QPainter &p) { kalkan(p, QRectF(5, 2, 38, 44), kMavi); }},
    };
    return liste;
}

// The about box picture: a rounded card with a soft shadow; the dark upper part carries
// the emblem and the name, the light lower part takes the version line and the contact
// lines that the window draws on it.
constexpr int kGenislik = 574;
// The card spans x 10..562 and y 8..278, leaving 12 px at the right and bottom of the image for
// the offset shadow.
constexpr int kYukseklik = 290;
const QRectF kKart(10, 8, kGenislik - 22, kYukseklik - 20);

// The image has no alpha channel, so its shape comes from hakkindaMaskesi, which has the same size
// and card rectangle. Outside the card, only the shadow colour is left.
QImage hakkindaResmi()
{
    QImage img(kGenislik, kYukseklik, QImage::Format_RGB888);
    img.fill(QColor(24, 28, 36)); // shadow colour where the mask blends
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath kart;
    kart.addRoundedRect(kKart, 22, 22);
    // Clipping to the rounded card keeps the gradients and rings inside its corners. It is
    // switched off again before the emblem and text, which lie within the card anyway.
    p.setClipPath(kart);

    QLinearGradient alt(0, 170, 0, kYukseklik);
    alt.setColorAt(0, QColor(250, 251, 253));
    alt.setColorAt(1, QColor(226, 232, 240));
    p.fillRect(kKart, alt);

    // The dark top area runs down to y = 150 at the right and y = 178 at the left, joined by a
    // curve; below it, the light gradient shows.
    QPainterPath ust;
    ust.moveTo(kKart.left(), kKart.top());
    ust.lineTo(kKart.right(), kKart.top());
    ust.lineTo(kKart.right(), 150);
    ust.cubicTo(QPointF(420, 190), QPointF(200, 150), QPointF(kKart.left(), 178));
    ust.closeSubpath();
    QLinearGradient mavi(0, 0, kGenislik, 180);
    mavi.setColorAt(0, kLacivert);
    mavi.setColorAt(0.65, kMavi);
    mavi.setColorAt(1, kAcikMavi);
    p.fillPath(ust, mavi);

    // Faint concentric arcs: the sweep of a card reader's field.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 7; ++i) {
        // Seven rings centred near the top-right corner, with radii 40 to 172 and alpha falling
        // from 26 to 8, so the outer ones fade.
        p.setPen(QPen(QColor(255, 255, 255, 26 - i * 3), 2));
        const qreal r = 40 + i * 22;
        p.drawEllipse(QPointF(500, 40), r, r);
    }
    p.setClipping(false);

    kalkan(p, QRectF(34, 30, 78, 94), QColor(30, 136, 229));
    p.setPen(Qt::white);
    p.setFont(yazi(40, true));
    p.drawText(QRectF(132, 34, 420, 50), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Tavelnor"));
    p.setPen(QColor(207, 226, 255));
    p.setFont(yazi(21));
    p.drawText(QRectF(134, 84, 420, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Access Control System"));
    p.setFont(yazi(13));
    p.setPen(QColor(187, 214, 251));
    p.drawText(QRectF(135, 114, 420, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Doors · Personnel · Visitors · Reports"));
    return img;
}

// The mask has the same size and card rectangle as hakkindaResmi, so the two line up pixel for
// pixel.
QImage hakkindaMaskesi()
{
    // White lets the screen through, black shows the picture, greys blend.
    QImage img(kGenislik, kYukseklik, QImage::Format_RGB888);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The shadow: a few widening rounded outlines, darker towards the card.
    for (int i = 8; i >= 1; --i) {
        const int grey = 255 - (9 - i) * 14;
        QPainterPath golge;
        golge.addRoundedRect(kKart.adjusted(-i + 3, -i + 5, i + 1, i + 5), 22 + i, 22 + i);
        p.fillPath(golge, QColor(grey, grey, grey));
    }
    QPainterPath kart;
    kart.addRoundedRect(kKart, 22, 22);
    // The card itself is black last, so the whole card shows the picture and the rings only show
    // outside it.
    p.fillPath(kart, Qt::black);
    return img;
}

QImage afis()
{
    // The decorative picture above the movement grid; its lower left corner stays plain
    // for the "Update Table" box.
    QImage img(1200, 96, QImage::Format_RGB888);
    // The image is not pre-filled; the gradient over img.rect() covers every pixel.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, img.width(), 0);
    g.setColorAt(0, kLacivert);
    g.setColorAt(0.55, kMavi);
    g.setColorAt(1, QColor(2, 136, 209));
    p.fillRect(img.rect(), g);
    p.setBrush(Qt::NoBrush);
    // Nine rings centred near the right end, with radii 30 to 238 and alpha from 30 down to 6.
    for (int i = 0; i < 9; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 30 - i * 3), 2));
        const qreal r = 30 + i * 26;
        p.drawEllipse(QPointF(1110, 20), r, r);
    }
    kalkan(p, QRectF(18, 10, 44, 54), QColor(30, 136, 229));
    p.setPen(Qt::white);
    p.setFont(yazi(26, true));
    p.drawText(QRectF(76, 8, 700, 34), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Tavelnor Access Control"));
    p.setPen(QColor(207, 226, 255));
    p.setFont(yazi(15));
    p.drawText(QRectF(78, 40, 700, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Live movement monitor"));
    return img;
}

// The login picture: a 74 px dark header with emblem and titles over a light body.
QImage girisArkaplani()
{
    QImage img(420, 250, QImage::Format_RGB888);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(246, 248, 251));
    QLinearGradient g(0, 0, 0, 74);
    g.setColorAt(0, kLacivert);
    g.setColorAt(1, kMavi);
    p.fillRect(QRect(0, 0, img.width(), 74), g);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 6; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 28 - i * 4), 2));
        const qreal r = 24 + i * 20;
        p.drawEllipse(QPointF(380, 10), r, r);
    }
    kalkan(p, QRectF(18, 11, 42, 52), QColor(30, 136, 229));
    p.setPen(Qt::white);
    p.setFont(yazi(21, true));
    p.drawText(QRectF(74, 12, 330, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("User Access"));
    p.setPen(QColor(207, 226, 255));
    p.setFont(yazi(13));
    p.drawText(QRectF(75, 40, 330, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Tavelnor Access Control System"));
    p.setPen(QPen(QColor(190, 200, 214), 1));
    p.setBrush(Qt::NoBrush);
    // Shrinking the rectangle by one pixel keeps the right and bottom border lines inside the
    // image.
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    return img;
}

} // namespace

int main(int argc, char *argv[])
{
    // A GUI application object is created before any painting, for QPainter with fonts and text.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: access-resimler OUTDIR" << Qt::endl;
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // mkpath creates the folder and any missing parents.
    QDir().mkpath(dir.path());
    bool ok = true;
    auto save
        = [&](const QImage &img, const QString &name) { ok = img.save(dir.filePath(name)) && ok; };
    for (const auto &[name, ciz] : ikonlar())
        save(ikon(ciz), name + QStringLiteral(".png"));
    save(hakkindaResmi(), QStringLiteral("about.png"));
    save(hakkindaMaskesi(), QStringLiteral("aboutmask.png"));
    save(afis(), QStringLiteral("afis.png"));
    save(girisArkaplani(), QStringLiteral("giris-arkaplan.png"));
    // Exit status 1 means at least one file could not be written.
    return ok ? 0 : 1;
}
