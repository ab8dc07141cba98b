#include "tbaglanform.h"

#include "zkbaglantisi.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

Tbaglanform::Tbaglanform(QWidget *parent)
    : QFrame(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_label(new QLabel(QStringLiteral("Connecting  with number  device. Please wait..."), this))
{
    setObjectName(QStringLiteral("baglanform"));
    setWindowTitle(QStringLiteral("Connect Device"));
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(m_label);
    setFrameStyle(QFrame::Box | QFrame::Plain); // borderless window: draw an edge
}

void Tbaglanform::izle(ZkBaglantisi &link)
{
    connect(&link, &ZkBaglantisi::baglantiDenemesiBasladi, this, &Tbaglanform::denemeBasladi);
    connect(&link, &ZkBaglantisi::baglantiDenemesiBitti, this, &QWidget::hide);
}

QString Tbaglanform::metin() const
{
    return m_label->text();
}

void Tbaglanform::denemeBasladi(const QString &metin)
{
    m_label->setText(metin);
    adjustSize();
    const QRect area = parentWidget() ? parentWidget()->window()->frameGeometry()
                                      : screen()->availableGeometry();
    move(area.center() - rect().center());
    if (!isVisible())
        show();
    // The attempt blocks for up to a second or two: paint the notice before it starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
