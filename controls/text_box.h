#pragma once

#include <QLineEdit>

namespace controls {

// A single-line text box: it keeps whatever it is given, with no length
// limit, filter or case conversion. A class of the toolkit's own, so that
// how it is drawn and what screen readers learn of it can be the toolkit's
// too, without touching any other line edit.
//
// Its text always shows whole. A box as small as a grid cell has no room
// for a capital's accent above the font's line box, nor always for a
// descender below it, so the line is placed by its ink: where the line box
// puts it when the ink fits inside the border, else moved down or up just
// as far as the ink needs, and drawn smaller only when the ink is taller
// than the inside of the box, or several characters are wider. The caret,
// the selection and an input method's unfinished text go with the line,
// and cursorRect() says where. The text is fitted as it changes, and when
// the box is resized, moved or shown on another screen (text_fit.h finds
// the place and size); painting only draws.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // Whether the whole text is selected only because the keyboard arrived,
    // as a text box does so that typing replaces it: nobody chose that
    // selection, so a screen reader is not told of it, on arrival or as it
    // goes when the keyboard leaves.
    bool selectedOnArrival() const { return selectedOnArrival_; }

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // What fitting the text depends on; the ink is measured again only
    // when it changes.
    struct FitInput {
        QString shown;
        QFont font;
        QSize size;
        qreal ratio = 0;
        qreal phase = 0; // where the box's top falls within a device pixel
        bool operator==(const FitInput&) const = default;
    };

    void fitText();
    // How the box's painter will map it onto its window's pixels.
    QTransform toDevice() const;
    void placeLine(int lineTop);
    void drawSelectedInk(QPainter& painter);
    QColor borderColour() const;

    QFont designed_;  // as the layout gave it, before any shrinking
    QString preedit_; // an input method's text at the caret, not yet committed
    int preeditCursor_ = 0; // where the caret is within it
    FitInput fitFor_;
    int lineTop_ = 0; // where the fitted line box starts, in the box's pixels
    QFont fitted_;
    bool refitting_ = false;
    bool selectedOnArrival_ = false;
};

} // namespace controls
