/*
 * Drives the pass engine GecisMotoru against visits saved through ZiyaretIslemleri, on one test
 * database with a door group of an entry and an exit device and two free cards. The engine's clock
 * is replaced by m_simdi, which karar sets before each pass, so each decision happens at a chosen
 * time of kGun. Device replies go to SessizCevap and are dropped; each decision is read back from
 * the newest hareketler row instead. ZiyaretIslemleri works on the engine's own connection, so a
 * visit that is saved, finished or deleted is seen by the next pass.
 */
#include "accessini.h"
#include "gecismotoru.h"
#include "tdatalar.h"
#include "testdatabase.h"
#include "ziyaretislemleri.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Drops every device reply, so the engine runs with no device attached.
class SessizCevap : public CihazCevabi
{
public:
    void cihazagonder(int, int, const Hareket &) override {}
};

const QDate kGun(2024, 3, 6);

} // namespace

// What the visit window leaves is what the engine admits or refuses at the door: a visit
// opened with a card and door permissions, then finished, deleted or reopened.
class TestZiyaretMotoru : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<AccessIni> m_ini;
    std::unique_ptr<Tdatalar> m_datalar;
    std::unique_ptr<GecisMotoru> m_motor;
    std::unique_ptr<ZiyaretIslemleri> m_islem;
    SessizCevap m_cevap;
    // Returned by the clock lambda set in init; only karar changes it.
    QDateTime m_simdi;

    void sql(const QString &statement) { QVERIFY2(m_db->exec(statement), qPrintable(statement)); }

    // The message code of the decision on `kartno` at `cihazno` at `saat` of the day
    // ("1:1" allowed with code 1, "2:3" refused with 3).
    QString karar(const QString &kartno, int cihazno, const QTime &saat)
    {
        m_simdi = QDateTime(kGun, saat);
        m_motor->gecisdenetle(kartno, cihazno, 2);
        // Relies on each pass, refused ones included, writing one hareketler row, so the newest id
        // is this pass.
        return m_db->scalar(QStringLiteral("select concat(gecisdurum, ':', durummesaj) from "
                                           "hareketler order by id desc limit 1")).toString();
    }

    // A visit of "Zeynep O'Brien" from 09:00 with card `kartno`, allowed at device 1 from
    // 09:00 to 12:00 and not at device 2.
    Ziyaret ziyaretAc(const QString &kartno, QList<KapiIzni> *liste = nullptr)
    {
        Ziyaret z;
        z.kartno = kartno;
        z.tarihBasla = QDateTime(kGun, QTime(9, 0));
        // Starts from the permission list offered for a new visit and grants only device 1; every
        // other entry keeps what yeniIzinler gave it.
        QList<KapiIzni> izinler = m_islem->yeniIzinler();
        for (KapiIzni &izin : izinler) {
            if (izin.cihazno == 1) {
                izin.izin = 1;
                izin.basla = QTime(9, 0);
                izin.bitis = QTime(12, 0);
            }
        }
        Ziyaretci v;
        v.adisoyadi = QStringLiteral("Zeynep O'Brien");
        // kaydet fills z, including the id that callers compare against later. The empty second
        // argument is the previous card, which a new visit does not have.
        if (!m_islem->kaydet(z, QString(), v, izinler))
            qWarning() << m_islem->hata();
        // The granted list is handed back, so a later kaydet can save the visit again with the
        // same permissions.
        if (liste)
            *liste = izinler;
        return z;
    }

