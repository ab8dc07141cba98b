#include "busistasyonu.h"
#include "testdatabase.h"

#include <QTemporaryDir>
#include <QTest>

// The headless device station against the EGS bus simulator on a pty: the start-up
// sequence tells the bus its size, an allowed and a refused card get their answers (also a
// card that follows line noise), and the passages are stored.
class TestEgsHeadless : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    BusIstasyonu m_bus;

private Q_SLOTS:
    void cardsAreDecidedAnsweredAndStored()
    {
        auto db = TestDatabase::create();
        QVERIFY(db);
        // Two controllers at 5 and 9; Ayşe's group may pass the entrance at any time with
        // the readers' verify method, Can's group has no authority at the exit.
        const char *site[] = {
            "insert into users (kullanici, sifre, yetki, programyetkisi, sirketyetki, "
            "departmanyetki, bolumyetki, grupyetki) values ('egs', 'egs', 1, 1, 'All', 'All', "
            "'All', 'All')",
            "insert into kapi_gruplari (id, kapi_adi, antipassback) values (1, 'Ana Kapı', 0)",
            "insert into cihazlar (cihazno, cihazadi, cihazadres, giris_cikis, kapi_grubu) values "
            "(1, 'Giriş', 5, 1, 1), (2, 'Çıkış', 9, 2, 1)",
            "insert into gruplar (id, grup_adi) values (1, 'Yönetim'), (2, 'Ziyaret')",
            "insert into kapi_yetkileri (cihazno, grup_id, herzamanyetki, parmakiziyetki, "
            "kartyetki, sifreyetki) values (1, 1, 1, 1, 1, 1), (2, 2, 1, 0, 1, 1)",
            "insert into personel_kartlari (id, kartno, adi, soyadi, grup_kod, giristarihi) "
            "values (1, '0001234567', 'Ayşe', 'Yılmaz', 1, '2015-01-05'), "
            "(2, '0007654321', 'Can', 'Polat', 2, '2015-01-05')",
        };
        for (const char *statement : site)
            QVERIFY(db->exec(QString::fromUtf8(statement)));

        const QString pty = m_bus.simulatorBaslat(
            QStringLiteral(EGSSIM_PATH),
            {QStringLiteral("--address"), QStringLiteral("5"), QStringLiteral("--address"),
             QStringLiteral("9")});
        QVERIFY(!pty.isEmpty());

        const QString ini = db->writeIni(
            m_dir.path(),
            {QStringLiteral("[ayarlar]"), QStringLiteral("cihazmodel=1"),
             QStringLiteral("comport=") + pty, QStringLiteral("izinsizlerikaydet=1"),
             QStringLiteral("[kullanicilar]"), QStringLiteral("kullaniciadi=egs"),
             QStringLiteral("parolahatirla=1"), QStringLiteral("parola=egs")});
        QVERIFY(m_bus.istasyonBaslat(QStringLiteral(ACCESS_EXECUTABLE), ini));

        QVERIFY(m_bus.simulatorDer(QStringLiteral("<- 01 00 02 01 01 FF FF 09  device count 2")));
        m_bus.simulatoreYaz("card 5 1234567\n");
        QVERIFY(m_bus.simulatorDer(QStringLiteral("<- 05 01 02 01 01 FF FF 09  answer to 5: allow")));
        m_bus.simulatoreYaz("card 9 7654321\n");
        QVERIFY(m_bus.simulatorDer(QStringLiteral("<- 09 02 02 01 01 FF FF 09  answer to 9: refuse")));
        // Line noise, then a card read 20 ms later: the read is still decided and answered.
        m_bus.simulatoreYaz("send FF 13 77 C2 0E\nsleep 20\ncard 5 1234567\n");
        QVERIFY(m_bus.simulatorDer(
            QStringLiteral("-> FF 13 77 C2 0E  raw\n"
                           "-> 05 00 00 12 D6 87 AB AB  card 1234567 from 5\n"
                           "<- 05 01 02 01 01 FF FF 09  answer to 5: allow")));

        QCOMPARE(db->column(QStringLiteral(
                     "select concat_ws(',', personel_id, cihaz, giris_izin, mesaj, gecis_tip) "
                     "from personel_giriscikis order by id")),
                 (QStringList{QStringLiteral("1,1,1,1,1"), QStringLiteral("2,2,2,12,1"),
                              QStringLiteral("1,1,1,1,1")}));
        QCOMPARE(db->column(QStringLiteral("select concat_ws(',', kartno, cihaz, gecisdurum) "
                                           "from hareketler order by id")),
                 (QStringList{QStringLiteral("0001234567,1,1"),
                              QStringLiteral("0007654321,2,2"),
                              QStringLiteral("0001234567,1,1")}));

        QString lines;
        QCOMPARE(m_bus.istasyonuDurdur(&lines), 0);
        QVERIFY2(lines.contains(QStringLiteral("allowed\t0001234567\tAyşe Yılmaz")),
                 qPrintable(lines));
        QVERIFY2(lines.contains(QStringLiteral("0007654321\tCan Polat")), qPrintable(lines));
    }
};

QTEST_GUILESS_MAIN(TestEgsHeadless)
#include "tst_egsheadless.moc"
