#include "toolkit/accessibility.h"

#include "toolkit/accessible_text_box.h"
#include "toolkit/image_box.h"
#include "toolkit/label.h"
#include "toolkit/text_box.h"

#include <QAccessibleWidget>

namespace toolkit {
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

QAccessibleInterface* toolkitInterface(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<TextBox*>(object))
        return accessibleTextBox(box);
    if (auto* box = qobject_cast<ImageBox*>(object))
        return new QAccessibleWidget(box, QAccessible::Graphic);
    if (auto* label = qobject_cast<Label*>(object); label && label->announced())
        return new Announcement(label);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(toolkitInterface);
        return true;
    }();
    (void)installed;
}

} // namespace toolkit
