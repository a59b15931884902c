#include "form/input_order.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

// Letters an input method composes keep their place among the keys the
// platform read around them, whichever of those keys the method took.
class InputOrderTest : public QObject {
    Q_OBJECT
private slots:
    void lettersKeepTheirPlace_data();
    void lettersKeepTheirPlace();
};

void InputOrderTest::lettersKeepTheirPlace_data()
{
    // Steps, one a word: "p5@1" the platform reads key 5 pressed at time 1
    // ("r" released); "=é" the input method sends é while the platform
    // reads the key read last; "+p5@1" that key arrives; "due" hands on the
    // texts that no longer wait. What is handed on, in order: "é" for a
    // text, "key p5" for a key, "taken" where the method took a press read
    // before the arriving key.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("handedOn");
    QTest::newRow("a text with nothing read before it goes at once")
        << "p9@1 =x +p9@1" << "x key p9";
    QTest::newRow("a letter composed behind queued keys waits for them")
        << "p36@1 r36@2 p34@3 r34@4 p26@5 =é +p36@1 +r36@2 +r34@4 due"
        << "key p36 key r36 taken key r34 é";
    QTest::newRow("a letter goes before the key read after it")
        << "p34@1 p26@2 =é p27@3 +p27@3" << "taken é key p27";
    QTest::newRow("two letters composed ahead keep their order")
        << "p36@1 p34@2 p26@3 =á p34@4 p30@5 =ú +p36@1 due r36@6 +r36@6" << "key p36 taken á ú key r36";
    QTest::newRow("a key read twice is told apart by its time")
        << "p38@1 r38@2 p38@3 =a +p38@3 due" << "taken key p38 a";
    QTest::newRow("a release the method took is no press taken")
        << "p38@1 r38@2 p39@3 +p38@1 +p39@3" << "key p38 key p39";
    QTest::newRow("a key never read is handed on alone")
        << "p38@1 +p50@7 +p38@1" << "key p50 key p38";
    QTest::newRow("a click waits for the keys typed before it")
        << "p38@1 r38@2 click p39@3 r39@4 ? +p38@1 ? +r38@2 ?" << "waits key p38 waits key r38 free";
    QTest::newRow("a click waits for a release that shows the method took its press")
        << "p48@1 r48@2 click ? +r48@2 ?" << "waits taken key r48 free";
    QTest::newRow("a click waits neither for keys after it nor for a key held over it")
        << "p38@1 click r38@2 p39@3 r39@4 ?" << "free";
}

void InputOrderTest::lettersKeepTheirPlace()
{
    QFETCH(QString, steps);
    QFETCH(QString, handedOn);
    form::InputOrder order;
    QStringList out;
    std::uint64_t click = 0;
    const auto handOn = [&](std::vector<std::unique_ptr<QInputMethodEvent>> texts) {
        for (const auto& text : texts)
            out << text->commitString();
    };
    for (const QString& step : steps.split(' ')) {
        if (step == "due") {
            handOn(order.takeDue());
        } else if (step == "click") {
            click = order.readSoFar();
        } else if (step == "?") {
            out << (order.awaitsKeystrokes(click) ? "waits" : "free");
        } else if (step.startsWith('=')) {
            QInputMethodEvent text;
            text.setCommitString(step.mid(1));
            if (!order.keep(text))
                out << step.mid(1);
        } else {
            const bool arrives = step.startsWith('+');
            const QString key = arrives ? step.mid(1) : step;
            const bool press = key.startsWith('p');
            const quint32 code = key.mid(1).section('@', 0, 0).toUInt();
            const quint32 time = key.section('@', 1).toUInt();
            if (!arrives) {
                order.keyRead({press, code, time});
                continue;
            }
            QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, code,
                            0, 0);
            event.setTimestamp(time);
            form::InputOrder::Arrival arrival = order.keyArrived(event);
            if (arrival.pressTaken)
                out << "taken";
            handOn(std::move(arrival.textBefore));
            out << QStringLiteral("key %1%2").arg(press ? 'p' : 'r').arg(code);
        }
    }
    QCOMPARE(out.join(' '), handedOn);
    QVERIFY(!order.hasDue());
}

QTEST_MAIN(InputOrderTest)
#include "input_order_test.moc"
