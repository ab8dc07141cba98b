/*
 * Drives the MW link through MwDuzenek, which puts it on a loopback port with a fake clock, a
 * recording engine and a prompter that logs its messages. Each test builds a fresh fixture and
 * calls guncelbutonClick or start to read the device rows into a poll list. It then injects reply
 * bytes into the port, or fires timer1 (the reply time-out) and timer2 (the pause after an answer)
 * by hand. Results are read back from the frames the port recorded, which yazilanlar also clears,
 * and from the engine's call log and the link's poll list, poll position and timers.
 */
#include "mwtestdestegi.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QTest>

using Frames = QList<QByteArray>;

// The MW link on an in-memory port with hand-fired timers: the poll list, the polling
// round, time-outs and miss states, card replies, answers and the pause after them.
class TestMwBaglantisi : public QObject
{
    Q_OBJECT

    static const QByteArray &kartYaniti()
    {
        // Reply from address 007 with status Y and card field 00bc614e, which the engine receives
        // as card 0012345678. It is exactly the 17 characters a reply needs.
        static const QByteArray y("$CA007Y00bc614e**");
        return y;
    }

private Q_SLOTS:
    void portOpensAtCreationWithModemLinesOff()
    {
        // The fixture raised DTR and RTS before creating the link, so seeing both low proves the
        // link dropped them when it opened the port.
        MwDuzenek d(MwDuzenek::aktif({7}));
        QCOMPARE(d.port->opens, 1);
        QVERIFY(d.port->isOpen());
        QVERIFY(!d.port->dtr);
        QVERIFY(!d.port->rts);
        QVERIFY(d.prompter.mesajlar.isEmpty());
        QVERIFY(d.yazilanlar().isEmpty()); // nothing is polled before Update
    }

    void portThatCannotOpenIsReportedOnceAndPollingGoesOn()
    {
        // The port fails from the start. The warning is shown once, at creation, and later failed
        // opens stay silent while the time-out keeps rearming.
        MwDuzenek d(MwDuzenek::aktif({7}), true);
        QCOMPARE(d.prompter.mesajlar,
                 QStringList{QStringLiteral("Uyarı|Can't open Comm Port|%1")
                                 .arg(int(Prompter::Icon::None))});
        d.link->guncelbutonClick();
        d.timer1->fire();
        d.timer1->fire();
        QVERIFY(d.timer1->isActive());
        QCOMPARE(d.prompter.mesajlar.size(), 1);
        QVERIFY(d.port->opens > 1); // each poll tries the port again

        // Once the port can open again, the next time-out polls device 7, the only entry.
        d.port->setOpenFails(false);
        d.timer1->fire();
        QCOMPARE(d.yazilanlar(), Frames{"%CA007**\r"});
    }

    void updatePollsActiveDevicesInTurn()
    {
        // In `cihazno` order as the dataset gives them; only `aktif` = 1 is polled.
        MwDuzenek d({{3, 0}, {7, 1}, {42, 1}, {1234, 1}, {5000, 2}});
        // Rows 3 (aktif 0) and 5000 (aktif 2) are left out, so the list holds 7, 42 and 1234. The
        // first poll goes to 7 with the 700 ms time-out.
        d.link->guncelbutonClick();
        QCOMPARE(d.link->yoklamaListesi().size(), 3);
        QCOMPARE(d.yazilanlar(), Frames{"%CA007**\r"});
        QCOMPARE(d.timer1->interval(), 700);

        // A reply from the polled address advances the poll at once, without waiting for the
        // time-out.
        d.port->inject("$CA007N00000000**");
        QCOMPARE(d.yazilanlar(), Frames{"%CA042**\r"});
        d.port->inject("$CA042A00000000**"); // any status but "Y" means nothing to report
        QCOMPARE(d.yazilanlar(), Frames{"%CA1234**\r"});

        // A five-character address cannot come back in a three-character reply.
        d.port->inject("$CA123N00000000**$CA1234N0000000**");
        // Neither reply carries address 1234; the second one splits as address 123, status 4. So
        // nothing is written, and only the time-out moves the poll back to 7 at the start of the
        // list.
        QVERIFY(d.yazilanlar().isEmpty());
        QVERIFY(d.timer1->isActive());
        d.timer1->fire();
        QCOMPARE(d.yazilanlar(), Frames{"%CA007**\r"});
        QVERIFY(d.motor.cagrilar.isEmpty());
    }

