#include "busistasyonu.h"
#include "testdatabase.h"

#include <QTemporaryDir>
#include <QTest>

// The headless device station against the MW bus simulator on a pty, with three
// controllers of which the third never replies: cards at the other two are decided,
// answered and stored, and the silent one ends up polled with the short time-out.
class TestMwHeadless : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    BusIstasyonu m_bus;

private Q_SLOTS:
    void cardsAreDecidedAndAnsweredWhileASilentControllerIsSkipped()
    {
        auto db = TestDatabase::create();
        QVERIFY(db);
        // Controllers 1 (entrance) and 2 (exit) answer, 3 is switched off at the door.
        // Ayşe's group may pass the entrance; Can's group may not use cards at the exit.
        const char *site[] = {
            "insert into users (kullanici, sifre, yetki, programyetkisi, sirketyetki, "
            "departmanyetki, bolumyetki, grupyetki) values ('mw', 'mw', 1, 1, 'All', 'All', "
            "'All', 'All')",
            "insert into kapi_gruplari (id, kapi_adi, antipassback) values (1, 'Ana Kapı', 0)",
            "insert into cihazlar (cihazno, cihazadi, giris_cikis, kapi_grubu) values "
            "(1, 'Giriş', 1, 1), (2, 'Çıkış', 2, 1), (3, 'Arşiv', 1, 1)",
            "insert into gruplar (id, grup_adi) values (1, 'Yönetim'), (2, 'Ziyaret')",
            "insert into kapi_yetkileri (cihazno, grup_id, herzamanyetki, parmakiziyetki, "
            "kartyetki, sifreyetki) values (1, 1, 1, 1, 1, 1), (2, 2, 1, 1, 0, 1)",
            "insert into personel_kartlari (id, kartno, adi, soyadi, grup_kod, giristarihi) "
            "values (1, '0012345678', 'Ayşe', 'Yılmaz', 1, '2015-01-05'), "
            "(2, '0000000255', 'Can', 'Polat', 2, '2015-01-05')",
        };
        for (const char *statement : site)
            QVERIFY(db->exec(QString::fromUtf8(statement)));

        const QString pty = m_bus.simulatorBaslat(
            QStringLiteral(MWSIM_PATH),
            {QStringLiteral("--silent"), QStringLiteral("3"), QStringLiteral("1,2,3")});
        QVERIFY(!pty.isEmpty());

        const QString ini = db->writeIni(
            m_dir.path(),
            {QStringLiteral("[ayarlar]"), QStringLiteral("cihazmodel=2"),
             QStringLiteral("comport=") + pty, QStringLiteral("izinsizlerikaydet=1"),
             QStringLiteral("[kullanicilar]"), QStringLiteral("kullaniciadi=mw"),
             QStringLiteral("parolahatirla=1"), QStringLiteral("parola=mw")});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("access.mw.debug=true"));
        QVERIFY(m_bus.istasyonBaslat(QStringLiteral(ACCESS_EXECUTABLE), ini, env));

        m_bus.simulatoreYaz("card 1 00bc614e\n");
        QVERIFY(m_bus.simulatorDer(QStringLiteral("answer 001 00bc614e Y")));
        m_bus.simulatoreYaz("card 2 000000ff\n");
        QVERIFY(m_bus.simulatorDer(QStringLiteral("answer 002 000000ff N")));

        // Three full time-outs, then the short one of an absent controller.
        QVERIFY(m_bus.istasyonDer(QStringLiteral("access.mw: poll 003 (100 ms)")));
        QCOMPARE(m_bus.istasyonHatalari().count(QStringLiteral("poll 003 (700 ms)")), 3);

        QCOMPARE(db->column(QStringLiteral(
                     "select concat_ws(',', personel_id, cihaz, giris_izin, mesaj, gecis_tip) "
                     "from personel_giriscikis order by id")),
                 (QStringList{QStringLiteral("1,1,1,1,2"), QStringLiteral("2,2,2,13,2")}));
        QCOMPARE(db->column(QStringLiteral("select concat_ws(',', kartno, cihaz, gecisdurum) "
                                           "from hareketler order by id")),
                 (QStringList{QStringLiteral("0012345678,1,1"),
                              QStringLiteral("0000000255,2,2")}));

        QString lines;
        QCOMPARE(m_bus.istasyonuDurdur(&lines), 0);
        QVERIFY2(lines.contains(QStringLiteral("allowed\t0012345678\tAyşe Yılmaz")),
                 qPrintable(lines));
        QVERIFY2(lines.contains(QStringLiteral("0000000255\tCan Polat")), qPrintable(lines));
    }
};

QTEST_GUILESS_MAIN(TestMwHeadless)
#include "tst_mwheadless.moc"
