#include "tfrmsplash.h"

#include "hakkinda.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

const char *const kIletisim[] = {
    "Tavelnor Güvenlik Sistemleri · Örnek Mah. Deneme Cad. No: 12 · 34000 İstanbul",
    "Tel: +90 212 555 01 00 · Fax: +90 212 555 01 01",
    "www.tavelnor.example · info@tavelnor.example",
};

// Where the window's own drawing goes on the picture: the version line, the rule under
// it and the contact lines in the light lower part.
constexpr int kSurumY = 190;
constexpr int kCizgiY = 216;
constexpr int kIletisimY = 222;
constexpr int kSatirYuksekligi = 17;

QLabel *seffafEtiket(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // Clicks reach the window, which closes the about box.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

TfrmSplash::TfrmSplash(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_resim(QStringLiteral(":/access/about.png"))
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(m_resim.size());

    m_lblVersion = seffafEtiket(Hakkinda::buSurumunSatiri(), this);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont bold = m_lblVersion->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 1);
    m_lblVersion->setFont(bold);
    m_lblVersion->setStyleSheet(QStringLiteral("color: #0b2d5b;"));
    m_lblVersion->setGeometry(20, kSurumY, width() - 40, 24);

    int y = kIletisimY;
    for (const char *satir : kIletisim) {
        QLabel *label = seffafEtiket(QString::fromUtf8(satir), this);
        QFont kucuk = label->font();
        kucuk.setPointSizeF(kucuk.pointSizeF() - 1);
        label->setFont(kucuk);
        label->setStyleSheet(QStringLiteral("color: #37474f;"));
        label->setGeometry(20, y, width() - 40, kSatirYuksekligi);
        y += kSatirYuksekligi;
    }

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(Hakkinda::ortala(screen->geometry(), size()));
}

void TfrmSplash::showEvent(QShowEvent *event)
{
    birlestir();
    QDialog::showEvent(event);
}

void TfrmSplash::birlestir()
{
    const QImage maske(QStringLiteral(":/access/aboutmask.png"));
    const QImage ekran = m_ekran.isNull() ? ekranGoruntusu() : m_ekran;
    m_bilesik = Hakkinda::harmanla(m_resim, maske, ekran);
}

QImage TfrmSplash::ekranGoruntusu() const
{
    QImage shot;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        shot = screen->grabWindow(0, x(), y(), width(), height()).toImage();
    // Where the screen cannot be read (some platforms refuse), a plain background
    // stands in for it.
    if (shot.isNull() || shot.size() != size()) {
        shot = QImage(size(), QImage::Format_RGB888);
        shot.fill(palette().color(QPalette::Window));
    }
    return shot;
}

void TfrmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_bilesik);
    p.setPen(Qt::black);
    p.drawLine(40, kCizgiY, width() - 41, kCizgiY);
}

void TfrmSplash::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // Only the about box closes; the start-up splash stays until start-up ends it.
    if (isModal())
        reject();
}