    void cardReplyIsDecidedAndAnswered_data()
    {
        QTest::addColumn<int>("izin");
        QTest::addColumn<QByteArray>("answer");
        // Both rows use card 00bc614e from device 7. The answer echoes the address and the card,
        // then Y or N as the engine decided.
        QTest::newRow("allow") << int(Izinli) << QByteArray("%AP00700bc614eY**\r");
        QTest::newRow("refuse") << int(Izinsiz) << QByteArray("%AP00700bc614eN**\r");
    }
    void cardReplyIsDecidedAndAnswered()
    {
        QFETCH(int, izin);
        QFETCH(QByteArray, answer);
        MwDuzenek d(MwDuzenek::aktif({7, 8}));
        d.motor.izin = izin;
        d.link->guncelbutonClick();
        d.yazilanlar();

        // The fake engine answers inside its own call, so the answer frame is already written when
        // inject returns.
        d.port->inject(kartYaniti());
        QCOMPARE(d.motor.cagrilar, QStringList{"0012345678/7/2"});
        QCOMPARE(d.yazilanlar(), Frames{answer});
        // The 20 ms pause holds back the next poll; that poll goes out only when timer2 fires.
        QVERIFY(d.timer2->isActive());
        QCOMPARE(d.timer2->interval(), 20);
        QVERIFY(d.timer1->isActive()); // the reply time-out keeps running

        d.timer2->fire();
        QVERIFY(!d.timer2->isActive());
        QCOMPARE(d.yazilanlar(), Frames{"%CA008**\r"});
        // Position 1 is device 8, the second entry.
        QCOMPARE(d.link->yoklamaSirasi(), 1);
    }

    // Each row: what arrives, split into receive events, while device 7 is polled.
    void receiveFilterAndAssembly_data()
    {
        QTest::addColumn<Frames>("reads");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("whole reply") << Frames{kartYaniti()} << QStringList{"0012345678/7/2"};
        QTest::newRow("split over reads")
            << Frames{"$", "CA0", "07Y00bc6", "14e*", "*"} << QStringList{"0012345678/7/2"};
        // The filter turns the noise into A$$C*9, dropping CR, LF, % and P. Assembly then skips
        // everything before $CA.
        QTest::newRow("noise before $CA")
            << Frames{"\r\n%AP$$C*9", "$CA007Y00bc614e**"} << QStringList{"0012345678/7/2"};
        // CR, 0x80 and NUL are filtered out, which leaves the 17-character reply intact.
        QTest::newRow("bytes outside the character set inside the reply")
            << Frames{QByteArrayLiteral("$CA\r0\x80" "07Y00bc6\x00" "14e**")}
            << QStringList{"0012345678/7/2"};
        // B and E are filtered out, leaving a six-character card field, so the reply never
        // completes.
        QTest::newRow("upper-case card digits are dropped")
            << Frames{"$CA007Y00BC614E**"} << QStringList{};
        QTest::newRow("reply from another address")
            << Frames{"$CA042Y00bc614e**"} << QStringList{};
        // The first 17 characters end in 00 instead of **, so they are dropped, and the reply in
        // the second chunk is taken.
        QTest::newRow("malformed end then a good reply")
            << Frames{"$CA007Y00bc614e00", kartYaniti()} << QStringList{"0012345678/7/2"};
    }
    void receiveFilterAndAssembly()
    {
        QFETCH(Frames, reads);
        QFETCH(QStringList, calls);
        MwDuzenek d(MwDuzenek::aktif({7}));
        d.link->guncelbutonClick();
        d.yazilanlar();
        for (const QByteArray &r : reads)
            d.port->inject(r);
        QCOMPARE(d.motor.cagrilar, calls);
        // After an answer, the next poll waits for timer2, which is never fired here, so every
        // frame written is an answer.
        QCOMPARE(d.yazilanlar().size(), calls.size()); // one answer per decision
    }

