#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

// The arithmetic of the splash and about box, kept apart from its window.
namespace Hakkinda {

// Blends the picture with the screen beneath it through the mask. For every pixel,
// with m the blue value of the mask, each colour byte becomes
// m * screen / 255 + (255 - m) * picture / 255, each division truncated on its own:
// white mask shows the screen, black the picture. The result has the picture's size;
// a screen shot smaller than the picture counts as black where it is missing.
QImage harmanla(const QImage &resim, const QImage &maske, const QImage &ekran);

// Top left corner that centres a window on a screen: half the screen minus half the
// window, each half an integer division.
QPoint ortala(const QRect &ekran, const QSize &pencere);

// The version line: the program's description and version, joined by one blank.
QString surumSatiri(const QString &aciklama, const QString &surum);
// The line of this build (its embedded description and version).
QString buSurumunSatiri();

} // namespace Hakkinda
