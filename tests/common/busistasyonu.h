#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A bus simulator on a pty with the headless station driving it: what the end-to-end
// tests of the serial device families share. Both processes are stopped on destruction.
class BusIstasyonu
{
public:
    ~BusIstasyonu();

    // Starts the simulator; it prints "pty PATH" first. Empty when it did not start.
    QString simulatorBaslat(const QString &program, const QStringList &arguments);
    bool istasyonBaslat(const QString &program, const QString &ini,
                        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());
    void simulatoreYaz(const QByteArray &line) { m_sim.write(line); }

    // Waits until the simulator's output (or the station's standard error) holds `line`.
    bool simulatorDer(const QString &line) { return bekle(line, m_simCikti); }
    bool istasyonDer(const QString &line) { return bekle(line, m_istasyonHatalari); }
    const QString &istasyonHatalari() const { return m_istasyonHatalari; }

    // Stops the station with SIGTERM; its exit code (-1 when it did not end normally)
    // and what it wrote on standard output.
    int istasyonuDurdur(QString *cikti);

private:
    bool bekle(const QString &line, const QString &output);
    void topla();
    static void durdur(QProcess &process);

    QProcess m_sim;
    QProcess m_istasyon;
    QString m_simCikti;
    QString m_istasyonHatalari;
};