    // Events on a single polled device: T time-out, N a reply without card, Y a card
    // reply (answered, then the pause ends). Then its miss state and the next time-out.
    void missState_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<int>("kayip");
        QTest::addColumn<int>("interval");
        // Three time-outs in a row mark a device absent: its kayip becomes 50 and its time-out
        // drops from 700 to 100 ms.
        const QString absent(3, QLatin1Char('T'));
        QTest::newRow("first time-out") << "T" << 1 << 700;
        QTest::newRow("second time-out") << "TT" << 2 << 700;
        QTest::newRow("third time-out marks absent") << absent << 50 << 100;
        // An N reply neither resets nor changes the count, whether the device is absent or not.
        QTest::newRow("N replies do not reset") << "TNTNT" << 50 << 100;
        QTest::newRow("N reply keeps the count") << "TTN" << 2 << 700;
        // T, T give 2, the card reply Y clears the count, and the last T gives 1.
        QTest::newRow("card reply resets") << "TTYT" << 1 << 700;
        QTest::newRow("absent, then a card") << absent + "Y" << 0 << 700;
        QTest::newRow("absent, N reply") << absent + "N" << 50 << 100;
        // Each time-out while absent counts kayip down by one, so 40 more leave 10. The next one
        // returns it to 0 and the normal 700 ms time-out.
        QTest::newRow("absent, 40 more") << absent + QString(40, QLatin1Char('T')) << 10 << 100;
        QTest::newRow("absent, 41 more: normal") << absent + QString(41, QLatin1Char('T')) << 0
                                                 << 700;
        // From 0 the count starts over, so three more time-outs mark the device absent again (50,
        // 100 ms).
        QTest::newRow("normal again, absent after three")
            << absent + QString(41 + 3, QLatin1Char('T')) << 50 << 100;
    }
    void missState()
    {
        QFETCH(QString, events);
        QFETCH(int, kayip);
        QFETCH(int, interval);
        MwDuzenek d(MwDuzenek::aktif({7}));
        d.link->guncelbutonClick();
        for (QChar e : events) {
            if (e == QLatin1Char('T')) {
                d.timer1->fire();
            } else if (e == QLatin1Char('N')) {
                d.port->inject("$CA007N00000000**");
            } else {
                // The Y case fires timer2 to end the pause, so the next poll goes out.
                d.port->inject(kartYaniti());
                d.timer2->fire();
            }
        }
        QCOMPARE(int(d.link->yoklamaListesi().at(0).kayip), kayip);
        QVERIFY(d.timer1->isActive());
        QCOMPARE(d.timer1->interval(), interval);
        // Whatever the last event was, device 7 has just been polled again.
        QCOMPARE(d.yazilanlar().last(), QByteArray("%CA007**\r"));
    }

    void missStateBelongsToEachEntry()
    {
        MwDuzenek d(MwDuzenek::aktif({1, 2}));
        d.link->guncelbutonClick();
        // In each round, the time-out counts a miss on 1 and polls 2, whose N reply moves the poll
        // back to 1.
        for (int i = 0; i < 3; ++i) {
            d.timer1->fire();                     // 1 is silent
            d.port->inject("$CA002N00000000**"); // 2 answers
        }
        // Three misses mark 1 absent (50). Device 2 replied every time and stays at 0. The last
        // poll goes to 1 with its short time-out.
        QCOMPARE(int(d.link->yoklamaListesi().at(0).kayip), 50);
        QCOMPARE(int(d.link->yoklamaListesi().at(1).kayip), 0);
        QCOMPARE(d.yazilanlar().last(), QByteArray("%CA001**\r"));
        QCOMPARE(d.timer1->interval(), 100);
    }

    void noActiveDeviceSendsNothing_data()
    {
        QTest::addColumn<QList<MwCihazSatiri>>("satirlar");
        QTest::newRow("no rows") << QList<MwCihazSatiri>{};
        QTest::newRow("only inactive rows") << QList<MwCihazSatiri>{{7, 0}, {8, 2}};
    }
    void noActiveDeviceSendsNothing()
    {
        QFETCH(QList<MwCihazSatiri>, satirlar);
        MwDuzenek d(satirlar);
        d.link->guncelbutonClick();
        // With an empty poll list, even a well-formed card reply reaches no engine, and no
        // time-out runs.
        d.port->inject(kartYaniti());
        QVERIFY(d.yazilanlar().isEmpty());
        QVERIFY(!d.timer1->isActive());
        QVERIFY(d.motor.cagrilar.isEmpty());
    }

    void pollListHoldsAtMost256Entries()
    {
        QList<int> numaralar;
        for (int n = 1; n <= 300; ++n)
            numaralar << n;
        MwDuzenek d(MwDuzenek::aktif(numaralar));
        // Rows past the 256th are dropped, so the last entry is device 256, whose address text is
        // 256.
        d.link->guncelbutonClick();
        QCOMPARE(d.link->yoklamaListesi().size(), 256);
        QCOMPARE(d.link->yoklamaListesi().last().cihazno, 256);
        QCOMPARE(d.link->yoklamaListesi().last().adres, QStringLiteral("256"));
    }

    void updateStartsAFreshRound()
    {
        MwDuzenek d(MwDuzenek::aktif({7, 8, 9}));
        d.link->guncelbutonClick();
        // Three time-outs walk 7, 8 and 9, one miss each.
        d.timer1->fire();
        d.timer1->fire();
        d.timer1->fire();
        d.yazilanlar();
        // The new list is built from scratch. It starts at device 8 in position 0, and the miss 8
        // had in the old list is not carried over.
        d.cihazlar->satirlar = MwDuzenek::aktif({8, 10});
        d.link->guncelbutonClick();
        QCOMPARE(d.yazilanlar(), Frames{"%CA008**\r"});
        QCOMPARE(d.link->yoklamaSirasi(), 0);
        QCOMPARE(int(d.link->yoklamaListesi().at(0).kayip), 0);
    }

    // A time-out or a pause left running by the old list must not poll a device that
    // is no longer in it.
    void updateToAnEmptyListStopsPolling()
    {
        MwDuzenek d(MwDuzenek::aktif({7}));
        d.link->guncelbutonClick();
        d.port->inject(kartYaniti());
        QVERIFY(d.timer2->isActive());
        // Device 7 becomes inactive, so the update leaves an empty list while the pause started by
        // the card answer is still running.
        d.cihazlar->satirlar = {{7, 0}};
        d.link->guncelbutonClick();
        d.yazilanlar();
        // Firing both timers by hand after the update must write nothing and leave both stopped.
        d.timer1->fire();
        d.timer2->fire();
        QVERIFY(d.yazilanlar().isEmpty());
        QVERIFY(!d.timer1->isActive());
        QVERIFY(!d.timer2->isActive());
    }

    void deviceDeleteStopsTimeOutThenUpdates()
    {
        MwDuzenek d(MwDuzenek::aktif({7, 8}));
        d.link->guncelbutonClick();
        // stopTimer1 only stops the time-out. The poll to 7 already written stays in the port log,
        // and the following update polls 8.
        d.link->stopTimer1();
        QVERIFY(!d.timer1->isActive());
        d.cihazlar->satirlar = MwDuzenek::aktif({8});
        d.link->guncelbutonClick();
        QCOMPARE(d.yazilanlar(), (Frames{"%CA007**\r", "%CA008**\r"}));
    }

    // A post of several device rows announces each one; the list is read once, after
    // the post, and not at all by a stopped link.
    void deviceChangesGiveOneUpdateAfterThePost()
    {
        MwDuzenek d(MwDuzenek::aktif({7, 8}));
        // start polls device 7 at once, and the fired time-out then polls 8.
        d.link->start();
        d.timer1->fire();
        d.yazilanlar();
        d.cihazlar->satirlar = MwDuzenek::aktif({8, 9});
        // The two announcements stop the time-out at once but defer reading the list to a posted
        // event, so nothing is written until the event loop runs.
        d.link->cihazlarDegisti();
        d.link->cihazlarDegisti();
        QVERIFY(!d.timer1->isActive());
        QVERIFY(d.yazilanlar().isEmpty());
        QCoreApplication::processEvents();
        // A single poll, to 8, shows that the two announcements gave one update.
        QCOMPARE(d.yazilanlar(), Frames{"%CA008**\r"});
        QCOMPARE(d.link->yoklamaListesi().size(), 2);

        // A stopped link ignores the announcement, even after posted events run.
        d.link->stop();
        d.link->cihazlarDegisti();
        QCoreApplication::processEvents();
        QVERIFY(d.yazilanlar().isEmpty());
        QVERIFY(!d.timer1->isActive());
    }

    void engineWithoutAnswerLeavesItToTheTimeOut()
    {
        MwDuzenek d(MwDuzenek::aktif({7, 8}));
        d.motor.cevapla = false; // a database error ended the decision
        d.link->guncelbutonClick();
        d.yazilanlar();
        d.port->inject(kartYaniti());
        // No answer means no pause: the time-out stays armed, moves on to 8 and counts a miss on
        // 7.
        QVERIFY(d.yazilanlar().isEmpty());
        QVERIFY(d.timer1->isActive());
        d.timer1->fire();
        QCOMPARE(d.yazilanlar(), Frames{"%CA008**\r"});
        QCOMPARE(int(d.link->yoklamaListesi().at(0).kayip), 1);
    }

    // The passage writer lets events run before it answers: a time-out that fires then
    // moves the poll on, but the answer still belongs to the controller that read the card.
    void answerGoesToTheReaderWhenTheTimeOutMovedOn()
    {
        MwDuzenek d(MwDuzenek::aktif({7, 8}));
        // The time-out fires inside the engine call, while the card from 7 is still being decided.
        d.motor.kararSirasinda = [&d] { d.timer1->fire(); };
        d.link->guncelbutonClick();
        d.yazilanlar();
        d.port->inject(kartYaniti());
        // The poll to 8 is written first, yet the answer still carries address 007 and its card.
        QCOMPARE(d.yazilanlar(), (Frames{"%CA008**\r", "%AP00700bc614eY**\r"}));
    }

    // Bytes arriving while the decision runs must not bring the same reply back.
    void replyIsDecidedOnceWhenBytesArriveDuringTheDecision()
    {
        MwDuzenek d(MwDuzenek::aktif({7}));
        // A CR arriving during the decision runs the receive handler again. The filter drops the
        // CR, and the single engine call shows the reply was not taken a second time.
        d.motor.kararSirasinda = [&d] { d.port->inject("\r"); };
        d.link->guncelbutonClick();
        d.port->inject(kartYaniti());
        QCOMPARE(d.motor.cagrilar.size(), 1);
    }

    // The station may stop, and destroy the link, while the engine lets events in.
    void linkMayGoWhileTheEngineDecides()
    {
        MwDuzenek d(MwDuzenek::aktif({7}));
        // The engine drops its answer target and destroys the link mid-decision, so no answer is
        // attempted through it.
        d.motor.kararSirasinda = [&d] {
            d.motor.cevap = nullptr;
            d.link.reset();
        };
        d.link->guncelbutonClick();
        const QPointer<LoopbackTransport> port(d.port);
        // A second card reply follows in the same read; it must not reach the engine once the link
        // is gone.
        port->inject(QByteArray(kartYaniti()) + "$CA007Y00000001**");
        QVERIFY(!d.link);
        QCOMPARE(d.motor.cagrilar.size(), 1);
        // The port is freed by a deferred delete, so the QPointer turns null only after those
        // posted events are sent.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!port);
    }

    void lostPortIsReopenedByTheNextPoll()
    {
        MwDuzenek d(MwDuzenek::aktif({7}));
        d.link->guncelbutonClick();
        // The link logs the port failure as a warning, and ignoreMessage makes that output
        // expected.
        QTest::ignoreMessage(QtWarningMsg, "port failed: gone");
        Q_EMIT d.port->failed(QStringLiteral("gone"));
        QVERIFY(!d.port->isOpen());
        d.yazilanlar();
        // The next time-out reopens the port (its second open) and sends the poll.
        d.timer1->fire();
        QVERIFY(d.port->isOpen());
        QCOMPARE(d.port->opens, 2);
        QCOMPARE(d.yazilanlar(), Frames{"%CA007**\r"});
    }

    void stopEndsPolling()
    {
        MwDuzenek d(MwDuzenek::aktif({7}));
        // start polls at once, like an update.
        d.link->start();
        QCOMPARE(d.yazilanlar(), Frames{"%CA007**\r"});
        d.link->stop();
        QVERIFY(!d.timer1->isActive());
        // After stop, both an N reply and a card reply are ignored.
        d.port->inject("$CA007N00000000**");
        d.port->inject(kartYaniti());
        QVERIFY(d.yazilanlar().isEmpty());
        QVERIFY(d.motor.cagrilar.isEmpty());
    }

    // Random bytes, valid replies among them, and random timer events: nothing crashes,
    // the poll position stays in the list and every frame written is a whole frame.
    void receiveHandlerSurvivesRandomBytes()
    {
        // The seed is fixed, so a failing run repeats exactly.
        QRandomGenerator rng(77031);
        MwDuzenek d(MwDuzenek::aktif({1, 7, 42, 1234}));
        d.link->guncelbutonClick();
        const QByteArray likely("$$CA**0123456789NYabcdefBDEF\r%");
        const Frames replies{"$CA007Y00bc614e**", "$CA001N00000000**", "$CA042Yffffffff**",
                             "$CA042Y********", "$CA001"};
        for (int i = 0; i < 300000; ++i) {
            // Kind 0 fires the time-out and 1 the pause, 2 injects a whole or partial reply, 3 to
            // 5 inject random bytes, and 6 to 9 inject bytes drawn from the protocol's characters.
            const quint32 kind = rng.bounded(10);
            if (kind == 0) {
                d.timer1->fire();
            } else if (kind == 1) {
                d.timer2->fire();
            } else if (kind == 2) {
                d.port->inject(replies.at(int(rng.bounded(replies.size()))));
            } else {
                QByteArray chunk(int(rng.bounded(1, 24)), Qt::Uninitialized);
                for (char &c : chunk)
                    c = kind < 6 ? char(rng.bounded(256))
                                 : likely.at(int(rng.bounded(likely.size())));
                d.port->inject(chunk);
            }
            // The poll position must stay inside the four-entry list after every event.
            QVERIFY(d.link->yoklamaSirasi() >= 0 && d.link->yoklamaSirasi() < 4);
        }
        const Frames written = d.yazilanlar();
        QVERIFY(!written.isEmpty());
        // Each frame written must be a whole poll or a whole answer.
        for (const QByteArray &f : written) {
            QVERIFY2((f.startsWith("%CA") || f.startsWith("%AP")) && f.endsWith("**\r"),
                     f.constData());
        }
        QVERIFY(!d.motor.cagrilar.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMwBaglantisi)
#include "tst_mwbaglantisi.moc"
