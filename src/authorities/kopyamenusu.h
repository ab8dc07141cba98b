#pragma once

#include <QList>
#include <QString>
#include <optional>

// The "Copy from" entries of the authorities grid: one per device whose authority row the
// grid has shown, in the order first shown, kept while the window lives.
class KopyaMenusu
{
public:
    struct Giris
    {
        int cihazno;
        QString ad;    // "Cihaz12": the entry's name, which carries the source device
        QString metin; // "Copy from " + the device's name
    };

    // Lists the devices of `satirlar` (number and name, as shown) not listed yet and
    // returns their new entries.
    QList<Giris> ekle(const QList<std::pair<int, QString>> &satirlar);
    const QList<Giris> &girisler() const { return m_girisler; }

    static QString ad(int cihazno);
    // The source device named by an entry: every digit after "Cihaz", however many
    // (a device number has no fixed width); nullopt when the name holds no number.
    static std::optional<int> kaynak(const QString &ad);

private:
    QList<Giris> m_girisler;
};
