/*
 * A line edit whose length limit is raised to the largest int.
 */
#include "toolkit/text_box.h"

#include <limits>

namespace toolkit {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
}

} // namespace toolkit
