/*
 * Checks the MW frame helpers as pure functions, with no port or timers. mwAdresMetni builds the
 * address text, and mwSorguCercevesi and mwCevapCercevesi frame polls and answers. hexkartmetni
 * turns a card field into decimal text. mwSuz filters received bytes, and mwYanitAyikla takes
 * whole replies off the front of a buffer and leaves the rest in place. The assembly tests append
 * chunks to one buffer and drain it after each chunk.
 */
#include "mwcerceve.h"

#include <QRandomGenerator>
#include <QTest>

// The MW frames as pure functions: poll and answer texts, the card number, the receive
// filter and the assembly of replies from a buffer.
class TestMwCerceve : public QObject
{
    Q_OBJECT

    static QByteArray hex(const QByteArray &bytes) { return bytes.toHex(' '); }

private Q_SLOTS:
    void pollFrame_data()
    {
        QTest::addColumn<int>("cihazno");
        QTest::addColumn<QByteArray>("frame");
        // The address is zero-padded to three digits. Four- and five-digit numbers go in whole,
        // and longer ones keep their first five digits, so 123456 becomes 12345.
        QTest::newRow("one digit") << 7 << QByteArray("%CA007**\r");
        QTest::newRow("two digits") << 42 << QByteArray("%CA042**\r");
        QTest::newRow("three digits") << 120 << QByteArray("%CA120**\r");
        QTest::newRow("four digits") << 1234 << QByteArray("%CA1234**\r");
        QTest::newRow("six digits cut to five") << 123456 << QByteArray("%CA12345**\r");
        QTest::newRow("zero") << 0 << QByteArray("%CA000**\r");
    }
    void pollFrame()
    {
        QFETCH(int, cihazno);
        QFETCH(QByteArray, frame);
        // The address text is built first and then framed as %CA, address, ** and CR.
        const QByteArray actual = mwSorguCercevesi(mwAdresMetni(cihazno));
        QVERIFY2(actual == frame, qPrintable(hex(actual) + " != " + hex(frame)));
    }

