#pragma once

#include <QHash>
#include <QWidget>
#include <functional>

class QDialog;
class QIcon;
class QPushButton;
class QToolButton;
class VeriIzgarasi;

// A navigator button: its picture with its caption beside it, flat until pointed at. It
// takes the focus when clicked, which ends a cell edit before the button acts.
QToolButton *gezginDugmesi(const char *ad, const QIcon &simge, const QString &metin,
                           QWidget *parent);

// The record navigator of a registry window: insert, delete, edit, post, cancel and
// refresh on the grid's dataset, without movement, bookmark or filter buttons. A window
// may replace the standard action of a button with its own. Made after the grid is set up.
class VeriGezgini : public QWidget
{
    Q_OBJECT
public:
    enum class Dugme { Ekle, Sil, Duzenle, Kaydet, Iptal, Yenile };

    explicit VeriGezgini(VeriIzgarasi &izgara, QWidget *parent = nullptr);

    QToolButton *dugme(Dugme dugme) const { return m_dugmeler.value(dugme); }
    // Replaces the standard action of `dugme`.
    void setIslem(Dugme dugme, std::function<void()> islem);
    void tikla(Dugme dugme);

    // The standard actions.
    void ekle();
    // Deletes the current row once the operator answers Yes to `soru`.
    void sil(const QString &soru = QStringLiteral("Delete record?"));
    void duzenle();
    void kaydet();
    void iptal();
    void yenile();

private:
    void durumuGuncelle();

    VeriIzgarasi &m_izgara;
    QHash<Dugme, QToolButton *> m_dugmeler;
    QHash<Dugme, std::function<void()>> m_islemler;
};

// Lays out a window that edits one table: the navigator above the grid, and "Close", which
// accepts the window, at the bottom right. Returns "Close".
QPushButton *tabloPenceresiDuzeni(QDialog *pencere, VeriGezgini *gezgin, VeriIzgarasi *izgara);
