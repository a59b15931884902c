#include "accessibility/accessible_frame.h"

#include "accessibility/accessibility.h"
#include "controls/check_box.h"
#include "controls/frame.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace accessibility {

using namespace controls;
namespace {

// A text that reviewing the window by place reads at a place of a frame,
// a label of its own to screen readers: the frame's caption on its border,
// or a clue's latest outcome at the clue's mark, which a screen reader
// otherwise says only as the keyboard reaches the clue.
class PlacedLabel : public QAccessibleInterface {
public:
    // `at` is the caption's frame, or the clue.
    explicit PlacedLabel(QWidget* at) : at_(at) {}

    bool isValid() const override { return at_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return at_ ? at_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(at_ ? frameOf(at_) : nullptr);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !at_)
            return {};
        if (const auto* frame = qobject_cast<const Frame*>(at_.data()))
            return frame->captionWords();
        return at_->accessibleDescription();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!at_)
            return {};
        const auto* frame = qobject_cast<const Frame*>(at_.data());
        // A clue's mark stands at its right end, as high as a line.
        const QRect place = frame ? frame->captionRect()
                                  : QRect(at_->width() - markWidth, 0, markWidth, at_->height());
        return QRect(at_->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !at_ || !at_->isVisible();
        return state;
    }

private:
    static constexpr int markWidth = 16;
    static Frame* frameOf(QWidget* at)
    {
        auto* frame = qobject_cast<Frame*>(at);
        return frame ? frame : qobject_cast<Frame*>(at->parentWidget());
    }

    QPointer<QWidget> at_;
};

// Where screen readers are told that a clue's outcome label reads anew,
// once the outcome has changed: they keep what they were told of a label.
class OutcomeNews : public QObject {
    Q_OBJECT
public:
    OutcomeNews(QWidget* clue, QAccessible::Id label) : QObject(clue), label_(label) {}

    void tell() const
    {
        if (QAccessibleInterface* label = QAccessible::accessibleInterface(label_)) {
            QAccessibleEvent renamed(label, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
    }

private:
    QAccessible::Id label_;
};

// A frame is a group without a name of its own, which screen readers pass
// over as the keyboard goes from frame to frame. Its caption is its first
// child, and each clue's outcome follows its controls. Controls inside it
// say the caption only as the keyboard enters the frames
// (sayCaptionOnEntering).
class AccessibleFrame : public QAccessibleWidget {
public:
    explicit AccessibleFrame(Frame* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

    int childCount() const override { return QAccessibleWidget::childCount() + int(labels().size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return labelAt(0);
        const int controls = QAccessibleWidget::childCount();
        return index <= controls ? QAccessibleWidget::child(index - 1) : labelAt(index - controls);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<QAccessible::Id>& ids = labels();
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        const auto at = std::find(ids.begin(), ids.end(), id);
        if (at == ids.begin())
            return 0;
        if (at != ids.end())
            return QAccessibleWidget::childCount() + int(at - ids.begin());
        const int index = QAccessibleWidget::indexOfChild(child);
        return index < 0 ? -1 : index + 1;
    }

private:
    QAccessibleInterface* labelAt(int index) const { return QAccessible::accessibleInterface(labels().at(index)); }

    // The caption's label, then one for each clue. Qt's cache of interfaces
    // owns them, and deletes them at the latest as the program ends; once
    // the frame is gone they answer as no longer valid. Deleting them with
    // the frame's interface would have the cache, as it empties itself at
    // the end, delete them twice.
    const std::vector<QAccessible::Id>& labels() const
    {
        if (labels_.empty()) {
            auto* frame = static_cast<Frame*>(widget());
            labels_.push_back(QAccessible::registerAccessibleInterface(new PlacedLabel(frame)));
            for (CheckBox* clue : frame->findChildren<CheckBox*>(QString(), Qt::FindDirectChildrenOnly)) {
                labels_.push_back(QAccessible::registerAccessibleInterface(new PlacedLabel(clue)));
                new OutcomeNews(clue, labels_.back());
            }
        }
        return labels_;
    }

    mutable std::vector<QAccessible::Id> labels_;
};

// Which control of a frame the keyboard reached from outside every frame,
// while it stays there.
class CaptionOnEntry : public QObject {
    Q_OBJECT
public:
    explicit CaptionOnEntry(Frame* frame) : QObject(frame), frame_(frame)
    {
        // Told before the keyboard's arrival is, as for a cell.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            QWidget* before = entered_;
            // Back from another window, such as a message box, the keyboard
            // returns to where it was, and enters nothing.
            const bool fromThisWindow = old && old->window() == frame_->window();
            entered_ = now && frame_->isAncestorOf(now) && fromThisWindow && !inAFrame(old) ? now : nullptr;
            if (before == entered_)
                return;
            for (QWidget* w : {before, entered_.data()})
                if (w) {
                    QAccessibleEvent changed(w, QAccessible::DescriptionChanged);
                    QAccessible::updateAccessibility(&changed);
                }
        });
    }

    QString captionFor(const QWidget* control) const
    {
        return control == entered_ ? frame_->captionWords() + QStringLiteral(". ") : QString();
    }

private:
    static bool inAFrame(const QWidget* w)
    {
        for (; w; w = w->parentWidget())
            if (qobject_cast<const Frame*>(w))
                return true;
        return false;
    }

    Frame* frame_;
    QPointer<QWidget> entered_;
};

} // namespace

QAccessibleInterface* accessibleFrame(Frame* frame)
{
    return new AccessibleFrame(frame);
}

QString captionOnEntry(const QWidget* control)
{
    const auto* frame = qobject_cast<const Frame*>(control->parentWidget());
    const auto* entry = frame ? frame->findChild<CaptionOnEntry*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return entry ? entry->captionFor(control) : QString();
}

void sayCaptionOnEntering(Frame* frame)
{
    new CaptionOnEntry(frame);
}

void describe(QWidget* control, const QString& text)
{
    control->setAccessibleDescription(text);
    if (const auto* news = control->findChild<OutcomeNews*>(QString(), Qt::FindDirectChildrenOnly))
        news->tell();
}

} // namespace accessibility

#include "accessible_frame.moc"
