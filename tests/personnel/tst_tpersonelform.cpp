/*
 * Tests the personnel card window on a KayitOrtami environment that, before each test, has the
 * personnel site data loaded and a full-rights login set in m_oturum. pencere builds and shows a
 * window bound to m_oturum, so a test changes rights or scope there before calling it. Tests drive
 * the window with tikla button clicks, typed keys and grid cells, then check the window's state
 * and query the database directly through sorgu. kartlar reads the shown list as card numbers. The
 * last test runs the passage engine on the same data to show that a permission added in the window
 * changes the next read.
 */
#include "degerkutusu.h"
#include "gecismotoru.h"
#include "personelortami.h"
#include "personellistesi.h"
#include "tbolumform.h"
#include "tpersonelform.h"
#include "verigezgini.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

// Types text the way a keyboard does, one character at a time (also non-ASCII).
void yaz(QWidget *alan, const QString &metin)
{
    // Focus is set first so the key events reach this field.
    alan->setFocus();
    // Each character is sent as a key event carrying its text with Key_unknown, so letters such as
    // ş and ı go through the field's own input handling as typed text.
    for (const QChar c : metin)
        QTest::sendKeyEvent(QTest::Click, alan, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Select-all plus Backspace removes the old text with keys too, so the whole change is made by
// typing.
void temizleVeYaz(QLineEdit *alan, const QString &metin)
{
    alan->setFocus();
    alan->selectAll();
    QTest::keyClick(alan, Qt::Key_Backspace);
    yaz(alan, metin);
}

// Returns the card numbers the window's filter shows, in row order.
QStringList kartlar(Tpersonelform &pencere)
{
    QStringList sonuc;
    for (int i = 0; i < pencere.filtre()->rowCount(); ++i)
        sonuc << pencere.filtre()->satir(i).kartno;
    return sonuc;
}

// The device link as the engine sees it: answers are dropped.
class SessizCevap : public CihazCevabi
{
public:
    // Replies meant for the device are dropped, so the engine runs without a device link.
    void cihazagonder(int, int, const Hareket &) override {}
};

} // namespace

// "Personnel Cards": the list and its search, the post checks, delete, the photo, the
// detail tabs with their rights, the code buttons, and a special permission at the door.
class TestTpersonelform : public QObject
{
    Q_OBJECT

    std::unique_ptr<KayitOrtami> m_ortam;
    Oturum m_oturum;

    // Returns null if the window never becomes exposed. Callers QVERIFY the result before using
    // it.
    std::unique_ptr<Tpersonelform> pencere()
    {
        auto p = std::make_unique<Tpersonelform>(*m_ortam->datalar, m_oturum, m_ortam->prompter);
        p->show();
        if (!QTest::qWaitForWindowExposed(p.get()))
            return nullptr;
        return p;
    }

    // Returns the scalar as text, so counts are compared as strings such as "4".
    QString sorgu(const QString &sql) { return m_ortam->db->scalar(sql).toString(); }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<KayitOrtami>();
        QVERIFY(m_ortam->kur());
        QVERIFY(personelSitesi(*m_ortam));
        // Full rights are restored before each test, because some tests take rights away from
        // m_oturum.
        m_oturum = tamYetki();
    }

    void cleanup() { m_ortam.reset(); }

    void showsTheFirstPersonWithLabelsAndLookUps()
    {
        auto p = pencere();
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("Personnel Cards"));
        QCOMPARE(p->sekmeler()->currentIndex(), int(Tpersonelform::Bilgiler));
        QCOMPARE(p->sekmeler()->tabText(1), QStringLiteral("Access Times"));
        QCOMPARE(p->sekmeler()->tabText(2), QStringLiteral("Special Access Authorization"));
        // The window opens on person 1 with that person's codes and group resolved to their names.
        QCOMPARE(p->gecerliId(), 1);
        QCOMPARE(p->adi()->text(), QString::fromUtf8("AYŞE"));
        QCOMPARE(p->kodKutusu(KodTablosu::Sirket)->currentText(), QStringLiteral("Tavelnor"));
        QCOMPARE(p->kodKutusu(KodTablosu::Departman)->currentText(), QStringLiteral("Idari"));
        QCOMPARE(p->grup()->currentText(), QStringLiteral("Staff"));
        QCOMPARE(p->giristarihi()->text(), QStringLiteral("01.01.2020"));
        QCOMPARE(p->resim()->text(), QStringLiteral("No Picture!"));
        QVERIFY(p->findChild<QLabel *>() != nullptr);
        // All label texts are gathered so that each expected one can be found regardless of its
        // position.
        const QStringList etiketler = [&] {
            QStringList l;
            for (QLabel *e : p->findChildren<QLabel *>())
                l << e->text();
            return l;
        }();
        // The four leading spaces are part of the expected texts.
        for (const char *etiket : {"    Şirket", "    Departman", "    Bölüm", "    Ünvanı",
                                   "120x130", "Search Personnel"})
            QVERIFY2(etiketler.contains(QString::fromUtf8(etiket)), etiket);
        // The code buttons show only their pictures.
        QVERIFY(p->kodDugmesi(KodTablosu::Sirket)->text().isEmpty());
        // The equalize button stays disabled until setPersonelEsitle wires a transfer.
        QVERIFY(!p->esitleDugmesi()->isEnabled());
        // Person 1 has two passages, and their codes are shown as texts such as "Not Allowed" and
        // "Lobby out".
        QCOMPARE(p->gecisIzgarasi()->model()->rowCount(), 2);
        QCOMPARE(p->gecisIzgarasi()->model()->index(1, p->gecisIzgarasi()->kolonModeli()->kolon(
                     QStringLiteral("mesaj"))).data().toString(),
                 QStringLiteral("Not Access Authority from doo"));
        QCOMPARE(hucre(*p->gecisIzgarasi(), 1, QStringLiteral("giris_izin")).data().toString(),
                 QStringLiteral("Not Allowed"));
        QCOMPARE(hucre(*p->gecisIzgarasi(), 1, QStringLiteral("cihaz")).data().toString(),
                 QStringLiteral("Lobby out"));
        QCOMPARE(hucre(*p->gecisIzgarasi(), 0, QStringLiteral("saat")).data().toString(),
                 QStringLiteral("08:00"));
        QCOMPARE(p->izinIzgarasi()->model()->rowCount(), 1);

        // The next person's details replace them.
        p->tikla(Tpersonelform::Dugme::Sonraki);
        QCOMPARE(p->gecerliId(), 2);
        // Person 2 has one passage and no special permissions.
        QCOMPARE(p->gecisIzgarasi()->model()->rowCount(), 1);
        QCOMPARE(p->izinIzgarasi()->model()->rowCount(), 0);
    }

    void searchFiltersByCardNameOrSurname()
    {
        auto p = pencere();
        QVERIFY(p);
        // "ab" leaves cards 2 and 3. Person 1 is filtered out, so the current person moves to 2,
        // the first remaining row.
        QTest::keyClicks(p->arama(), QStringLiteral("ab"));
        QCOMPARE(kartlar(*p), (QStringList{"0000000002", "0000000003"}));
        QCOMPARE(p->gecerliId(), 2);
        // All four ten-digit cards start with eight zeros.
        temizleVeYaz(p->arama(), QStringLiteral("00000000"));
        QCOMPARE(kartlar(*p).size(), 4);
        // Clearing the search shows everyone again but leaves the current person at 2.
        p->arama()->clear();
        QCOMPARE(kartlar(*p).size(), 4);
        QCOMPARE(p->gecerliId(), 2);
    }

    void postChecks_data()
    {
        QTest::addColumn<QString>("kartno");
        QTest::addColumn<QString>("giris");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("odak");
        // A card of blanks is treated as empty.
        QTest::newRow("card of blanks") << "   " << "01022024"
                                        << "UYARI|Card No could not leave empty!" << "kartno";
        QTest::newRow("no employment date")
            << "0000000099" << "" << "UYARI|Date of Employment could not leave empty!"
            << "giristarihi";
        // The refusal names the person who already holds the card.
        QTest::newRow("card already given")
            << "0000000004" << "01022024"
            << QString::fromUtf8("UYARI|Card No 0000000004 is already given to DENİZ ER.")
            << "kartno";
    }
    void postChecks()
    {
        QFETCH(QString, kartno);
        QFETCH(QString, giris);
        QFETCH(QString, mesaj);
        QFETCH(QString, odak);
        auto p = pencere();
        QVERIFY(p);
        // Starting on tab 2 shows that Ekle switches back to the information tab.
        p->sekmeler()->setCurrentIndex(2);
        p->tikla(Tpersonelform::Dugme::Ekle);
        QCOMPARE(p->durum(), Tpersonelform::Durum::Ekleme);
        QCOMPARE(p->sekmeler()->currentIndex(), int(Tpersonelform::Bilgiler));
        QVERIFY(p->kartno()->text().isEmpty());
        yaz(p->kartno(), kartno);
        yaz(p->adi(), QStringLiteral("new"));
        if (!giris.isEmpty()) {
            p->giristarihi()->setFocus();
            // The cursor goes to the start of the date field, and the digits are typed in day,
            // month, year order: "01022024" is 1 February 2024.
            p->giristarihi()->home(false);
            QTest::keyClicks(p->giristarihi(), giris);
        }
        p->tikla(Tpersonelform::Dugme::Kaydet);
        QCOMPARE(m_ortam->prompter.mesajlar, QStringList{mesaj});
        // After a refusal, focus goes to the field at fault, named by objectName.
        QCOMPARE(QApplication::focusWidget()->objectName(), odak);
        QCOMPARE(p->durum(), Tpersonelform::Durum::Ekleme);
        // The count stays at the four seeded persons, so nothing was inserted.
        QCOMPARE(sorgu(QStringLiteral("select count(*) from personel_kartlari")),
                 QStringLiteral("4"));
    }

    void postWithoutLeavingDate()
    {
        auto p = pencere();
        QVERIFY(p);
        p->tikla(Tpersonelform::Dugme::Ekle);
        yaz(p->kartno(), QStringLiteral("0000000099"));
        // "ı" is entered as "I"; every other letter turns to upper case.
        yaz(p->adi(), QString::fromUtf8("ılgın"));
        yaz(p->soyadi(), QString::fromUtf8("şık"));
        QCOMPARE(p->adi()->text(), QString::fromUtf8("ILGIN"));
        // setDeger picks the entry by its code value, not by its position.
        p->kodKutusu(KodTablosu::Sirket)->setDeger(4);
        p->grup()->setDeger(2);
        p->giristarihi()->setFocus();
        p->giristarihi()->home(false);
        // "05032024" is stored as 2024-03-05, as the query below shows.
        QTest::keyClicks(p->giristarihi(), QStringLiteral("05032024"));
        p->tikla(Tpersonelform::Dugme::Kaydet);
        QVERIFY2(m_ortam->prompter.mesajlar.isEmpty(),
                 qPrintable(m_ortam->prompter.mesajlar.join(u'\n')));
        QCOMPARE(p->durum(), Tpersonelform::Durum::Gezinme);
        // A leaving date that was never entered is stored as NULL, which ifnull turns into "none".
        QCOMPARE(sorgu(QStringLiteral(
                     "select concat_ws('|', adi, soyadi, sirket_kod, grup_kod, giristarihi, "
                     "ifnull(cikistarihi, 'none')) from personel_kartlari where kartno='0000000099'")),
                 QString::fromUtf8("ILGIN|ŞIK|4|2|2024-03-05|none"));
        // The list is read again and shows the new person.
        QCOMPARE(kartlar(*p).size(), 5);
        // After the reload the new person is the fifth row and the current one.
        QCOMPARE(p->liste()->currentIndex().row(), 4);
        // The server assigns an id beyond the four seeded persons.
        QVERIFY(p->gecerliId() > 4);

        // An edit that leaves the card as it was is posted.
        yaz(p->unvani(), QStringLiteral("x"));
        // Typing into a shown person's field puts the window into edit mode.
        QCOMPARE(p->durum(), Tpersonelform::Durum::Duzenleme);
        p->tikla(Tpersonelform::Dugme::Kaydet);
        // The typed "x" is stored upper-cased, and the person's own card does not count as already
        // given.
        QCOMPARE(sorgu(QStringLiteral("select unvani from personel_kartlari where "
                                      "kartno='0000000099'")),
                 QStringLiteral("X"));
    }

    void cancelAndLeavingAChangedPerson()
    {
        auto p = pencere();
        QVERIFY(p);
        // Blanking person 1's card makes the record fail the card check.
        temizleVeYaz(p->kartno(), QStringLiteral("   "));
        // Moving to another person posts first; the refusal keeps the operator here.
        p->tikla(Tpersonelform::Dugme::Sonraki);
        QCOMPARE(m_ortam->prompter.mesajlar,
                 QStringList{QStringLiteral("UYARI|Card No could not leave empty!")});
        // Both the current id and the list row stay on person 1.
        QCOMPARE(p->gecerliId(), 1);
        QCOMPARE(p->liste()->currentIndex().row(), 0);
        p->tikla(Tpersonelform::Dugme::Iptal);
        // Cancel brings back the stored card number.
        QCOMPARE(p->kartno()->text(), QStringLiteral("0000000001"));
        p->tikla(Tpersonelform::Dugme::Sonraki);
        QCOMPARE(p->gecerliId(), 2);
        // A new row that is cancelled goes back to the person before.
        p->tikla(Tpersonelform::Dugme::Ekle);
        p->tikla(Tpersonelform::Dugme::Iptal);
        // The window returns to person 2, who was current before Ekle.
        QCOMPARE(p->gecerliId(), 2);
        QCOMPARE(p->kartno()->text(), QStringLiteral("0000000002"));
    }

    void deleteRemovesDetailRowsAndLeavesTheFeed()
    {
        // A live-feed row for person 1's card is added so the test can show it survives the
        // delete.
        QVERIFY(m_ortam->db->exec(QStringLiteral(
            "insert into hareketler (kartno, isim, tarih, saat) values "
            "('0000000001', 'AYŞE YILMAZ', '2024-03-05', '08:00:00')")));
        auto p = pencere();
        QVERIFY(p);
        // With the question answered no, nothing is deleted.
        m_ortam->prompter.cevap = false;
        p->tikla(Tpersonelform::Dugme::Sil);
        QCOMPARE(m_ortam->prompter.sorular,
                 QStringList{"Warning|Are you sure want to delete this personnel? "});
        QCOMPARE(m_ortam->prompter.sorununSimgesi, Prompter::Icon::Warning);
        QCOMPARE(sorgu(QStringLiteral("select count(*) from personel_kartlari")),
                 QStringLiteral("4"));

        m_ortam->prompter.cevap = true;
        // With yes, the card and its passages and special permissions are removed.
        p->tikla(Tpersonelform::Dugme::Sil);
        QCOMPARE(sorgu(QStringLiteral("select count(*) from personel_kartlari where id=1")),
                 QStringLiteral("0"));
        QCOMPARE(sorgu(QStringLiteral("select count(*) from personel_giriscikis where "
                                      "personel_id=1")),
                 QStringLiteral("0"));
        QCOMPARE(sorgu(QStringLiteral("select count(*) from ozel_izinler where personel_id=1")),
                 QStringLiteral("0"));
        // Another person's passages and the live feed stay.
        QCOMPARE(sorgu(QStringLiteral("select count(*) from personel_giriscikis")),
                 QStringLiteral("1"));
        // The remaining passage belongs to person 2, and the feed row is untouched.
        QCOMPARE(sorgu(QStringLiteral("select count(*) from hareketler")), QStringLiteral("1"));
        QCOMPARE(kartlar(*p).size(), 3);
        // The list drops to three, and the current person moves on to 2.
        QCOMPARE(p->gecerliId(), 2);
    }

    void detailRights_data()
    {
        QTest::addColumn<int>("mudahale");
        QTest::addColumn<int>("ozelIzin");
        QTest::newRow("both") << 1 << 1;
        QTest::newRow("no passage intervention") << 0 << 1;
        QTest::newRow("no special permissions") << 1 << 0;
    }
    void detailRights()
    {
        QFETCH(int, mudahale);
        QFETCH(int, ozelIzin);
        // The rights are set before the window is built, which reads them from m_oturum.
        m_oturum.mudahale_yetkisi = quint8(mudahale);
        m_oturum.ozel_izin_yetkisi = quint8(ozelIzin);
        auto p = pencere();
        QVERIFY(p);
        // The tab is there and shows the passages either way.
        QVERIFY(p->sekmeler()->isTabEnabled(Tpersonelform::GirisCikis));
        QCOMPARE(p->gecisIzgarasi()->model()->rowCount(), 2);
        // The passage tab stays enabled either way. Only the navigators, editability and
        // checkability follow the rights.
        QCOMPARE(p->gecisGezgini()->isEnabled(), mudahale == 1);
        QCOMPARE(p->izinGezgini()->isEnabled(), ozelIzin == 1);
        const QModelIndex tarih = hucre(*p->gecisIzgarasi(), 0, QStringLiteral("tarih"));
        QCOMPARE(bool(tarih.flags() & Qt::ItemIsEditable), mudahale == 1);
        const QModelIndex kart = hucre(*p->izinIzgarasi(), 0, QStringLiteral("kartyetki"));
        QCOMPARE(bool(kart.flags() & Qt::ItemIsUserCheckable), ozelIzin == 1);
        // Without the intervention right, F2 and Delete on a date cell change nothing: both of
        // person 1's passages stay.
        if (mudahale == 0) {
            p->sekmeler()->setCurrentIndex(Tpersonelform::GirisCikis);
            p->gecisIzgarasi()->setFocus();
            p->gecisIzgarasi()->setCurrentIndex(tarih);
            QTest::keyClick(p->gecisIzgarasi(), Qt::Key_F2);
            QTest::keyClick(p->gecisIzgarasi(), Qt::Key_Delete);
            QCOMPARE(sorgu(QStringLiteral("select count(*) from personel_giriscikis where "
                                          "personel_id=1")),
                     QStringLiteral("2"));
            // No cell editor took the keys.
            QCOMPARE(QApplication::focusWidget(), p->gecisIzgarasi());
        }
    }

    void passageAddedByHandBelongsToThePerson()
    {
        auto p = pencere();
        QVERIFY(p);
        // Person 2 starts with one passage.
        p->tikla(Tpersonelform::Dugme::Sonraki);
        p->sekmeler()->setCurrentIndex(Tpersonelform::GirisCikis);
        p->gecisGezgini()->dugme(VeriGezgini::Dugme::Ekle)->click();
        p->gecisGezgini()->dugme(VeriGezgini::Dugme::Kaydet)->click();
        QVERIFY2(m_ortam->prompter.mesajlar.isEmpty(),
                 qPrintable(m_ortam->prompter.mesajlar.join(u'\n')));
        // "2|1" means two passages, of which only the new one is marked as entered by hand.
        QCOMPARE(sorgu(QStringLiteral("select concat_ws('|', count(*), sum(ellegiris)) from "
                                      "personel_giriscikis where personel_id=2")),
                 QStringLiteral("2|1"));
        QCOMPARE(p->gecisIzgarasi()->model()->rowCount(), 2);
    }

    // A long history opens with its first page; the next ones come as the grid scrolls.
    void passagesArePaged()
    {
        // Person 3 gets 1200 passages. Day is seq div 24 and hour is seq % 24: seq 1 is 2023-01-01
        // 01:00 and seq 1200 is day 50, 2023-02-20 00:00.
        QVERIFY(m_ortam->db->exec(QStringLiteral(
            "insert into personel_giriscikis (personel_id, tarih, saat, giris_izin, cihaz, mesaj) "
            "select 3, date_add('2023-01-01', interval seq div 24 day), "
            "sec_to_time((seq % 24) * 3600), 1, 1, 1 from seq_1_to_1200")));
        auto p = pencere();
        QVERIFY(p);
        // Son moves to the last person, 4, and Onceki back to 3.
        p->tikla(Tpersonelform::Dugme::Son);
        QCOMPARE(p->gecerliId(), 4);
        p->tikla(Tpersonelform::Dugme::Onceki);
        QCOMPARE(p->gecerliId(), 3);
        p->sekmeler()->setCurrentIndex(Tpersonelform::GirisCikis);
        VeriIzgarasi &izgara = *p->gecisIzgarasi();
        // Only the first page of 500 rows is loaded at first.
        QCOMPARE(izgara.model()->rowCount(), 500);
        for (int beklenen : {1000, 1200}) {
            // The grid sizes its scroll bar to the new rows when events are handled.
            QApplication::processEvents();
            // Scrolling to the bottom loads the next page: 1000 rows, then the last partial page
            // up to 1200.
            izgara.verticalScrollBar()->setValue(izgara.verticalScrollBar()->maximum());
            QCOMPARE(izgara.model()->rowCount(), beklenen);
        }
        // Rows run oldest first, from 01.01.2023 to 20.02.2023.
        QCOMPARE(hucre(izgara, 0, QStringLiteral("tarih")).data().toString(),
                 QStringLiteral("01.01.2023"));
        QCOMPARE(hucre(izgara, 1199, QStringLiteral("tarih")).data().toString(),
                 QStringLiteral("20.02.2023"));
    }

    void photoIsAJpegStoredWithThePost()
    {
        QTemporaryDir dizin;
        const QString jpeg = dizin.filePath(QStringLiteral("yuz.jpg"));
        // The same 60×65 picture is saved both as JPEG and as PNG.
        QImage resim(60, 65, QImage::Format_RGB32);
        resim.fill(Qt::darkCyan);
        QVERIFY(resim.save(jpeg, "JPG"));
        const QString png = dizin.filePath(QStringLiteral("yuz.png"));
        QVERIFY(resim.save(png, "PNG"));

        auto p = pencere();
        QVERIFY(p);
        // The PNG is refused with a warning, and the window stays in browse mode.
        QVERIFY(!p->resimYukle(png));
        QCOMPARE(m_ortam->prompter.mesajlar,
                 QStringList{QStringLiteral("Warning|'%1' is not a JPEG picture.").arg(png)});
        QCOMPARE(p->durum(), Tpersonelform::Durum::Gezinme);
        // A JPEG loads, shows, and puts the window into edit mode, so Kaydet stores it.
        QVERIFY(p->resimYukle(jpeg));
        QVERIFY(!p->resim()->pixmap().isNull());
        QCOMPARE(p->durum(), Tpersonelform::Durum::Duzenleme);
        p->tikla(Tpersonelform::Dugme::Kaydet);
        QFile f(jpeg);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The stored length equals the JPEG file's size.
        QCOMPARE(sorgu(QStringLiteral("select length(personelresmi) from personel_kartlari "
                                      "where id=1")),
                 QString::number(f.size()));
        // Moving away and back shows the picture again from the stored record.
        p->tikla(Tpersonelform::Dugme::Sonraki);
        QCOMPARE(p->resim()->text(), QStringLiteral("No Picture!"));
        p->tikla(Tpersonelform::Dugme::Onceki);
        QVERIFY(!p->resim()->pixmap().isNull());
    }

    void codeButtonsFollowTheirRights()
    {
        // The department-definition right is taken away, while the company one stays.
        m_oturum.departmantanim = 0;
        auto p = pencere();
        QVERIFY(p);
        QString baslik;
        // The handler deals with the next modal code window: it records the caption and accepts,
        // so the click returns.
        modaldaCalistir<Tbolumform>([&baslik](Tbolumform *kodlar) {
            baslik = kodlar->windowTitle();
            kodlar->accept();
        });
        p->kodDugmesi(KodTablosu::Sirket)->click();
        QCOMPARE(baslik, QString::fromUtf8("Şirket Definition"));
        QVERIFY(m_ortam->prompter.mesajlar.isEmpty());
        p->kodDugmesi(KodTablosu::Departman)->click();
        // The department button is refused with an authority message.
        QCOMPARE(m_ortam->prompter.mesajlar,
                 QStringList{"Unauthorized User|You havn't authority access this menu."});
    }

    void equalizeRunsOnceWired()
    {
        auto p = pencere();
        QVERIFY(p);
        QVERIFY(!p->esitleDugmesi()->isEnabled());
        int calisti = 0;
        std::function<void()> bitince;
        // The wired function counts its runs, inserts a fifth card directly, and keeps the
        // completion function to call later.
        p->setPersonelEsitle([&](std::function<void()> sonra) {
            ++calisti;
            m_ortam->db->exec(QStringLiteral("insert into personel_kartlari (kartno, adi, "
                                             "giristarihi) values ('0000000050', 'NEW', "
                                             "'2024-01-01')"));
            bitince = std::move(sonra);
        });
        // Wiring a transfer enables the button.
        QVERIFY(p->esitleDugmesi()->isEnabled());
        p->esitleDugmesi()->click();
        QCOMPARE(calisti, 1);
        // The list is read again when the transfer says it has ended, not before.
        QCOMPARE(kartlar(*p).size(), 4);
        // Calling the completion function makes the window reread its list.
        bitince();
        QCOMPARE(kartlar(*p).size(), 5);
    }

    void listFollowsTheLoginScope()
    {
        // Company 1 with group 2 leaves only card 3.
        m_oturum.kapsam_filtresi
            = QStringLiteral(" (sirket_kod in (\"1\"))  and (grup_kod in (\"2\")) ");
        auto p = pencere();
        QVERIFY(p);
        QCOMPARE(kartlar(*p), QStringList{"0000000003"});
    }

    // A special permission added here lets the person through at the next read, at a door
    // the person's group has no authority for.
    void specialPermissionAdmitsAtTheNextRead()
    {
        // The engine sends its replies to a receiver that drops them, and reads a clock fixed at
        // noon today that the test can move.
        SessizCevap cevap;
        GecisMotoru motor(*m_ortam->datalar);
        motor.setCihazCevabi(&cevap);
        QDateTime simdi(QDate::currentDate(), QTime(12, 0));
        motor.setSaat([&simdi] { return simdi; });
        const QString sonHareket = QStringLiteral(
            "select gecisdurum from hareketler order by id desc limit 1");
        // Card 0000000002 is read with device arguments 1 and 2. Before any permission the last
        // move's gecisdurum is 2.
        motor.gecisdenetle(QStringLiteral("0000000002"), 1, 2);
        QCOMPARE(sorgu(sonHareket), QStringLiteral("2"));

        auto p = pencere();
        QVERIFY(p);
        p->tikla(Tpersonelform::Dugme::Sonraki);
        QCOMPARE(p->gecerliId(), 2);
        p->sekmeler()->setCurrentIndex(Tpersonelform::OzelIzinler);
        // A new special permission is added for person 2 with its default values and saved.
        p->izinGezgini()->dugme(VeriGezgini::Dugme::Ekle)->click();
        p->izinGezgini()->dugme(VeriGezgini::Dugme::Kaydet)->click();
        QVERIFY(m_ortam->prompter.mesajlar.isEmpty());
        const QString izin = sorgu(QStringLiteral("select id from ozel_izinler where "
                                                  "personel_id=2"));
        QVERIFY(!izin.isEmpty());

        // A minute later: the same card at the same device at once would be a repeated read.
        simdi = simdi.addSecs(60);
        motor.gecisdenetle(QStringLiteral("0000000002"), 1, 2);
        // The same read now records gecisdurum 1.
        QCOMPARE(sorgu(sonHareket), QStringLiteral("1"));
        // The passage records access 1, plan type 1, and the id of the permission just added as
        // its plan id.
        QCOMPARE(sorgu(QStringLiteral("select concat_ws('|', giris_izin, girisplan_tip, "
                                      "girisplan_id) from personel_giriscikis where personel_id=2 "
                                      "order by id desc limit 1")),
                 QStringLiteral("1|1|") + izin);
    }
};

// The window tests need a full widget application.
QTEST_MAIN(TestTpersonelform)
#include "tst_tpersonelform.moc"
