#pragma once

#include "controls/click.h"

#include <QLabel>

namespace controls {

// A caption that can be clicked: a press and a release on it. An announced
// caption is a notification to screen readers, said each time it is shown.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& text, QWidget* parent = nullptr, bool announced = false);

    bool announced() const { return announced_; }
    // Shows the caption and has a screen reader say it, even when it was
    // showing already.
    void announce();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ClickTracker click_;
    bool announced_;
};

} // namespace controls
