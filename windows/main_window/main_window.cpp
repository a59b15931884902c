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
#include <algorithm>
#include <cstdlib>

namespace main_window {
namespace {

// A cell's name is what it shows: a screen reader reads nothing for an
// empty cell, so it says so.
QString cellName(const QString& text)
{
    return text.isEmpty() ? QString::fromUtf8(mainLayout().holdings.empty) : text;
}

// Small letters sound only a little higher than capitals, and the check
// tells them apart: they are said in words. Nothing says whether a letter
// is right.
const char* caseOf(const QString& text)
{
    const Holdings& holdings = mainLayout().holdings;
    const bool lower = text.toUpper() != text;
    const bool upper = text.toLower() != text;
    return lower && upper ? holdings.mixedCase : lower ? holdings.lowerCase : nullptr;
}

// Where cell `to` stands in the line of cells that the keyboard moved along
// to reach it from its neighbour `from`; empty when `from` is no neighbour
// of it in a line.
QString placeAlongLine(int from, int to)
{
    const puzzle::GridPlace a = puzzle::place(from);
    const puzzle::GridPlace b = puzzle::place(to);
    const puzzle::Runs runs = puzzle::runsThrough(to);
    puzzle::RunPlace run;
    if (a.row == b.row && std::abs(a.column - b.column) == 1)
        run = runs.across;
    else if (a.column == b.column && std::abs(a.row - b.row) == 1)
        run = runs.down;
    if (!run.length)
        return {};
    return QString::fromUtf8(mainLayout().runPlace).arg(run.position).arg(run.length);
}

} // namespace

// What changed, and no more: a move to the next cell of a line the player
// was in says the place in that line; arriving from anywhere else, after a
// jump or at the end of a line, the whole place: row, column and every line
// through the cell. Coming back from the menu bar, where the cell kept the
// focus, only what it holds.
QString MainWindow::describeCell(int cell, const QString& text, const accessibility::Arrival& arrival) const
{
    QStringList said;
    if (const char* letters = caseOf(text))
        said << QString::fromUtf8(letters);
    if (!arrival.returned) {
        const int from = cellNumber(arrival.from);
        const QString along = from ? placeAlongLine(from, cell) : QString();
        const form::TextBoxRecord& record = mainLayout().cells[cell - 1];
        said << (along.isEmpty() ? QString::fromUtf8(record.accessibleName) + QStringLiteral(". ")
                                       + QString::fromUtf8(record.accessibleDescription)
                                 : along);
    }
    return said.join(QStringLiteral(". "));
}

int MainWindow::cellNumber(const QObject* box) const
{
    if (!box)
        return 0;
    const auto at = std::find(text_.begin(), text_.end(), box);
    return at == text_.end() ? 0 : int(at - text_.begin()) + 1;
}

using form::build;

MainWindow::MainWindow() : Window(mainLayout().window)
{
    const MainLayout& layout = mainLayout();
    form::PictureBatch pictures(layout.images);
    setKeyPreview(true);
    std::vector<form::TabStop> tabStops;

    for (std::size_t i = 0; i < text_.size(); ++i) {
        text_[i] = build(client(), layout.cells[i]);
        accessibility::speakAsCell(text_[i], {cellName, [this, cell = int(i) + 1](const QString& text,
                                                                                 const accessibility::Arrival& arrival) {
                                               return describeCell(cell, text, arrival);
                                           }});
        tabStops.emplace_back(layout.cells[i].tabIndex, text_[i]);
    }
    for (std::size_t i = 0; i < frame_.size(); ++i) {
        frame_[i] = build(client(), layout.frames[i]);
        accessibility::sayCaptionOnEntering(frame_[i]);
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
    accessibility::describe(Check(word), said);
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