    void answerFrame_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QByteArray>("kart");
        QTest::addColumn<bool>("izin");
        QTest::addColumn<QByteArray>("frame");
        // The answer is %AP, the address, the card text as received, Y or N, then ** and CR.
        QTest::newRow("allow") << "007" << QByteArray("00bc614e") << true
                               << QByteArray("%AP00700bc614eY**\r");
        QTest::newRow("refuse") << "007" << QByteArray("00bc614e") << false
                                << QByteArray("%AP00700bc614eN**\r");
        // The card text goes back exactly as it came, odd characters included.
        QTest::newRow("card echoed as received") << "120" << QByteArray("a*0C9f11") << true
                                                 << QByteArray("%AP120a*0C9f11Y**\r");
    }
    void answerFrame()
    {
        QFETCH(QString, adres);
        QFETCH(QByteArray, kart);
        QFETCH(bool, izin);
        QFETCH(QByteArray, frame);
        const QByteArray actual = mwCevapCercevesi(adres, kart, izin);
        QVERIFY2(actual == frame, qPrintable(hex(actual) + " != " + hex(frame)));
    }

    void cardText_data()
    {
        QTest::addColumn<QByteArray>("kart");
        QTest::addColumn<QString>("metin");
        // The card field is read as hex and printed as ten zero-padded decimal digits: 0x00bc614e
        // = 12345678, giving 0012345678.
        QTest::newRow("reference card") << QByteArray("00bc614e") << "0012345678";
        QTest::newRow("zero") << QByteArray("00000000") << "0000000000";
        QTest::newRow("upper case read too") << QByteArray("00BC614E") << "0012345678";
        QTest::newRow("largest 8 digits") << QByteArray("ffffffff") << "4294967295";
        // A non-hex character counts as digit 0, so the field reads as 00bc604e = 12345422.
        QTest::newRow("other characters count as 0") << QByteArray("00bc6*4e") << "0012345422";
        // Short or empty fields are padded on the left to ten digits.
        QTest::newRow("short field") << QByteArray("ff") << "0000000255";
        QTest::newRow("empty field") << QByteArray() << "0000000000";
        // Eleven digits: the first is ignored; ten digits give 13 decimal digits, cut.
        QTest::newRow("only last ten digits") << QByteArray("1ffffffffff") << "9511627775";
    }
    void cardText()
    {
        QFETCH(QByteArray, kart);
        QFETCH(QString, metin);
        // The fill character and width are passed in; every row uses '0' and 10.
        QCOMPARE(hexkartmetni(kart, QLatin1Char('0'), 10), metin);
    }

    void filter_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("reply kept whole") << QByteArray("$CA007Y00bc614e**")
                                          << QByteArray("$CA007Y00bc614e**");
        // The filter keeps $, *, digits, a to f, and the capitals A, C, N and Y; CR and % are
        // dropped.
        QTest::newRow("CR and poll characters dropped") << QByteArray("%CA007**\r")
                                                        << QByteArray("CA007**");
        QTest::newRow("upper-case B D E F dropped") << QByteArray("ABCDEFabcdef")
                                                    << QByteArray("ACabcdef");
        QTest::newRow("other letters dropped") << QByteArray("NYPXZnyg") << QByteArray("NY");
        QTest::newRow("control and high bytes dropped") << QByteArray("\x00\x01\xff$\x80*", 6)
                                                        << QByteArray("$*");
    }
    void filter()
    {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, out);
        QCOMPARE(mwSuz(in), out);
    }

    // Each row feeds the chunks in order, after the filter, and lists the replies taken
    // off the buffer as address/status/card, then what stays in the buffer.
    void assembly_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<QByteArray>("rest");
        QTest::newRow("one reply")
            << QList<QByteArray>{"$CA007Y00bc614e**"} << QStringList{"007/Y/00bc614e"}
            << QByteArray();
        QTest::newRow("split over three reads")
            << QList<QByteArray>{"$C", "A007Y00b", "c614e**"} << QStringList{"007/Y/00bc614e"}
            << QByteArray();
        QTest::newRow("noise before $CA")
            << QList<QByteArray>{"12*$$C$CA007N00000000**"} << QStringList{"007/N/00000000"}
            << QByteArray();
        // A reply is 17 characters: $CA, three address characters, one status, eight card
        // characters and **. With only 16, nothing is taken and the buffer stays as it is.
        QTest::newRow("sixteen characters wait")
            << QList<QByteArray>{"$CA007Y00bc614e*"} << QStringList{}
            << QByteArray("$CA007Y00bc614e*");
        // Filtering removes B and E, leaving 15 characters and no end, so this reply never
        // completes in place.
        QTest::newRow("upper-case card digit never completes in place")
            << QList<QByteArray>{mwSuz("$CA007Y00BC614E**")} << QStringList{}
            << QByteArray("$CA007Y00C614**");
        // The first 17 characters do not end in **, so they are dropped. With no further $CA, only
        // the last two characters stay, as in the last row.
        QTest::newRow("bad end skips to the next $CA")
            << QList<QByteArray>{"$CA007Y00bc614e00"}
            << QStringList{} << QByteArray("00");
        QTest::newRow("bad reply followed by a good one")
            << QList<QByteArray>{"$CA007Y0$CA042N00000000**"} << QStringList{"042/N/00000000"}
            << QByteArray();
        QTest::newRow("two replies in one read")
            << QList<QByteArray>{"$CA001N00000000**$CA002Y12345678**"}
            << QStringList{"001/N/00000000", "002/Y/12345678"} << QByteArray();
        QTest::newRow("text after the reply stays")
            << QList<QByteArray>{"$CA001N00000000**$C"} << QStringList{"001/N/00000000"}
            << QByteArray("$C");
        // The reply is cut at its first "**", so stars inside leave its tail behind,
        // which then holds no "$CA".
        QTest::newRow("stars inside the reply")
            << QList<QByteArray>{"$CA**7Y00bc614e**"} << QStringList{"**7/Y/00bc614e"}
            << QByteArray("**");
        // Noise with no $CA is dropped except its last two characters, which could be the start of
        // a $CA.
        QTest::newRow("noise without $CA keeps a possible start")
            << QList<QByteArray>{"0123456789*$"} << QStringList{} << QByteArray("*$");
    }
    void assembly()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, replies);
        QFETCH(QByteArray, rest);
        QByteArray tampon;
        QStringList taken;
        for (const QByteArray &chunk : chunks) {
            tampon += chunk;
            // The buffer is drained after each chunk until no whole reply remains.
            while (const auto y = mwYanitAyikla(tampon))
                taken << QString::fromLatin1(y->adres + '/' + y->durum + '/' + y->kart);
        }
        QCOMPARE(taken, replies);
        QCOMPARE(tampon, rest);
    }

    // Random filtered text: every reply taken is well formed and the buffer never holds
    // more than a partial reply afterwards.
    void assemblyOnRandomText()
    {
        // The seed is fixed, so a failing run repeats exactly.
        QRandomGenerator rng(20240607);
        const QByteArray alphabet("$$$CCCAAA**0123456789NYabcdef");
        QByteArray tampon;
        for (int i = 0; i < 20000; ++i) {
            QByteArray chunk(int(rng.bounded(1, 40)), Qt::Uninitialized);
            for (char &c : chunk)
                c = alphabet.at(int(rng.bounded(alphabet.size())));
            tampon += chunk;
            while (const auto y = mwYanitAyikla(tampon)) {
                QCOMPARE(y->adres.size(), 3);
                QCOMPARE(y->kart.size(), 8);
            }
            // After draining, the leftover is always shorter than a whole 17-character reply.
            QVERIFY2(tampon.size() < 17, tampon.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestMwCerceve)
#include "tst_mwcerceve.moc"
