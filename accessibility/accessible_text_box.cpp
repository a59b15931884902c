#include "accessibility/accessible_text_box.h"

#include "accessibility/cell_speech.h"
#include "controls/text_box.h"
#include "controls/text_fit.h"

#include <QAccessibleWidget>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace accessibility {

using namespace controls;
namespace {

// Where a text is cut into the items of one unit: at both ends, and inside
// wherever an item starts or ends, so the gaps between words are items too.
// The finder is only ever moved forward, and the loop stops as soon as it
// does not, so the search ends whatever the text holds.
std::vector<int> cutsOf(const QString& text, QAccessible::TextBoundaryType unit)
{
    const int length = int(text.size());
    std::vector<int> cuts{0};
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
    switch (unit) {
    case QAccessible::CharBoundary: type = QTextBoundaryFinder::Grapheme; break;
    case QAccessible::WordBoundary: type = QTextBoundaryFinder::Word; break;
    case QAccessible::SentenceBoundary: type = QTextBoundaryFinder::Sentence; break;
    default: // a line, a paragraph or the whole text: a text box shows one line
        if (length > 0)
            cuts.push_back(length);
        return cuts;
    }
    QTextBoundaryFinder finder(type, text);
    const auto itemEdge = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    int previous = 0;
    for (int p = int(finder.toNextBoundary()); p > previous && p < length; p = int(finder.toNextBoundary())) {
        if (finder.boundaryReasons() & itemEdge)
            cuts.push_back(p);
        previous = p;
    }
    if (length > 0)
        cuts.push_back(length);
    return cuts;
}

struct Piece {
    QString text;
    int start = -1; // both -1: the offset lies outside the text
    int end = -1;
};

enum class Side { Before, At, After };

// The item of `unit` at `offset`, or the one just before or after it. Past
// the last character there is no character, but the last word, sentence or
// line is still the one the caret stands at.
Piece pieceOf(const QString& text, int offset, QAccessible::TextBoundaryType unit, Side side)
{
    const int length = int(text.size());
    if (offset < 0 || offset > length)
        return {};
    const std::vector<int> cuts = cutsOf(text, unit);
    int start = length;
    int end = length;
    if (offset < length) {
        const auto next = std::upper_bound(cuts.begin(), cuts.end(), offset);
        end = *next;
        start = *(next - 1);
    } else if (unit != QAccessible::CharBoundary && length > 0) {
        start = cuts[cuts.size() - 2];
    }
    switch (side) {
    case Side::At:
        break;
    case Side::Before:
        if (start == 0)
            return {QString(), 0, 0};
        end = start;
        start = *(std::lower_bound(cuts.begin(), cuts.end(), end) - 1);
        break;
    case Side::After:
        if (end == length)
            return {QString(), length, length};
        start = end;
        end = *std::upper_bound(cuts.begin(), cuts.end(), start);
        break;
    }
    return {text.mid(start, end - start), start, end};
}

class AccessibleTextBox : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit AccessibleTextBox(TextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // A grid's cell is an editable table cell, as a spreadsheet's is: a
    // screen reader leaves its role unsaid.
    QAccessible::Role role() const override
    {
        return cellSpeech(box()) ? QAccessible::Cell : QAccessible::EditableText;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        state.readOnly = box()->isReadOnly();
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shown();
        if (const CellSpeech* speech = cellSpeech(box())) {
            if (t == QAccessible::Name)
                return speech->name();
            if (t == QAccessible::Description)
                return speech->description();
        }
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value)
            box()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    // Selection and caret.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || selectionCount() == 0)
            return;
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }
    int selectionCount() const override
    {
        return box()->hasSelectedText() && !box()->selectedOnArrival() ? 1 : 0;
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const int start = inText(startOffset);
        box()->setSelection(start, inText(endOffset) - start);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(inText(position)); }

