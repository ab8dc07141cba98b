/*
 * Drives ParolaDegisimi::uygula with the old password and the new one typed twice, then checks
 * four places: the messages the prompter recorded, ali's stored sifre, the session copy in Oturum
 * and the parola key in the ini file. One database serves all rows. Each row therefore clears
 * users and inserts ali with the row's stored password, plus veli as a bystander whose password
 * must not change. The session copy is the stored password cut to kOturumSifreUzunlugu characters,
 * both before and after the change.
 */
#include "accessini.h"
#include "oturum.h"
#include "parola.h"
#include "prompter.h"
#include "tdatalar.h"
#include "testdatabase.h"
#include "testyardimcilari.h"

#include <QTemporaryDir>
#include <QTest>

// The user's own password change: its checks, the stored password, the login record's
// copy and the remembered login.
class TestParola : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
    }

    void cleanupTestCase() { m_db.reset(); }

    void change_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedAfter");
        QTest::addColumn<QString>("iniAfter");

        // Each prompter message is recorded as its title and text joined by a bar.
        const QString wrong = ParolaMesaji::baslik + u'|' + ParolaMesaji::eskiYanlis;
        const QString unequal = ParolaMesaji::baslik + u'|' + ParolaMesaji::esitDegil;
        // 31 characters: three runs of ten and an exclamation mark, one more than the 30-character
        // copy the last two rows rely on.
        const QString uzun31 = QStringLiteral("abcdefghij0123456789ABCDEFGHIJ!");
        // Case matters: "Eski" is not "eski", so the old password is refused and nothing changes.
        QTest::newRow("wrong old password") << "eski" << true << "Eski" << "n" << "n" << wrong
                                            << "eski" << "eski";
        QTest::newRow("new ones not equal") << "eski" << true << "eski" << "n1" << "n2"
                                            << unequal << "eski" << "eski";
        // An empty new password typed twice is accepted and stored empty, both in users and in the
        // ini.
        QTest::newRow("empty new password") << "eski" << true << "eski" << "" << "" << ""
                                            << "" << "";
        QTest::newRow("remembered password follows") << "eski" << true << "eski" << "yeni"
                                                     << "yeni" << "" << "yeni" << "yeni";
        // With parolahatirla=0 the ini keeps the old password while the database takes the new
        // one.
        QTest::newRow("not remembered: access.ini untouched")
            << "eski" << false << "eski" << "yeni" << "yeni" << "" << "yeni" << "eski";
        // Quotes and SQL-like text are stored character for character.
        QTest::newRow("double quote bound") << "eski" << true << "eski" << "a\"b' or 1=1"
                                            << "a\"b' or 1=1" << "" << "a\"b' or 1=1"
                                            << "a\"b' or 1=1";
        QTest::newRow("31 characters stored whole")
            << "eski" << true << "eski" << uzun31 << uzun31 << "" << uzun31 << uzun31;
        // The session holds only the first 30 characters, yet typing the full 31 is accepted, so
        // the old password is checked against the stored one.
        QTest::newRow("old password longer than the login copy")
            << uzun31 << true << uzun31 << "kisa" << "kisa" << "" << "kisa" << "kisa";
        // Typing just the session's 30-character copy is refused as a wrong old password.
        QTest::newRow("its 30-character copy is not the password")
            << uzun31 << true << uzun31.left(30) << "kisa" << "kisa" << wrong << uzun31 << uzun31;
    }

    void change()
    {
        QFETCH(QString, stored);
        QFETCH(bool, remember);
        QFETCH(QString, old);
        QFETCH(QString, yeni);
        QFETCH(QString, again);
        QFETCH(QString, message);
        QFETCH(QString, storedAfter);
        QFETCH(QString, iniAfter);

        QVERIFY(m_db->exec(QStringLiteral("delete from users")));
        QVERIFY(m_db->exec(QStringLiteral("insert into users (kullanici, sifre) values "
                                          "('ali', '%1'), ('veli', 'v')").arg(stored)));
        AccessIni ini(m_db->writeIni(
            m_dir.path(), {"[kullanicilar]", "kullaniciadi=ali",
                           remember ? "parolahatirla=1" : "parolahatirla=0",
                           "parola=" + stored}));
        Tdatalar datalar(ini);
        QVERIFY(datalar.baglantikur());
        Oturum oturum;
        // The session must point at ali's row id, since only that row may change.
        oturum.kullanici_id
            = m_db->scalar(QStringLiteral("select id from users where kullanici='ali'")).toInt();
        oturum.sifre = stored.left(kOturumSifreUzunlugu);

        KayitPrompter prompter;
        const auto sonuc = ParolaDegisimi(datalar, oturum, prompter).uygula(old, yeni, again);
        QCOMPARE(prompter.messages.join(u'\n'), message);
        // The change reports success exactly when no message was shown.
        QCOMPARE(sonuc == ParolaDegisimi::Sonuc::Tamam, message.isEmpty());
        QCOMPARE(m_db->scalar(QStringLiteral("select sifre from users where kullanici='ali'"))
                     .toString(),
                 storedAfter);
        QCOMPARE(m_db->scalar(QStringLiteral("select sifre from users where kullanici='veli'"))
                     .toString(),
                 QStringLiteral("v"));
        // The session copy follows the new password, cut to the same length.
        QCOMPARE(oturum.sifre, storedAfter.left(kOturumSifreUzunlugu));
        QCOMPARE(ini.readString(QStringLiteral("kullanicilar"), QStringLiteral("parola"), {}),
                 iniAfter);
    }
};

QTEST_GUILESS_MAIN(TestParola)
#include "tst_parola.moc"
