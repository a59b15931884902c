#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

namespace controls {
class MenuBar;
class TextBox;
} // namespace controls

namespace accessibility {

using controls::TextBox;

// How the keyboard reached a grid cell, which decides how much of its place
// a screen reader is told again.
struct Arrival {
    // The cell the keyboard left for this one, when it came straight from a
    // cell; null when it came from anywhere else.
    const TextBox* from = nullptr;
    // The keyboard came back from the window's menu bar to the cell it
    // never left: only what the cell holds is news.
    bool returned = false;
};

// What a screen reader hears of a grid cell. The name is what the cell
// shows, asked afresh each time; the description says what the name does
// not, and as much of the place as the way the keyboard came needs.
struct CellWords {
    std::function<QString(const QString& text)> name;
    std::function<QString(const QString& text, const Arrival& arrival)> description;
};

// Keeps what screen readers know of one cell up to date: its name as the
// text changes, its description as the keyboard arrives. A description that
// changes while the cell has the keyboard is told once the keyboard has
// left it, as screen readers say such news aloud, so each letter typed is
// heard alone; asked, the description is always what the cell holds now.
class CellSpeech : public QObject {
    Q_OBJECT
public:
    CellSpeech(TextBox* box, CellWords words);

    QString name() const;
    QString description() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrive(const Arrival& arrival);
    void tellName();
    void tellDescription();

    TextBox* box_;
    CellWords words_;
    Arrival arrival_;
    QPointer<controls::MenuBar> bar_;
    QString toldName_;
    QString toldDescription_;
};

// The speech of a grid cell, or null for a text box that is no cell.
const CellSpeech* cellSpeech(const TextBox* box);

} // namespace accessibility
