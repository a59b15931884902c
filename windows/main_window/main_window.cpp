#include "windows/main_window/main_window.h"

#include "accessibility/accessibility.h"
#include "controls/check_box.h"
#include "controls/frame.h"
#include "controls/image_box.h"
#include "controls/label.h"
#include "controls/menu_bar.h"
#include "form/builder.h"
#include "form/message_box.h"
#include "form/send_keys.h"
#include "puzzle/word_check.h"
#include "windows/forms.h"

#include <QAction>

namespace main_window {
namespace {

// A screen reader reads nothing for an empty cell, and small letters only a
// little higher than capitals, which the check tells apart: both are said
// in words. Nothing says whether a letter is right.
QString describeCell(const QString& text, const QString& runs)
{
    const Holdings& holdings = mainLayout().holdings;
    const bool lower = text.toUpper() != text;
    const bool upper = text.toLower() != text;
    const char* holding = text.isEmpty() ? holdings.empty
                        : lower && upper ? holdings.mixedCase
                        : lower          ? holdings.lowerCase
                                         : nullptr;
    return holding ? QString::fromUtf8(holding) + QStringLiteral(". ") + runs : runs;
}

} // namespace

using form::build;

MainWindow::MainWindow() : Window(mainLayout().window)
{
    const MainLayout& layout = mainLayout();
    form::PictureBatch pictures(layout.images);
    setKeyPreview(true);
    std::vector<form::TabStop> tabStops;

    for (std::size_t i = 0; i < text_.size(); ++i) {
        text_[i] = build(client(), layout.cells[i]);
        accessibility::describeByText(text_[i], [runs = QString::fromUtf8(layout.cells[i].accessibleDescription)](
                                              const QString& text) { return describeCell(text, runs); });
        tabStops.emplace_back(layout.cells[i].tabIndex, text_[i]);
    }
    for (std::size_t i = 0; i < frame_.size(); ++i) {
        frame_[i] = build(client(), layout.frames[i]);
        tabStops.emplace_back(layout.frames[i].tabIndex, frame_[i]);
    }
    for (std::size_t i = 0; i < check_.size(); ++i) {
        const form::CheckBoxRecord& record = layout.checks[i];
        check_[i] = build(frame_[record.frame], record);
        connect(check_[i], &QAbstractButton::clicked, this, [this, word = int(i) + 1] { Check_Click(word); });
        tabStops.emplace_back(record.tabIndex, check_[i]);
    }
    for (std::size_t i = 0; i < label_.size(); ++i) {
        label_[i] = build(client(), layout.labels[i]);
        tabStops.emplace_back(layout.labels[i].tabIndex, label_[i]);
    }
    for (std::size_t i = 0; i < image_.size(); ++i)
        image_[i] = build(client(), layout.images[i], pictures.take(i));
    for (int word = 1; word <= puzzle::wordCount; ++word)
        sayOutcome(word, layout.outcomes.unchecked);

    for (std::size_t i = 0; i < menu_.size(); ++i)
        menu_[i] = build(commandBar(), layout.menu[i]);
    connect(SAL(), &QAction::triggered, this, &MainWindow::SAL_Click);
    connect(mnuautor(), &QAction::triggered, this, &MainWindow::mnuautor_Click);

    form::setTabOrder(std::move(tabStops));
    Text(1)->setFocus();
}

void MainWindow::Check_Click(int word)
{
    const puzzle::Word& w = puzzle::word(word);
    std::vector<QByteArray> cellTexts;
    for (int cell : w.cells)
        cellTexts.push_back(Text(cell)->text().toUtf8());
    const std::vector<std::string_view> texts(cellTexts.begin(), cellTexts.end());

    const Outcomes& outcomes = mainLayout().outcomes;
    if (puzzle::isRight(word, texts)) {
        Label(1)->announce();
        Label(2)->setVisible(false);
        Image(w.statusImage)->setPicture(Image(w.rightSource)->picture());
        sayOutcome(word, outcomes.right);
    } else {
        Label(2)->announce();
        Label(1)->setVisible(false);
        Image(w.statusImage)->setPicture(Image(w.wrongSource)->picture());
        sayOutcome(word, outcomes.wrong);
    }
    if (puzzle::isLastWord(word))
        form::messageBox(QStringLiteral("GANASTES"));
}

void MainWindow::sayOutcome(int word, const char* outcome)
{
    const QString said = QString::fromUtf8(outcome);
    const QString statusName = QString::fromUtf8(mainLayout().statusName).arg(word).arg(said);
    Image(puzzle::word(word).statusImage)->setAccessibleName(statusName);
    Check(word)->setAccessibleDescription(said);
}

void MainWindow::sayNewCrossword()
{
    accessibility::describeOnArrival(this, QString::fromUtf8(mainLayout().newCrossword));
}

void MainWindow::SAL_Click()
{
    form::FormBase::endProgram();
}

void MainWindow::mnuautor_Click()
{
    // All three within this one handler, so no input reaches the About
    // window between its showing and its disabling.
    Form2().show();
    Form2().setEnabled(false);
    Form1().unload();
}

void MainWindow::Form_KeyPress(std::int16_t& keyAscii)
{
    if (keyAscii == form::KeyReturn) {
        form::sendKeys(QStringLiteral("{tab}"));
        keyAscii = 0;
    }
}

void MainWindow::Form_KeyDown(std::int16_t& keyCode, int)
{
    if (keyCode == form::KeyUp) {
        form::sendKeys(QStringLiteral("+{tab}"));
        keyCode = 0;
    } else if (keyCode == form::KeyDown) {
        form::sendKeys(QStringLiteral("{tab}"));
        keyCode = 0;
    }
}

} // namespace main_window
