#pragma once

#include "hareketmetinleri.h"
#include "istasyon.h"
#include "prompter.h"

#include <QObject>

class AccessIni;
class QTextStream;

// The device station without windows (`access --headless`): logs in with the login
// remembered in access.ini, starts the device link of the configured model, writes one
// line per decided read to `out` and every message to standard error.
class BasliksizIstasyon : public QObject
{
    Q_OBJECT
public:
    BasliksizIstasyon(AccessIni &ini, QTextStream &out, QTextStream &err,
                      QObject *parent = nullptr);

    // Connects, logs in and starts the link. False, with the reason on `err`, when the
    // station cannot run: no connection, no remembered login, a refused login or a user
    // without device control authority.
    bool baslat();
    // Stops the link and closes the connection.
    void durdur();

    Istasyon &istasyon() { return m_istasyon; }

private:
    void yaz(const Hareket &hareket);

    QTextStream &m_out;
    QTextStream &m_err;
    StderrPrompter m_prompter;
    Istasyon m_istasyon;
    KapiCihazAdlari m_adlar;
};

// The whole headless run on the running QCoreApplication; returns the exit code.
// SIGTERM and SIGINT end it cleanly with 0.
int basliksizCalistir(const QString &configPath);
