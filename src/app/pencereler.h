#pragma once

#include <memory>

class Istasyon;
class Traporform;
class QWidget;
class Tziyaretanaform;

// The screens the main window opens, one function each. The main window tests the
// right first; these only open. This is the one place where each screen is wired in:
// a screen that is not built yet leaves its function empty.
class Pencereler
{
public:
    enum class Kod { Sirket, Departman, Bolum };

    Pencereler(Istasyon &istasyon, QWidget *anaform);
    virtual ~Pencereler();

    virtual void personelKartlari();           // Tpersonelform, modal
    virtual void kapiAyarlari(int cihazmodel); // device window of model 0, 1 or 2, modal
    virtual void grupGecisYetkileri();         // authorities window, made for one use
    virtual void pdksAyarlari();               // Tpdksayarform, modal
    virtual void personelEsitle();             // the personnel transfer `personelesitle`
    virtual void kullanicilar();               // Tkullaniciform, modal
    virtual void parolaDegistir();             // Tparolaform: the user's own password
    virtual void kodTanimlari(Kod kod);        // Tbolumform on the chosen codes
    virtual void ziyaretciTakip();             // the visitor desk, modal
    virtual void raporlar(int raporno);        // Traporform, modal; reads `raporno`
    virtual void hakkinda();                   // the about box, made for one use

    // The visitor desk once it has been opened: it keeps its filter for the whole run.
    Tziyaretanaform *ziyaretMasasi() const { return m_ziyaretMasasi; }

protected:
    Istasyon &m_istasyon;
    QWidget *m_anaform;
    Tziyaretanaform *m_ziyaretMasasi = nullptr; // child of the main window

private:
    std::unique_ptr<Traporform> m_raporform;
};
