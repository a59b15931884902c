#include "form/composition_focus.h"

#include <QLineEdit>
#include <QPoint>
#include <QWidget>

namespace form {
namespace {

bool takesTab(const QWidget& window, const QWidget& control)
{
    return control.window() == &window && !control.focusProxy() && control.isEnabled()
        && control.isVisibleTo(&window) && (control.focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Going back, the last control before the current one round the chain.
QWidget* nextInTabOrder(QWidget& window, bool forward)
{
    QWidget* const from = window.focusWidget() ? window.focusWidget() : &window;
    QWidget* found = nullptr;
    for (QWidget* control = from->nextInFocusChain(); control && control != from;
         control = control->nextInFocusChain()) {
        if (!takesTab(window, *control))
            continue;
        found = control;
        if (forward)
            break;
    }
    return found;
}

} // namespace

bool moveKeepingComposition(QWidget& window, bool forward)
{
    QWidget* const to = nextInTabOrder(window, forward);
    if (!to)
        return false;
    // A text box arrived at by Tab selects its text, so that typing replaces
    // it; selected before the keyboard comes, it arrives the same way.
    if (auto* box = qobject_cast<QLineEdit*>(to); box && !box->hasSelectedText() && box->inputMask().isEmpty())
        box->selectAll();
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    // The one focus reason, besides a popup's, for which the toolkit leaves
    // the input method's composition alone; the control being left loses
    // its selection and reports its edit finished as it does for Tab.
    to->setFocus(Qt::MenuBarFocusReason);
    return true;
}

bool clickKeepingComposition(QWidget& window, const QPoint& at)
{
    // As a click does: the innermost enabled control under it that takes
    // the keyboard by clicking, looking outwards to the window.
    for (QWidget* control = window.childAt(at); control && control != &window;
         control = control->parentWidget()) {
        if (!control->isEnabled())
            continue;
        QWidget* const taker = control->focusProxy() ? control->focusProxy() : control;
        if ((taker->focusPolicy() & Qt::ClickFocus) != Qt::ClickFocus)
            continue;
        taker->setFocus(Qt::MenuBarFocusReason);
        return true;
    }
    return false;
}

} // namespace form
