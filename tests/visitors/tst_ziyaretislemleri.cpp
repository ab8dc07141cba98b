/*
 * Tests how ZiyaretIslemleri saves, finishes, returns and deletes visits, against a fresh database
 * that kSite seeds for each test with two devices, four free cards and visitor 9. Most tests save
 * a visit through yeniZiyaret, then change tables directly through m_db to stage conflicts or
 * failures, such as a card moved to another visit or a renamed table. Results are read back as
 * joined strings. A card reads as "durum,ziyaretno", so "0,0" is free and "1,<id>" is lent to that
 * visit. A visit reads as "kartno,cikis_durum,kartiade,finish", with '-' for no finish. The last
 * tests cover finding a visitor again, storing typed text unchanged, and which cards KartSecimi
 * offers.
 */
#include "database.h"
#include "kartsecimi.h"
#include "testdatabase.h"
#include "ziyaretislemleri.h"

#include <QTest>

#include <memory>

namespace {

// Cards V1..V4 free; devices 1 and 2; visitor 9 "Zeynep O'Brien".
const char *const kSite[] = {
    "insert into cihazlar (cihazno, cihazadi, giris_cikis, kapi_grubu) values "
    "(1, 'Lobby in', 1, 1), (2, 'Lobby out', 2, 1)",
    "insert into kartlar (kartno, durum, ziyaretno) values ('V1', 0, 0), ('V2', 0, 0), "
    "('V3', 0, 0), ('V4', 0, 0)",
    "insert into ziyaretci_bilgileri (id, kimlikno, adisoyadi, firma) values "
    "(9, '111', 'Zeynep O''Brien', 'Acme')",
};

// The start of every visit saved here; finishes are given relative to it, so kAcilis.addSecs(3600)
// is 11:00 the same day.
const QDateTime kAcilis(QDate(2024, 3, 6), QTime(10, 0));

} // namespace

// The visit window's writes: the save with its card change, visitor and permissions,
// finishing a visit, the card returned box, delete, and that each leaves the visit and
// the cards in step even when it fails part way.
class TestZiyaretIslemleri : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // The connection ZiyaretIslemleri and KartSecimi work through; m_db stages rows and reads
    // results.
    std::unique_ptr<Database> m_baglanti;
    std::unique_ptr<ZiyaretIslemleri> m_islem;

    // QVERIFY2 returns from this helper only, so a failed staging statement marks the test failed
    // while the caller goes on.
    void sql(const QString &statement) { QVERIFY2(m_db->exec(statement), qPrintable(statement)); }
    QString kart(const QString &kartno)
    {
        return m_db->scalar(QStringLiteral("select concat(durum, ',', ziyaretno) from kartlar "
                                           "where kartno='%1'").arg(kartno)).toString();
    }
    // concat_ws skips nulls, so the missing finish is turned into '-' to keep its place. A visit
    // without a card reads as ",0,0,-" because kartno is stored empty.
    QString ziyaretDurumu(int id)
    {
        return m_db->scalar(QStringLiteral("select concat_ws(',', kartno, cikis_durum, kartiade, "
                                           "ifnull(tarih_bitis, '-')) from ziyaretci_kartlari "
                                           "where id=%1").arg(id)).toString();
    }
    int say(const QString &statement) { return m_db->scalar(statement).toInt(); }

    // The defaults match seeded visitor 9 exactly, so saves made with them find visitor 9 rather
    // than adding one.
    Ziyaretci ziyaretci(const QString &ad = QStringLiteral("Zeynep O'Brien"),
                        const QString &kimlik = QStringLiteral("111"))
    {
        Ziyaretci v;
        v.adisoyadi = ad;
        v.kimlikno = kimlik;
        v.firma = QStringLiteral("Acme");
        return v;
    }

    // Saves a new visit with `kartno` (empty: none) and returns it as stored.
    Ziyaret yeniZiyaret(const QString &kartno, QList<KapiIzni> *izinler = nullptr)
    {
        // A failed save only logs the error; the returned visit then keeps no id, and the checks
        // that follow fail instead.
        Ziyaret z;
        z.kartno = kartno;
        z.tarihBasla = kAcilis;
        // yeniIzinler gives the permission rows for a new visit. kaydet writes them and updates
        // the list in place, which is why it is copied out afterwards.
        QList<KapiIzni> liste = m_islem->yeniIzinler();
        if (!m_islem->kaydet(z, QString(), ziyaretci(), liste))
            qWarning() << m_islem->hata();
        if (izinler)
            *izinler = liste;
        return z;
    }

