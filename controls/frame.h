#pragma once

#include <QWidget>

namespace controls {

// A container with an etched border and its caption set into the top edge.
// Controls inside it are placed from its top left corner. Screen readers
// hear it as a named group, so that reaching the first control inside says
// the caption's words once.
class Frame : public QWidget {
    Q_OBJECT
public:
    Frame(const QString& caption, QWidget* parent = nullptr);
    QString caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
};

} // namespace controls
