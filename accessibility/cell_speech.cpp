#include "accessibility/cell_speech.h"

#include "controls/menu_bar.h"
#include "controls/text_box.h"

#include <QAccessible>
#include <QApplication>
#include <utility>

namespace accessibility {

CellSpeech::CellSpeech(TextBox* box, CellWords words) : QObject(box), box_(box), words_(std::move(words))
{
    toldName_ = name();
    toldDescription_ = description();
    // The name is a table cell's, which screen readers never say on its
    // change, so it is told at once: a screen reader reviewing the window
    // then reads what the cell shows.
    connect(box, &QLineEdit::textChanged, this, [this] {
        tellName();
        if (!box_->hasFocus())
            tellDescription();
    });
    // Told before the keyboard's arrival is, so a screen reader asks for the
    // description the arrival calls for, and takes the change for news of a
    // cell it has not reached yet.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now != box_)
            return;
        const auto* from = qobject_cast<const TextBox*>(old);
        arrive({from && cellSpeech(from) ? from : nullptr, false});
    });
    box->installEventFilter(this);
}

QString CellSpeech::name() const
{
    return words_.name(box_->text());
}

QString CellSpeech::description() const
{
    return words_.description(box_->text(), arrival_);
}

bool CellSpeech::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && !bar_) {
        // The bar is built after the cells; by the keyboard's first arrival
        // the window has it, if it has one.
        bar_ = box_->window()->findChild<controls::MenuBar*>();
        if (bar_)
            connect(bar_, &controls::MenuBar::keyboardGivenBack, this, [this] {
                if (box_->hasFocus())
                    arrive({nullptr, true});
            });
    }
    // A cell without the keyboard says its whole place. Queued, so that the
    // screen reader hears of the control the keyboard reached first, and
    // takes this for news of a cell it left.
    if (event->type() == QEvent::FocusOut) {
        arrival_ = {};
        QMetaObject::invokeMethod(this, &CellSpeech::tellDescription, Qt::QueuedConnection);
    }
    return false;
}

void CellSpeech::arrive(const Arrival& arrival)
{
    arrival_ = arrival;
    tellDescription();
}

void CellSpeech::tellName()
{
    const QString now = name();
    if (now == toldName_)
        return;
    toldName_ = now;
    QAccessibleEvent changed(box_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void CellSpeech::tellDescription()
{
    const QString now = description();
    if (now == toldDescription_)
        return;
    toldDescription_ = now;
    QAccessibleEvent changed(box_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

const CellSpeech* cellSpeech(const TextBox* box)
{
    return box->findChild<CellSpeech*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace accessibility
