#pragma once

#include "kolonmodeli.h"
#include "veriizgarasi.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

// What an operator does in a registry grid, done the way the operator does it.

inline QModelIndex hucre(VeriIzgarasi &izgara, int satir, const QString &alan)
{
    return izgara.model()->index(satir, izgara.kolonModeli()->kolon(alan));
}

// The cell editor of type E under the cursor, opened on the cell of `alan` in row `satir`
// when it is not open yet; null when the cell has no such editor.
template<typename E>
E *editorAc(VeriIzgarasi &izgara, int satir, const QString &alan)
{
    // Editors closed earlier linger hidden until they are deleted.
    const auto acikEditor = [&izgara]() -> E * {
        const auto editorler = izgara.viewport()->findChildren<E *>();
        for (E *editor : editorler) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    };
    const QModelIndex yer = hucre(izgara, satir, alan);
    if (izgara.currentIndex() != yer || !acikEditor()) {
        izgara.setCurrentIndex(yer);
        izgara.edit(yer);
    }
    return acikEditor();
}

// Opens the cell's editor and types `metin` into it (the navigator's Post or leaving the
// row hands it over).
inline bool hucreyeYaz(VeriIzgarasi &izgara, int satir, const QString &alan,
                       const QString &metin)
{
    QLineEdit *editor = editorAc<QLineEdit>(izgara, satir, alan);
    if (!editor)
        return false;
    editor->selectAll();
    QTest::keyClicks(editor, metin);
    return true;
}

// A click in the middle of the cell, as on a check box.
inline void hucreyeTikla(VeriIzgarasi &izgara, int satir, const QString &alan)
{
    const QRect alanKutusu = izgara.visualRect(hucre(izgara, satir, alan));
    QTest::mouseClick(izgara.viewport(), Qt::LeftButton, {}, alanKutusu.center());
}

// Runs `islem` on the modal window of type T as soon as the event loop opens it (the
// window under test calls exec()).
template<typename T>
void modaldaCalistir(std::function<void(T *)> islem)
{
    QTimer::singleShot(0, [islem] {
        auto *pencere = qobject_cast<T *>(QApplication::activeModalWidget());
        QVERIFY2(pencere, "the expected window is not open");
        islem(pencere);
    });
}
