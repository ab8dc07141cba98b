#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a Qt signal on the event loop: the handler only writes
// the signal number into a socket pair, which the loop reads (the self-pipe trick), so
// the station can stop its link and close its connection in an orderly way.
class SinyalBekcisi : public QObject
{
    Q_OBJECT
public:
    explicit SinyalBekcisi(QObject *parent = nullptr);
    ~SinyalBekcisi() override;

    bool kuruldu() const { return m_notifier != nullptr; }

Q_SIGNALS:
    void sonlandirIstendi(int signalNumber);

private:
    void oku();

    QSocketNotifier *m_notifier = nullptr;
};
