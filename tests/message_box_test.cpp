/*
 * Shows a message box through form::messageBox for each row's application title and prompt, and
 * checks the box's width against the title bar's need and the prompt's advance.
 * support::closeNextMessageBox is armed before the box is shown, and its whileOpen hook reads the
 * box while it is the active modal widget. The recorded title, text and icon are checked once
 * messageBox returns.
 */
#include "desktop/application_title.h"
#include "form/message_box.h"
#include "support.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>

// The message box is wide enough for its whole title in a title bar: the
// title in the desktop's title font, bold as many desktops draw it, and at
// least three title-bar buttons of 24 pixels. Its content stays as it was.
class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::prepare(); }
    // Rows change the application title, so it is put back after each row for later rows and
    // tests.
    void cleanup() { desktop::setApplicationTitle(QStringLiteral("VASTRELO")); }
    void wideEnoughForItsTitle_data();
    void wideEnoughForItsTitle();
};

void MessageBoxTest::wideEnoughForItsTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("the program's") << "VASTRELO" << "GANASTES";
    QTest::newRow("a long title") << "VASTRELO # 1 KESTIA, LUVEN Y GRISOL" << "GANASTES";
    QTest::newRow("a prompt wider than the title") << "V" << QString(60, 'W');
}

void MessageBoxTest::wideEnoughForItsTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, prompt);
    desktop::setApplicationTitle(title);
    auto seen = support::closeNextMessageBox();
    int width = 0;
    int promptWidth = 0;
    seen->whileOpen = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        width = box->width();
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == prompt)
                promptWidth = label->fontMetrics().horizontalAdvance(prompt);
    };
    form::messageBox(prompt);
    QVERIFY(seen->shown);
    QCOMPARE(seen->title, title);
    QCOMPARE(seen->text, prompt);
    QCOMPARE(seen->icon, QMessageBox::NoIcon);
    QVERIFY(promptWidth > 0);

    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    // For the title, the bold title font's advance plus 72 pixels for three 24-pixel buttons.
    const int needed = QFontMetrics(titleFont).horizontalAdvance(title) + 3 * 24;
    QVERIFY2(width >= needed, qPrintable(QString("%1 wide, the title bar needs %2").arg(width).arg(needed)));
    QVERIFY2(width >= promptWidth, qPrintable(QString("%1 wide, the prompt needs %2").arg(width).arg(promptWidth)));
    // The width may exceed the larger of the two needs by at most 300 pixels; in the last row the
    // 60-character prompt, not the single-letter title, sets that bound.
    QVERIFY2(width <= std::max(needed, promptWidth) + 300, qPrintable(QString("%1 wide").arg(width)));
}

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