private Q_SLOTS:
    void init()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        // The site rows are stored before the connection under test is opened.
        for (const char *statement : kSite)
            sql(QString::fromUtf8(statement));
        m_baglanti = std::make_unique<Database>(QStringLiteral("ziyaret"));
        QVERIFY(m_baglanti->open(m_db->ayarlar()));
        m_islem = std::make_unique<ZiyaretIslemleri>(*m_baglanti);
    }

    void cleanup()
    {
        // Released in reverse order of creation, so ZiyaretIslemleri goes before the connection it
        // was built on.
        m_islem.reset();
        m_baglanti.reset();
        m_db.reset();
    }

    void newVisitWithoutCardChangesNoCard()
    {
        // Taken as a snapshot of every card, to show that a visit saved without a card touches
        // none of them.
        const QString once = m_db->column(QStringLiteral("select concat_ws(',', kartno, durum, "
                                                         "ziyaretno) from kartlar")).join(u';');
        QList<KapiIzni> izinler;
        const Ziyaret z = yeniZiyaret(QString(), &izinler);
        QVERIFY(z.id > 0);
        QCOMPARE(ziyaretDurumu(z.id), QStringLiteral(",0,0,-"));
        QCOMPARE(m_db->column(QStringLiteral("select concat_ws(',', kartno, durum, ziyaretno) "
                                             "from kartlar")).join(u';'),
                 once);
        // One permission row per device, not allowed, 00:00 to 23:59, read back with ids.
        QCOMPARE(m_db->column(QStringLiteral("select concat_ws(',', ziyaret_id, cihazno, izin, "
                                             "basla, bitis) from z_kapiyetkileri order by cihazno")),
                 (QStringList{QStringLiteral("%1,1,0,00:00:00,23:59:00").arg(z.id),
                              QStringLiteral("%1,2,0,00:00:00,23:59:00").arg(z.id)}));
        // The list passed in now carries each row's table id and the new visit's id.
        QCOMPARE(izinler.size(), 2);
        QVERIFY(izinler[0].tabloId > 0);
        QCOMPARE(izinler[0].ziyaretId, z.id);
    }

    // The second argument of kaydet is the card the visit held before; here it equals z.kartno, so
    // no card changes hands.
    void savingNewVisitTwiceInsertsOnce()
    {
        QList<KapiIzni> izinler;
        Ziyaret z = yeniZiyaret(QStringLiteral("V1"), &izinler);
        const int id = z.id;
        izinler[1].izin = 1;
        izinler[1].basla = QTime(9, 0);
        z.aciklama = QStringLiteral("second save");
        QVERIFY2(m_islem->kaydet(z, QStringLiteral("V1"), ziyaretci(), izinler),
                 qPrintable(m_islem->hata()));
        // The second save updates the same visit: the id is kept, one visit row remains, and the
        // two permission rows are updated, not added to.
        QCOMPARE(z.id, id);
        QCOMPARE(say(QStringLiteral("select count(*) from ziyaretci_kartlari")), 1);
        QCOMPARE(say(QStringLiteral("select count(*) from z_kapiyetkileri")), 2);
        QCOMPARE(m_db->scalar(QStringLiteral("select concat(izin, ',', basla) from z_kapiyetkileri "
                                             "where cihazno=2")).toString(),
                 QStringLiteral("1,09:00:00"));
        QCOMPARE(kart(QStringLiteral("V1")), QStringLiteral("1,%1").arg(id));
    }

    void cardChangeFreesOldAndLendsNew()
    {
        QList<KapiIzni> izinler;
        Ziyaret z = yeniZiyaret(QStringLiteral("V1"), &izinler);
        QCOMPARE(kart(QStringLiteral("V1")), QStringLiteral("1,%1").arg(z.id));
        const QStringList izinlerOnce = m_db->column(QStringLiteral(
            "select concat_ws(',', id, cihazno, izin) from z_kapiyetkileri order by id"));
        // Changing V1 to V2 frees V1 to "0,0" and lends V2. The permission rows keep their ids and
        // values.
        z.kartno = QStringLiteral("V2");
        QVERIFY(m_islem->kaydet(z, QStringLiteral("V1"), ziyaretci(), izinler));
        QCOMPARE(kart(QStringLiteral("V1")), QStringLiteral("0,0"));
        QCOMPARE(kart(QStringLiteral("V2")), QStringLiteral("1,%1").arg(z.id));
        QCOMPARE(m_db->column(QStringLiteral("select concat_ws(',', id, cihazno, izin) "
                                             "from z_kapiyetkileri order by id")),
                 izinlerOnce);
    }

    void cardLentElsewhereMeanwhileRefusesTheWholeSave()
    {
        QList<KapiIzni> izinler;
        Ziyaret z = yeniZiyaret(QStringLiteral("V1"), &izinler);
        // Another station lent V2 after this window offered it.
        sql(QStringLiteral("update kartlar set durum=1, ziyaretno=777 where kartno='V2'"));
        Ziyaret degisen = z;
        degisen.kartno = QStringLiteral("V2");
        degisen.aciklama = QStringLiteral("changed");
        QVERIFY(!m_islem->kaydet(degisen, QStringLiteral("V1"), ziyaretci(), izinler));
        // The refusal names the visit that holds the card.
        QVERIFY(m_islem->hata().contains(QStringLiteral("777")));
        QCOMPARE(degisen.kartno, QStringLiteral("V2")); // the window keeps what was typed
        // Nothing of the save stayed: the visit keeps V1, V1 stays lent, V2 stays elsewhere.
        QCOMPARE(ziyaretDurumu(z.id), QStringLiteral("V1,0,0,-"));
        QCOMPARE(m_db->scalar(QStringLiteral("select aciklama from ziyaretci_kartlari")).toString(),
                 QString());
        QCOMPARE(kart(QStringLiteral("V1")), QStringLiteral("1,%1").arg(z.id));
        QCOMPARE(kart(QStringLiteral("V2")), QStringLiteral("1,777"));
    }

    void failedPermissionWriteLeavesNothingSaved()
    {
        Ziyaret z;
        z.kartno = QStringLiteral("V1");
        z.tarihBasla = kAcilis;
        QList<KapiIzni> izinler = m_islem->yeniIzinler();
        // With the permission table gone, the permission write fails after the visit and the new
        // visitor would have been written.
        sql(QStringLiteral("rename table z_kapiyetkileri to z_kapiyetkileri_gone"));
        QVERIFY(!m_islem->kaydet(z, QString(), ziyaretci(QStringLiteral("New Person")), izinler));
        QVERIFY(!m_islem->hata().isEmpty());
        // The visit is still new, the visitor table still holds only visitor 9, and V1 is still
        // free, so the earlier writes did not stay.
        QVERIFY(z.yeni());
        QCOMPARE(say(QStringLiteral("select count(*) from ziyaretci_kartlari")), 0);
        QCOMPARE(say(QStringLiteral("select count(*) from ziyaretci_bilgileri")), 1);
        QCOMPARE(kart(QStringLiteral("V1")), QStringLiteral("0,0"));
    }

    void failedFinishLeavesVisitAndCard()
    {
        const Ziyaret z = yeniZiyaret(QStringLiteral("V1"));
        // Finishing needs the card table, so this makes bitir fail part way; the table is renamed
        // back before the checks.
        sql(QStringLiteral("rename table kartlar to kartlar_gone"));
        // bitir takes the visit, the finish box, and the moment used when the box is empty.
        QVERIFY(!m_islem->bitir(z.id, QDateTime(), kAcilis.addSecs(3600)));
        sql(QStringLiteral("rename table kartlar_gone to kartlar"));
        QCOMPARE(ziyaretDurumu(z.id), QStringLiteral("V1,0,0,-"));
        QCOMPARE(kart(QStringLiteral("V1")), QStringLiteral("1,%1").arg(z.id));
    }

    void finishVisit_data()
    {
        // "self" keeps V1 lent to the new visit; a number moves V1 to that visit before the
        // finish.
        QTest::addColumn<QString>("kartSahibi"); // who holds V1 at the finish: "self" or a visit
        QTest::addColumn<QString>("bitisKutusu"); // finish box, empty for none
        QTest::addColumn<QString>("visit");
        QTest::addColumn<QString>("card");
        QTest::newRow("frees own card, now")
            << "self" << "" << "V1,1,1,2024-03-06 12:00:00" << "0,0";
        QTest::newRow("keeps the finish entered")
            << "self" << "2024-03-06T11:30:00" << "V1,1,1,2024-03-06 11:30:00" << "0,0";
        // The finish still closes the visit and marks the card returned, but a card now held by
        // visit 555 is left with it.
        QTest::newRow("card lent elsewhere stays there")
            << "555" << "" << "V1,1,1,2024-03-06 12:00:00" << "1,555";
    }

    void finishVisit()
    {
        QFETCH(QString, kartSahibi);
        QFETCH(QString, bitisKutusu);
        const Ziyaret z = yeniZiyaret(QStringLiteral("V1"));
        if (kartSahibi != QLatin1String("self"))
            sql(QStringLiteral("update kartlar set ziyaretno=%1 where kartno='V1'").arg(kartSahibi));
        // An empty box parses to an invalid QDateTime, so 12:00 is used; "2024-03-06T11:30:00" is
        // kept as entered.
        QVERIFY(m_islem->bitir(z.id, QDateTime::fromString(bitisKutusu, Qt::ISODate),
                               QDateTime(kAcilis.date(), QTime(12, 0))));
        QTEST(ziyaretDurumu(z.id), "visit");
        QTEST(kart(QStringLiteral("V1")), "card");
    }

    void finishingAnExitedVisitAgainKeepsItsFinish()
    {
        const Ziyaret z = yeniZiyaret(QStringLiteral("V1"));
        QVERIFY(m_islem->bitir(z.id, QDateTime(), QDateTime(kAcilis.date(), QTime(12, 0))));
        // Clearing the card-returned box leaves the visit exited with its 12:00 finish.
        QVERIFY(m_islem->kartIade(z.id, false));
        QCOMPARE(ziyaretDurumu(z.id), QStringLiteral("V1,1,0,2024-03-06 12:00:00"));
        // A second finish at 15:00 keeps the 12:00 finish, marks the card returned again and
        // leaves V1 free.
        QVERIFY(m_islem->bitir(z.id, QDateTime(), QDateTime(kAcilis.date(), QTime(15, 0))));
        QCOMPARE(ziyaretDurumu(z.id), QStringLiteral("V1,1,1,2024-03-06 12:00:00"));
        QCOMPARE(kart(QStringLiteral("V1")), QStringLiteral("0,0"));
    }

    void cardReturned_data()
    {
        // The card state is staged after the finish; "self" means lent back to this visit.
        QTest::addColumn<QString>("cardBefore"); // durum,ziyaretno of V1 before; "self" = the visit
        QTest::addColumn<bool>("iade");
        QTest::addColumn<QString>("cardAfter");
        QTest::addColumn<int>("kartiade");
        QTest::newRow("unchecked takes a free card back") << "0,0" << false << "self" << 0;
        QTest::newRow("unchecked leaves a card lent elsewhere") << "1,555" << false << "1,555" << 0;
        QTest::newRow("checked frees own card") << "self" << true << "0,0" << 1;
        QTest::newRow("checked leaves a card lent elsewhere") << "1,555" << true << "1,555" << 1;
    }

    void cardReturned()
    {
        QFETCH(QString, cardBefore);
        QFETCH(bool, iade);
        QFETCH(QString, cardAfter);
        const Ziyaret z = yeniZiyaret(QStringLiteral("V1"));
        QVERIFY(m_islem->bitir(z.id, QDateTime(), kAcilis.addSecs(60)));
        const QString self = QStringLiteral("1,%1").arg(z.id);
        // The staged state is split at its comma into durum and ziyaretno, so "1,555" sets durum 1
        // and ziyaretno 555, and "self" becomes "1,<visit id>".
        const QString once = cardBefore == QLatin1String("self") ? self : cardBefore;
        sql(QStringLiteral("update kartlar set durum=%1, ziyaretno=%2 where kartno='V1'")
                .arg(once.section(u',', 0, 0), once.section(u',', 1)));
        // Unchecked takes a free card back for the visit, and checked frees the visit's own card.
        // A card held by another visit is left alone either way, while kartiade always follows the
        // box.
        QVERIFY(m_islem->kartIade(z.id, iade));
        QCOMPARE(kart(QStringLiteral("V1")), cardAfter == QLatin1String("self") ? self : cardAfter);
        QTEST(say(QStringLiteral("select kartiade from ziyaretci_kartlari")), "kartiade");
    }

    void reopenByClearingTheFinish_data()
    {
        QTest::addColumn<QString>("cardBefore");
        QTest::addColumn<bool>("takenBack");
        QTest::newRow("free card taken back") << "0,0" << true;
        QTest::newRow("card held by another visit stays") << "1,555" << false;
    }

    void reopenByClearingTheFinish()
    {
        QFETCH(QString, cardBefore);
        QFETCH(bool, takenBack);
        QList<KapiIzni> izinler;
        yeniZiyaret(QStringLiteral("V1"), &izinler);
        // The visit is read from the table so that the fields set by bitir, such as cikisDurum,
        // are loaded before it is saved again.
        Ziyaret z = *m_islem->oku(say(QStringLiteral("select id from ziyaretci_kartlari")));
        QVERIFY(m_islem->bitir(z.id, QDateTime(), kAcilis.addSecs(60)));
        sql(QStringLiteral("update kartlar set durum=%1, ziyaretno=%2 where kartno='V1'")
                .arg(cardBefore.section(u',', 0, 0), cardBefore.section(u',', 1)));
        z = *m_islem->oku(z.id);
        QCOMPARE(z.cikisDurum, 1);
        // Saving without a finish reopens the visit: cikis_durum goes back to 0 in the table and
        // in z. V1 is taken back only if it was free.
        z.tarihBitis = QDateTime(); // the operator empties the finish box
        QVERIFY(m_islem->kaydet(z, z.kartno, ziyaretci(), izinler));
        QCOMPARE(ziyaretDurumu(z.id), QStringLiteral("V1,0,0,-"));
        QCOMPARE(z.cikisDurum, 0);
        QCOMPARE(kart(QStringLiteral("V1")),
                 takenBack ? QStringLiteral("1,%1").arg(z.id) : cardBefore);
    }

    void savingAnExitedVisitWithFinishKeepsItExited()
    {
        QList<KapiIzni> izinler;
        Ziyaret z = yeniZiyaret(QStringLiteral("V1"), &izinler);
        QVERIFY(m_islem->bitir(z.id, QDateTime(), QDateTime(kAcilis.date(), QTime(12, 0))));
        z = *m_islem->oku(z.id);
        z.aciklama = QStringLiteral("late note");
        // A visit saved with its finish still set stays exited, with kartiade 1, and its card
        // stays free.
        QVERIFY(m_islem->kaydet(z, z.kartno, ziyaretci(), izinler));
        QCOMPARE(ziyaretDurumu(z.id), QStringLiteral("V1,1,1,2024-03-06 12:00:00"));
        QCOMPARE(kart(QStringLiteral("V1")), QStringLiteral("0,0"));
    }

    void deleteLeavesCardLentAndNotOffered()
    {
        const Ziyaret z = yeniZiyaret(QStringLiteral("V1"));
        // Delete removes the visit row but leaves V1 marked as lent to the deleted id and keeps
        // its two permission rows.
        QVERIFY(m_islem->sil(z.id));
        QCOMPARE(say(QStringLiteral("select count(*) from ziyaretci_kartlari")), 0);
        QCOMPARE(kart(QStringLiteral("V1")), QStringLiteral("1,%1").arg(z.id));
        QCOMPARE(say(QStringLiteral("select count(*) from z_kapiyetkileri")), 2);
        // KartSecimi does not offer V1, which is still marked lent, and offers the other three
        // cards.
        KartSecimi secim(*m_baglanti);
        QVERIFY(secim.yukle(QString()));
        QCOMPARE(secim.satir(QStringLiteral("V1")), -1);
        QCOMPARE(secim.rowCount(), 3);
    }

    void visitorIsFoundByNameAndIdentityAndUpdated()
    {
        // The stored visitor 9 is found by the exact pair; firm and phones are overwritten.
        Ziyaretci v = ziyaretci();
        v.firma = QStringLiteral("New firm");
        v.telefon = QStringLiteral("0212");
        Ziyaret z;
        z.tarihBasla = kAcilis;
        QList<KapiIzni> izinler;
        QVERIFY(m_islem->kaydet(z, QString(), v, izinler));
        // A save with the same name and identity number finds visitor 9 and writes over the firm
        // and phone.
        QCOMPARE(z.ziyaretciId, 9);
        QCOMPARE(m_db->scalar(QStringLiteral("select concat(firma, '|', telefon) from "
                                             "ziyaretci_bilgileri where id=9")).toString(),
                 QStringLiteral("New firm|0212"));
        // A changed identity number is a second visitor; the first row stays.
        v.kimlikno = QStringLiteral("222");
        QVERIFY(m_islem->kaydet(z, QString(), v, izinler));
        // Another identity number with the same name adds a second visitor.
        QVERIFY(z.ziyaretciId != 9);
        QCOMPARE(say(QStringLiteral("select count(*) from ziyaretci_bilgileri")), 2);
    }

    // Quotes, backslashes, an SQL-like tail and Turkish letters must be stored and read back
    // exactly as typed.
    void typedTextIsStoredUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes") << QStringLiteral("O'Brien \"Jr\"");
        QTest::newRow("backslashes") << QStringLiteral("C:\\x\\ \\\" end\\");
        QTest::newRow("sql") << QStringLiteral("x\"); delete from kartlar; -- ");
        QTest::newRow("turkish") << QStringLiteral("Şükrü İğdeli");
    }

    void typedTextIsStoredUnchanged()
    {
        QFETCH(QString, text);
        Ziyaretci v = ziyaretci(text, text);
        // The firm is cut to 50 characters before saving, and the identity number comes back as
        // its first 20 characters.
        v.firma = text.left(50);
        v.aciklama = text;
        Ziyaret z;
        z.tarihBasla = kAcilis;
        z.aciklama = text;
        QList<KapiIzni> izinler = m_islem->yeniIzinler();
        QVERIFY(m_islem->kaydet(z, QString(), v, izinler));
        const Ziyaretci okunan = m_islem->ziyaretciOku(z.ziyaretciId);
        QCOMPARE(okunan.adisoyadi, text);
        QCOMPARE(okunan.kimlikno, text.left(20));
        QCOMPARE(okunan.aciklama, text);
        QCOMPARE(m_islem->oku(z.id)->aciklama, text);
        // All four cards remain, so the "sql" row's text ran no statement.
        QCOMPARE(say(QStringLiteral("select count(*) from kartlar")), 4);
        // Saved again, the same visitor is found.
        QVERIFY(m_islem->kaydet(z, QString(), v, izinler));
        // A second save of the same text finds the visitor stored the first time.
        QCOMPARE(m_islem->oku(z.id)->ziyaretciId, okunan.id);
    }

    // After the staging below, V2, V4 and v5 are free. V6 reads durum 1 with ziyaretno 0 and is
    // never offered.
    void cardOffers_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("offered");
        // yukle with a held card offers it together with the free cards.
        QTest::newRow("no card: free cards only") << "" << "" << QStringList{"V2", "V4", "v5"};
        QTest::newRow("held card offered with the free")
            << "V1" << "" << QStringList{"V1", "V2", "V4", "v5"};
        // V3 is held by visit 2, so even its full number finds nothing.
        QTest::newRow("lent elsewhere never, even typed in full") << "" << "V3" << QStringList{};
        // filtrele matches the start of the card number and is case-sensitive: "V" leaves out v5,
        // and "v" keeps only v5.
        QTest::newRow("prefix") << "V1" << "V" << QStringList{"V1", "V2", "V4"};
        QTest::newRow("case-sensitive") << "" << "v" << QStringList{"v5"};
        QTest::newRow("no match") << "V1" << "X" << QStringList{};
    }

    void cardOffers()
    {
        QFETCH(QString, held);
        QFETCH(QString, search);
        // V1 is held by visit 1, V3 by visit 2; v5 is free; V6 set "In the Usage" by hand.
        sql(QStringLiteral("update kartlar set durum=1, ziyaretno=1 where kartno='V1'"));
        sql(QStringLiteral("update kartlar set durum=1, ziyaretno=2 where kartno='V3'"));
        sql(QStringLiteral("insert into kartlar (kartno, durum, ziyaretno) values ('v5', 0, 0), "
                           "('V6', 1, 0)"));
        KartSecimi secim(*m_baglanti);
        // yukle loads the offers, with the held card first when one is given, and filtrele then
        // narrows them.
        QVERIFY(secim.yukle(held));
        secim.filtrele(search);
        QStringList offered;
        for (int i = 0; i < secim.rowCount(); ++i)
            offered << secim.kartNo(i);
        QTEST(offered, "offered");
    }
};

QTEST_GUILESS_MAIN(TestZiyaretIslemleri)
#include "tst_ziyaretislemleri.moc"