private Q_SLOTS:
    void init()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        // Antipassback is on for the group, yet the first test expects two entries in a row to
        // pass for a visitor.
        sql(QStringLiteral("insert into kapi_gruplari (id, kapi_adi, antipassback) values "
                           "(1, 'Lobby', 1)"));
        sql(QStringLiteral("insert into cihazlar (cihazno, cihazadi, giris_cikis, kapi_grubu) "
                           "values (1, 'Lobby in', 1, 1), (2, 'Lobby out', 2, 1)"));
        sql(QStringLiteral("insert into kartlar (kartno, durum, ziyaretno) values ('V1', 0, 0), "
                           "('V2', 0, 0)"));
        m_ini = std::make_unique<AccessIni>(m_db->writeIni(m_dir.path()));
        m_datalar = std::make_unique<Tdatalar>(*m_ini);
        QVERIFY(m_datalar->baglanti.open(m_db->ayarlar()));
        m_datalar->ayarlar.cihazmodel = 1;
        m_datalar->ayarlar.izinsizlerikaydet = true;
        m_motor = std::make_unique<GecisMotoru>(*m_datalar);
        m_motor->setCihazCevabi(&m_cevap);
        // The lambda captures this, so the engine must be gone before the fixture object; cleanup
        // resets it early.
        m_motor->setSaat([this] { return m_simdi; });
        m_islem = std::make_unique<ZiyaretIslemleri>(m_datalar->baglanti);
    }

    // Released in dependency order: ZiyaretIslemleri and the engine use m_datalar's connection, so
    // both go before m_datalar, the ini and the database.
    void cleanup()
    {
        m_islem.reset();
        m_motor.reset();
        m_datalar.reset();
        m_ini.reset();
        m_db.reset();
    }

    // The permitted window is 09:00 to 12:00 on device 1. A pass at 08:59 is refused, one at
    // 12:00:59 still passes and one at 12:01 is refused, so the end time covers its whole minute.
    // Device 2 has no permission and refuses with code 3 even inside the window.
    void openVisitAdmitsOnlyWherePermittedUntilFinished()
    {
        const Ziyaret z = ziyaretAc(QStringLiteral("V1"));
        QVERIFY(z.id > 0);
        QCOMPARE(karar(QStringLiteral("V1"), 1, QTime(8, 59)), QStringLiteral("2:15"));
        QCOMPARE(karar(QStringLiteral("V1"), 1, QTime(9, 30)), QStringLiteral("1:1"));
        // Visitors know no anti-passback: in twice is allowed.
        QCOMPARE(karar(QStringLiteral("V1"), 1, QTime(9, 31)), QStringLiteral("1:1"));
        QCOMPARE(karar(QStringLiteral("V1"), 2, QTime(9, 32)), QStringLiteral("2:3"));
        QCOMPARE(karar(QStringLiteral("V1"), 1, QTime(12, 0, 59)), QStringLiteral("1:1"));
        QCOMPARE(karar(QStringLiteral("V1"), 1, QTime(12, 1)), QStringLiteral("2:3"));
        // The allowed entry is logged in ziyaretci_giriscikis under the visit's id.
        QCOMPARE(m_db->scalar(QStringLiteral("select ziyaret_id from ziyaretci_giriscikis "
                                             "where giris_izin=1 limit 1")).toInt(),
                 z.id);

        QVERIFY(m_islem->bitir(z.id, QDateTime(), QDateTime(kGun, QTime(11, 0))));
        // The card is free again: lent to no visit.
        QCOMPARE(karar(QStringLiteral("V1"), 1, QTime(11, 5)), QStringLiteral("2:16"));
        // Not returned after all: the card is the visit's again, but the visitor is out.
        QVERIFY(m_islem->kartIade(z.id, false));
        // After kartIade with false, the refusal code is the same as outside the time window at
        // 08:59, not the one given after the finish.
        QCOMPARE(karar(QStringLiteral("V1"), 1, QTime(11, 6)), QStringLiteral("2:15"));
    }

    // Deleting a visit still inside leaves kartlar.ziyaretno on the deleted id. The card therefore
    // stays bound and is refused with the code of a bound card, not that of a free one.
    void deletedInsideVisitKeepsCardRefused()
    {
        const Ziyaret z = ziyaretAc(QStringLiteral("V1"));
        QCOMPARE(karar(QStringLiteral("V1"), 1, QTime(10, 0)), QStringLiteral("1:1"));
        QVERIFY(m_islem->sil(z.id));
        QCOMPARE(m_db->scalar(QStringLiteral("select ziyaretno from kartlar where kartno='V1'"))
                     .toInt(),
                 z.id);
        QCOMPARE(karar(QStringLiteral("V1"), 1, QTime(10, 1)), QStringLiteral("2:15"));
    }

    // Saving again with V1 as the previous card and V2 as the new one moves the visit. V1 then
    // gets the refusal a finished visit's card gets, and V2 passes under the saved permissions.
    void cardChangeMovesAdmission()
    {
        QList<KapiIzni> izinler;
        Ziyaret z = ziyaretAc(QStringLiteral("V1"), &izinler);
        z.kartno = QStringLiteral("V2");
        QVERIFY(m_islem->kaydet(z, QStringLiteral("V1"), Ziyaretci(), izinler));
        QCOMPARE(karar(QStringLiteral("V1"), 1, QTime(10, 0)), QStringLiteral("2:16"));
        QCOMPARE(karar(QStringLiteral("V2"), 1, QTime(10, 1)), QStringLiteral("1:1"));
    }

    // The first visit is finished at 09:10, which frees V1 for a second visit. Reopening the first
    // visit by clearing its end resets cikisDurum in z to 0, but V1 stays the second visit's card.
    void reopenedVisitWhoseCardIsElsewhereDoesNotAdmit()
    {
        QList<KapiIzni> izinler;
        const Ziyaret ilk = ziyaretAc(QStringLiteral("V1"), &izinler);
        QVERIFY(m_islem->bitir(ilk.id, QDateTime(), QDateTime(kGun, QTime(9, 10))));
        const Ziyaret ikinci = ziyaretAc(QStringLiteral("V1"));
        // The result of oku is dereferenced unchecked, so visit ilk must still exist here.
        Ziyaret z = *m_islem->oku(ilk.id);
        z.tarihBitis = QDateTime();
        QVERIFY(m_islem->kaydet(z, z.kartno, Ziyaretci(), izinler));
        QCOMPARE(z.cikisDurum, 0);
        // V1 admits for the second visit, whose card it is.
        QCOMPARE(karar(QStringLiteral("V1"), 1, QTime(10, 0)), QStringLiteral("1:1"));
        QCOMPARE(m_db->scalar(QStringLiteral("select ziyaret_id from ziyaretci_giriscikis "
                                             "order by id desc limit 1")).toInt(),
                 ikinci.id);
    }
};

QTEST_GUILESS_MAIN(TestZiyaretMotoru)
#include "tst_ziyaretmotoru.moc"
