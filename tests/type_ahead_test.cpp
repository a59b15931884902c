#include "form/type_ahead.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include "support.h"

namespace {

// A cell that notes a context menu asked of it, and what it held then,
// instead of opening one.
class Cell : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    QStringList* menus = nullptr;
    int number = 0;

protected:
    void contextMenuEvent(QContextMenuEvent*) override { *menus << QStringLiteral("%1:%2").arg(number).arg(text()); }
};

// A window of four cells whose Enter moves to the next one by a
// synthesized Tab, as the crossword's handler does, with everything typed
// passing through the type-ahead first.
class Typing : public QObject {
public:
    Typing()
    {
        auto* layout = new QVBoxLayout(&window);
        for (Cell*& cell : cells) {
            cell = new Cell;
            cell->menus = &menus;
            cell->number = int(&cell - cells.data()) + 1;
            layout->addWidget(cell);
        }
        qApp->installEventFilter(this);
    }
    ~Typing() override { qApp->removeEventFilter(this); }

    QWidget window;
    std::array<Cell*, 4> cells{};
    form::TypeAhead typeAhead{window};
    QStringList notices; // where each notice came, by cell number
    QStringList menus;   // where each context menu was asked, and what that cell held

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (receiver != window.focusWidget())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
            break;
        default:
            if (event->type() != notice)
                return false;
        }
        if (typeAhead.hold(event))
            return true;
        if (event->type() == notice) {
            notices << QString::number(cellNumber(receiver));
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
            typeAhead.queueKeystroke(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            return true;
        }
        return false;
    }

public:
    static inline const QEvent::Type notice = QEvent::Type(QEvent::registerEventType());

    int cellNumber(const QObject* widget) const
    {
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i] == widget)
                return int(i) + 1;
        return 0;
    }
};

} // namespace

// What was typed behind a synthesized move waits for it, and goes on in the
// order typed to whatever has the focus by then: keys, an input method's
// text, a context menu asked for from the keyboard, the window's own
// notices, and input that came by another way.
class TypeAheadTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::prepare(); }
    void inputFollowsTheMoves_data();
    void inputFollowsTheMoves();
};

void TypeAheadTest::inputFollowsTheMoves_data()
{
    // Items: a character, "Enter", "ime:X" (an input method's text),
    // "menu" (the context menu key), "notice", "take:X" (a key that came
    // by another way, taken behind what waits).
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("cells");   // what each cell then holds
    QTest::addColumn<QString>("menus");   // context menus asked: cell and its text then
    QTest::addColumn<QString>("notices"); // the cells the notices came to
    QTest::newRow("letters between moves") << "a Enter b Enter c" << "a|b|c|" << "" << "";
    QTest::newRow("moves in a row") << "Enter Enter Enter d" << "|||d" << "" << "";
    QTest::newRow("an input method's text between moves") << "ime:é Enter ime:ü Enter c" << "é|ü|c|" << "" << "";
    QTest::newRow("the context menu key opens where the move leads, in its turn")
        << "a Enter b menu c" << "a|bc||" << "2:b" << "";
    QTest::newRow("context menus after moves and letters")
        << "menu a Enter menu b Enter c menu" << "a|b|c|" << "1: 2: 3:c" << "";
    QTest::newRow("a notice keeps its turn") << "a Enter notice b Enter notice" << "a|b||" << "" << "2 3";
    QTest::newRow("input taken from elsewhere goes behind what waits")
        << "a Enter take:b c" << "a|bc||" << "" << "";
}

void TypeAheadTest::inputFollowsTheMoves()
{
    QFETCH(QString, input);
    QFETCH(QString, cells);
    QFETCH(QString, menus);
    QFETCH(QString, notices);
    Typing typing;
    typing.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&typing.window, support::patience));
    typing.cells[0]->setFocus();
    QWindow* handle = typing.window.windowHandle();

    // All of it waiting before the window handles any, as a busy program
    // finds it.
    for (const QString& item : input.split(' ')) {
        if (item.startsWith("ime:")) {
            QMetaObject::invokeMethod(qApp, [text = item.mid(4)] {
                QInputMethodEvent commit;
                commit.setCommitString(text);
                QCoreApplication::sendEvent(QGuiApplication::focusObject(), &commit);
            }, Qt::QueuedConnection);
        } else if (item == "menu") {
            QMetaObject::invokeMethod(qApp, [] {
                QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint());
                QCoreApplication::sendEvent(QApplication::focusWidget(), &menu);
            }, Qt::QueuedConnection);
        } else if (item == "notice") {
            QMetaObject::invokeMethod(qApp, [&typing] {
                if (!typing.typeAhead.queue(std::make_unique<QEvent>(Typing::notice)))
                    typing.notices << QString::number(typing.cellNumber(QApplication::focusWidget()));
            }, Qt::QueuedConnection);
        } else if (item.startsWith("take:")) {
            QMetaObject::invokeMethod(qApp, [&typing, text = item.mid(5)] {
                typing.typeAhead.take(QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text));
            }, Qt::QueuedConnection);
        } else {
            const int key = item == "Enter" ? int(Qt::Key_Return) : int(Qt::Key_unknown);
            const QString text = item == "Enter" ? QStringLiteral("\r") : item;
            QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
            QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        }
    }
    const auto held = [&] {
        QStringList texts;
        for (Cell* cell : typing.cells)
            texts << cell->text();
        return texts.join('|') + " / " + typing.menus.join(' ') + " / " + typing.notices.join(' ');
    };
    const QString expected = cells + " / " + menus + " / " + notices;
    WAIT_COMPARE(held(), expected);
    // Nothing is left waiting: the next key goes straight to the cell.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused, Qt::Key_K);
    QVERIFY(static_cast<QLineEdit*>(focused)->text().endsWith('k'));
}

QTEST_MAIN(TypeAheadTest)
#include "type_ahead_test.moc"
