#pragma once

#include <QFrame>

class QLabel;
class DeviceLink;

// The "Connect Device" notice: a borderless box, centred on its parent window, shown
// while the ZK link tries to reach lost terminals, with the text of the latest attempt.
class Tbaglanform : public QFrame
{
    Q_OBJECT
public:
    explicit Tbaglanform(QWidget *parent = nullptr);

    // Shows the notice while `link` works (the ZK link reaching lost terminals).
    void izle(DeviceLink &link);
    QString metin() const;

private:
    void denemeBasladi(const QString &metin);
    void denemeBitti();

    QLabel *m_label;
    int m_denemeler = 0; // attempts running
};
