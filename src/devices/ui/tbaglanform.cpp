/*
 * A frameless, application-modal notice that follows a DeviceLink's calismaBasladi and
 * calismaBitti signals. Each start sets the text, re-centres the box and counts one more attempt;
 * each end counts one down, and the box hides when the count reaches zero.
 */
#include "tbaglanform.h"

#include "devicelink.h"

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
    // The notice appears without taking focus from the window under it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(m_label);
    setFrameStyle(QFrame::Box | QFrame::Plain); // borderless window: draw an edge
}

void Tbaglanform::izle(DeviceLink &link)
{
    connect(&link, &DeviceLink::calismaBasladi, this, &Tbaglanform::denemeBasladi);
    connect(&link, &DeviceLink::calismaBitti, this, &Tbaglanform::denemeBitti);
}

QString Tbaglanform::metin() const
{
    return m_label->text();
}

void Tbaglanform::denemeBasladi(const QString &metin)
{
    m_label->setText(metin);
    adjustSize();
    // Centres on the frame of the parent's top-level window, or on the screen's free area when
    // there is no parent.
    const QRect area = parentWidget() ? parentWidget()->window()->frameGeometry()
                                      : screen()->availableGeometry();
    move(area.center() - rect().center());
    // The count goes up even while the box is already visible, so each overlapping attempt needs
    // its own end.
    ++m_denemeler;
    if (!isVisible())
        show();
}

void Tbaglanform::denemeBitti()
{
    // The attempts of a pass run side by side: the notice stays until the last ends.
    if (m_denemeler > 0)
        --m_denemeler;
    if (m_denemeler == 0)
        hide();
}
