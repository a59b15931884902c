#include "accessibility/accessibility.h"

#include "accessibility/accessible_frame.h"
#include "accessibility/accessible_text_box.h"
#include "controls/check_box.h"
#include "controls/frame.h"
#include "controls/image_box.h"
#include "controls/label.h"
#include "controls/text_box.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <utility>

namespace accessibility {

using namespace controls;
namespace {

// A notification whose name is its caption. Screen readers on Linux say a
// notification when it starts showing; they pass over a plain label.
class Announcement : public QAccessibleWidget {
public:
    explicit Announcement(Label* label) : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const Label*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// A check box is heard as one, checked or not, where its mark means
// something; where it means nothing, as the button it works as, so that no
// screen reader calls a mark that says nothing.
class AccessibleCheckBox : public QAccessibleWidget {
public:
    explicit AccessibleCheckBox(CheckBox* box) : QAccessibleWidget(box, QAccessible::CheckBox) {}

    QAccessible::Role role() const override
    {
        return box()->markSpoken() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (box()->markSpoken()) {
            state.checkable = true;
            state.checked = box()->isChecked();
        }
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return box()->text();
        if (t == QAccessible::Description)
            return captionOnEntry(box()) + QAccessibleWidget::text(t);
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return QStringList(box()->markSpoken() ? toggleAction() : pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() || action == toggleAction())
            box()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    CheckBox* box() const { return static_cast<CheckBox*>(widget()); }
};

// Tells a screen reader the caret stands where it stands, once the box has
// taken the focus from a click: queued, so that it follows the focus event
// Qt sends after the box took the focus. A click may hand the focus over
// before it arrives, for another reason; the button is down then.
class ClickArrival : public QObject {
public:
    explicit ClickArrival(TextBox* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && QAccessible::isActive()
            && (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason
                || QGuiApplication::mouseButtons() != Qt::NoButton)) {
            QMetaObject::invokeMethod(
                box_,
                [box = box_] {
                    if (!box->hasFocus())
                        return;
                    QAccessibleTextCursorEvent caret(box, box->cursorPosition());
                    QAccessible::updateAccessibility(&caret);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    TextBox* box_;
};

// Keeps a window's description until the player first acts in the window,
// by key or by mouse, or leaves it: news that holds on arrival only. It
// watches the window and the controls it holds then, each on its own.
class ArrivalNews : public QObject {
public:
    explicit ArrivalNews(QWidget* window) : QObject(window), window_(window)
    {
        QList<QWidget*> all = window->findChildren<QWidget*>();
        all.prepend(window);
        for (QWidget* w : std::as_const(all)) {
            w->installEventFilter(this);
            watched_ << w;
        }
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool acted = type == QEvent::KeyPress || type == QEvent::MouseButtonPress;
        const bool left = type == QEvent::WindowDeactivate && receiver == window_;
        if (acted || left) {
            for (QWidget* w : std::as_const(watched_))
                if (w)
                    w->removeEventFilter(this);
            window_->setAccessibleDescription(QString());
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    QList<QPointer<QWidget>> watched_;
};

QAccessibleInterface* toolkitInterface(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<TextBox*>(object))
        return accessibleTextBox(box);
    if (auto* box = qobject_cast<CheckBox*>(object))
        return new AccessibleCheckBox(box);
    // A plain widget reaches screen readers as a filler, which they pass
    // over without a word when the focus enters it.
    if (auto* frame = qobject_cast<Frame*>(object))
        return accessibleFrame(frame);
    if (auto* box = qobject_cast<ImageBox*>(object))
        return new QAccessibleWidget(box, QAccessible::Graphic);
    if (auto* label = qobject_cast<Label*>(object); label && label->announced())
        return new Announcement(label);
    return nullptr;
}

} // namespace

void readTextWhenClicked(TextBox* box)
{
    box->installEventFilter(new ClickArrival(box));
}

void speakAsCell(TextBox* box, CellWords words)
{
    new CellSpeech(box, std::move(words));
}

void describeOnArrival(QWidget* window, const QString& text)
{
    window->setAccessibleDescription(text);
    new ArrivalNews(window);
}

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(toolkitInterface);
        return true;
    }();
    (void)installed;
}

} // namespace accessibility