    // Text.
    QString text(int startOffset, int endOffset) const override
    {
        const int start = inText(startOffset);
        return shown().mid(start, std::max(inText(endOffset) - start, 0));
    }
    int characterCount() const override { return int(shown().size()); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType unit, int* start, int* end) const override
    {
        return answer(pieceOf(shown(), asked(offset), unit, Side::Before), start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType unit, int* start, int* end) const override
    {
        return answer(pieceOf(shown(), asked(offset), unit, Side::At), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType unit, int* start, int* end) const override
    {
        return answer(pieceOf(shown(), asked(offset), unit, Side::After), start, end);
    }
    // A text box's characters all look alike to a screen reader.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        offset = asked(offset);
        const bool inside = offset >= 0 && offset <= characterCount();
        *startOffset = inside ? 0 : -1;
        *endOffset = inside ? characterCount() : -1;
        return QString();
    }

    // Geometry, on the screen.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint inBox = box()->mapFromGlobal(point);
        return box()->rect().contains(inBox) ? box()->cursorPositionAt(inBox) : -1;
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        box()->setCursorPosition(inText(endIndex));
        box()->setCursorPosition(inText(startIndex));
    }

    // Editing.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        const auto [start, end] = std::minmax({inText(startOffset), inText(endOffset)});
        box()->setText(box()->text().replace(start, end - start, text));
    }

private:
    TextBox* box() const { return static_cast<TextBox*>(widget()); }
    // What the box shows, as the characters a screen reader counts.
    QString shown() const { return box()->displayText(); }

    // By convention -2 stands for the caret and -1 for the end of the text.
    int asked(int offset) const
    {
        if (offset == -2)
            return cursorPosition();
        if (offset == -1)
            return characterCount();
        return offset;
    }
    int inText(int offset) const { return std::clamp(asked(offset), 0, characterCount()); }

    static QString answer(Piece piece, int* start, int* end)
    {
        *start = piece.start;
        *end = piece.end;
        return piece.text;
    }

    const QTextLayout& layoutOf(const QString& text) const;

    // The box's text set as the box sets it, kept while the text and font
    // stay: a screen reader asks for a range one character at a time.
    mutable std::unique_ptr<QTextLayout> layout_;
};

const QTextLayout& AccessibleTextBox::layoutOf(const QString& text) const
{
    if (layout_ && layout_->text() == text && layout_->font() == box()->font())
        return *layout_;
    layout_ = std::make_unique<QTextLayout>(text, box()->font());
    layOutLine(*layout_, box()->layoutDirection());
    return *layout_;
}

// Measured from the caret the box itself reports to input methods, whose box
// is centred on the caret line, so the rectangles follow the box wherever it
// places and scrolls its text. What a text too long for the box scrolls out
// of sight is not drawn: it is told at the edge it went past, so that a
// screen reader reviewing the window by place reads the box's characters
// within the box, between its neighbours, and in their order.
QRect AccessibleTextBox::characterRect(int offset) const
{
    const QString text = shown();
    if (offset < 0 || offset >= text.size())
        return QRect();
    const QTextLine line = layoutOf(text).lineAt(0);
    const QRectF caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    const qreal origin = caret.center().x() - line.cursorToX(box()->cursorPosition());
    const qreal a = origin + line.cursorToX(offset);
    const qreal b = origin + line.cursorToX(offset + 1);
    const QRect inside = box()->rect().marginsRemoved(QMargins(1, 1, 1, 1));
    const auto across = [&](qreal x) { return std::clamp(qRound(x), inside.left(), inside.right() + 1); };
    const int left = across(std::min(a, b));
    const int right = across(std::max(a, b));
    const int top = std::clamp(qRound(caret.top()), inside.top(), inside.bottom() + 1);
    const int bottom = std::clamp(qRound(caret.top() + line.height()), top, inside.bottom() + 1);
    const QRect inBox(left, top, right - left, bottom - top);
    return inBox.translated(box()->mapToGlobal(QPoint(0, 0)));
}

} // namespace

QAccessibleInterface* accessibleTextBox(TextBox* box)
{
    return new AccessibleTextBox(box);
}

} // namespace accessibility
