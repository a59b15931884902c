#pragma once

#include <QAbstractButton>

namespace controls {

// A two-state check box whose caption wraps within the box, as long clue
// texts need. A click or the space bar flips the mark, then emits clicked().
class CheckBox : public QAbstractButton {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);

    void setBoxAtRight(bool atRight);
    // Whether screen readers hear the mark: where it means nothing, they
    // hear a button that does what a click does.
    bool markSpoken() const { return markSpoken_; }
    void setMarkSpoken(bool spoken) { markSpoken_ = spoken; }
    QSize sizeHint() const override;
    // Where the caption is drawn, wrapped at word boundaries.
    QRect captionRect() const;
    static constexpr int captionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QRect indicatorRect() const;
    void drawIndicator(QPainter& painter) const;
    void drawCaption(QPainter& painter, const QRect& area) const;

    bool boxAtRight_ = false;
    bool markSpoken_ = true;
};

} // namespace controls
