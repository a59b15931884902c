#include "form/composition_focus.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "support.h"

namespace {

// Controls in a tab order of their own, unlike the order they were made
// in, among ones Tab passes over: disabled, hidden, or never focused.
class Controls {
public:
    Controls()
    {
        auto* layout = new QVBoxLayout(&window);
        for (const char* name : {"a", "b", "off", "hidden", "label", "c", "tick"}) {
            QWidget* control = QByteArray(name) == "tick" ? static_cast<QWidget*>(new QCheckBox(name))
                                                           : new QLineEdit(QString::fromLatin1(name) + " text");
            control->setObjectName(QString::fromLatin1(name));
            layout->addWidget(control);
        }
        find("off")->setEnabled(false);
        find("hidden")->hide();
        find("label")->setFocusPolicy(Qt::NoFocus);
        QWidget::setTabOrder(find("c"), find("a"));
        QWidget::setTabOrder(find("a"), find("tick"));
        QWidget::setTabOrder(find("tick"), find("b"));
    }
    QWidget* find(const QString& name) const { return window.findChild<QWidget*>(name); }
    // Where the keyboard is, and which line edits show a selection.
    QString state() const
    {
        QStringList selected;
        for (auto* box : window.findChildren<QLineEdit*>())
            if (box->hasSelectedText())
                selected << box->objectName() + '=' + box->selectedText();
        return window.focusWidget()->objectName() + " | " + selected.join(' ');
    }
    void start(const QString& at)
    {
        for (auto* box : window.findChildren<QLineEdit*>())
            box->deselect();
        find(at)->setFocus(Qt::OtherFocusReason);
    }

    QWidget window;
};

} // namespace

// The move that keeps an input method's composition goes where Tab and
// Shift+Tab go, and leaves the text boxes as they do: the text of the one
// arrived at selected, the one left without a selection.
class CompositionFocusTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::prepare(); }
    void goesWhereTabGoes_data();
    void goesWhereTabGoes();
    void goesWhereAClickGoes_data();
    void goesWhereAClickGoes();
};

void CompositionFocusTest::goesWhereTabGoes_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("forward");
    for (const char* from : {"a", "b", "c", "tick"}) {
        QTest::newRow(qPrintable(QStringLiteral("Tab from %1").arg(from))) << from << true;
        QTest::newRow(qPrintable(QStringLiteral("Shift+Tab from %1").arg(from))) << from << false;
    }
}

void CompositionFocusTest::goesWhereTabGoes()
{
    QFETCH(QString, from);
    QFETCH(bool, forward);
    Controls controls;
    controls.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&controls.window, support::patience));

    controls.start(from);
    QTest::keyClick(controls.window.focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                    forward ? Qt::NoModifier : Qt::ShiftModifier);
    const QString byTab = controls.state();
    QVERIFY(!byTab.startsWith(from + ' '));

    controls.start(from);
    QVERIFY(form::moveKeepingComposition(controls.window, forward));
    QCOMPARE(controls.state(), byTab);
}

// A click on a disabled control, or one that is never focused, leaves the
// keyboard where it was.
void CompositionFocusTest::goesWhereAClickGoes_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a text box") << "c" << true;
    QTest::newRow("a check box") << "tick" << true;
    QTest::newRow("a disabled text box") << "off" << false;
    QTest::newRow("a control never focused") << "label" << false;
}

void CompositionFocusTest::goesWhereAClickGoes()
{
    QFETCH(QString, clicked);
    QFETCH(bool, taken);
    Controls controls;
    controls.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&controls.window, support::patience));
    const QPoint at = controls.find(clicked)->geometry().center();

    controls.start("a");
    QTest::mouseClick(controls.find(clicked), Qt::LeftButton);
    const QString byClick = controls.state();

    controls.start("a");
    QCOMPARE(form::clickKeepingComposition(controls.window, at), taken);
    QCOMPARE(controls.state(), byClick);
}

QTEST_MAIN(CompositionFocusTest)
#include "composition_focus_test.moc"
