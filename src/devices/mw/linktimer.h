#pragma once

#include <QObject>
#include <QTimer>

// A repeating timer as the MW link uses it (started with an interval, fires until
// stopped). The station gives the link QTimers; tests give it timers they fire by hand.
class LinkTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;

Q_SIGNALS:
    void timeout();
};

class QtLinkTimer : public LinkTimer
{
    Q_OBJECT
public:
    explicit QtLinkTimer(QObject *parent = nullptr);

    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int interval() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};
