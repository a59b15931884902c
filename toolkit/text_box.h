#pragma once

#include <QLineEdit>

namespace toolkit {

// A single-line text box: it keeps whatever it is given, with no length
// limit, filter or case conversion. A class of the toolkit's own, so that
// how it is drawn and what screen readers learn of it can be the toolkit's
// too, without touching any other line edit.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
};

} // namespace toolkit
