#pragma once

#include <QLocalServer>
#include <QObject>

// Keeps one running station per user: the first start listens under a fixed name, a
// later start reaches it, asks it to come to the front and ends.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(QString key, QObject *parent = nullptr);

    // True when this process is the first; otherwise the running one has been asked
    // to come to the front.
    bool claim();

Q_SIGNALS:
    void activationRequested();

private:
    QString m_key;
    QLocalServer m_server;
};
