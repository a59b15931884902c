#pragma once

#include <QWidget>

namespace controls {

// A container with an etched border and its caption set into the top edge.
// Controls inside it are placed from its top left corner.
class Frame : public QWidget {
    Q_OBJECT
public:
    Frame(const QString& caption, QWidget* parent = nullptr);
    QString caption() const { return caption_; }
    // The caption's words, without the rules of quote marks a caption may
    // draw on either side of them, which a screen reader would read aloud.
    QString captionWords() const;
    // Where the caption is drawn, over the border.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
};

} // namespace controls
