#include "form/input_order.h"
#include "form/out_of_turn.h"

#include <QContextMenuEvent>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

// Keys an input method answered at once come ahead of earlier keys whose
// answers are on their way; they go on again in the order they were read.
class OutOfTurnTest : public QObject {
    Q_OBJECT
private slots:
    void keysGoInTheOrderRead_data();
    void keysGoInTheOrderRead();
};

void OutOfTurnTest::keysGoInTheOrderRead_data()
{
    // Steps, one a word: "p5@1" the platform reads key 5 pressed at time 1
    // ("r" released); "+p5@1" that key comes from the platform's queue, as
    // one the input method answered at once; "!p5@1" it comes as the method
    // answers; "=é" the method sends é as it answers; "menu" a context menu
    // asked for from the keyboard comes from the queue; "run" the calls
    // posted meanwhile run. What goes on, in order: a key, a letter, or
    // "menu".
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("handedOn");
    QTest::newRow("keys answered in turn go at once") << "p38@1 r38@2 !p38@1 !r38@2" << "p38 r38";
    QTest::newRow("a key after one the method took goes at once as it answers")
        << "p48@1 p38@2 !p38@2" << "p38";
    QTest::newRow("a key answered at once waits for an earlier answer")
        << "p38@1 p39@2 +p39@2 !p38@1 run" << "p38 p39";
    QTest::newRow("what comes after a key held waits behind it")
        << "p38@1 p39@2 p40@3 +p39@2 !p40@3 !p38@1 run run" << "p38 p39 p40";
    QTest::newRow("a key answered at once goes once the earlier ones turn out taken")
        << "p48@1 r48@2 p39@3 +p39@3 run" << "p39";
    QTest::newRow("a key answered at once with nothing before it goes at once") << "p38@1 +p38@1" << "p38";
    QTest::newRow("a context menu goes with the key that asked for it, held")
        << "p38@1 p135@2 menu +p135@2 !p38@1 run" << "p38 menu p135";
    QTest::newRow("a context menu goes with the key that asked for it, in turn")
        << "p38@1 p135@2 !p38@1 menu +p135@2" << "p38 menu p135";
    QTest::newRow("keys that come out of turn go on in the order read")
        << "p38@1 p39@2 p40@3 +p40@3 +p39@2 !p38@1 run run" << "p38 p39 p40";
    QTest::newRow("a letter the method sends for a press after a held key waits behind it")
        << "p38@1 p39@2 p26@3 r26@4 +p39@2 !p38@1 =é !r26@4 run run" << "p38 p39 é r26";
    QTest::newRow("a letter the method sends for a press before a held key goes at once")
        << "p26@1 p39@2 +p39@2 =é run" << "é p39";
    QTest::newRow("keys held after the catch-up was asked for wait for the next")
        << "p38@1 p39@2 p40@3 p41@4 +p39@2 !p38@1 run +p41@4 !p40@3 run" << "p38 p39 p40 p41";
}

void OutOfTurnTest::keysGoInTheOrderRead()
{
    QFETCH(QString, steps);
    QFETCH(QString, handedOn);
    QObject window;
    form::InputOrder order;
    QStringList out;
    const auto describe = [&](const QEvent& event) {
        if (event.type() == QEvent::ContextMenu)
            return QStringLiteral("menu");
        if (event.type() == QEvent::InputMethod)
            return static_cast<const QInputMethodEvent&>(event).commitString();
        const auto& key = static_cast<const QKeyEvent&>(event);
        return QStringLiteral("%1%2").arg(key.type() == QEvent::KeyPress ? 'p' : 'r').arg(key.nativeScanCode());
    };
    form::OutOfTurn outOfTurn(window, order, [&](QEvent& event) {
        if (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease)
            order.keyArrived(static_cast<QKeyEvent&>(event));
        out << describe(event);
    });
    QDBusPendingCallWatcher answer(QDBusPendingCall::fromCompletedCall(QDBusMessage()));
    QEvent answerDelivered(QEvent::MetaCall);
    QEvent somethingElse(QEvent::Timer);
    // As the toolkit delivers input: it is dealt with here or goes on.
    const auto deliver = [&](QEvent& event) {
        if (outOfTurn.hold(&event, true))
            return;
        if (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease)
            order.keyArrived(static_cast<QKeyEvent&>(event));
        out << describe(event);
    };
    for (const QString& step : steps.split(' ')) {
        if (step == "run") {
            QCoreApplication::sendPostedEvents(&window);
        } else if (step.startsWith('=')) {
            form::OutOfTurn::notice(answer, answerDelivered);
            QInputMethodEvent text;
            text.setCommitString(step.mid(1));
            deliver(text);
        } else if (step == "menu") {
            form::OutOfTurn::notice(window, somethingElse);
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint());
            deliver(menu);
        } else {
            const QChar how = step.at(0);
            const QString key = how == '+' || how == '!' ? step.mid(1) : step;
            const bool press = key.startsWith('p');
            const quint32 code = key.mid(1).section('@', 0, 0).toUInt();
            const quint32 time = key.section('@', 1).toUInt();
            if (how != '+' && how != '!') {
                order.keyRead({press, code, time});
                continue;
            }
            form::OutOfTurn::notice(how == '!' ? static_cast<QObject&>(answer) : window,
                                    how == '!' ? answerDelivered : somethingElse);
            QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, code, 0,
                            0);
            event.setTimestamp(time);
            deliver(event);
        }
    }
    QCOMPARE(out.join(' '), handedOn);
    QVERIFY(!order.awaitsKeys());
}

QTEST_MAIN(OutOfTurnTest)
#include "out_of_turn_test.moc"
