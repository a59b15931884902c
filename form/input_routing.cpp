#include "form/input_routing.h"

#include "form/key_relay.h"
#include "form/out_of_turn.h"
#include "form/window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace form {
namespace {

// The form window a widget belongs to, or that opened the box or menu it
// stands in.
Window* windowOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* window = qobject_cast<Window*>(w))
            return window;
    return nullptr;
}

Window* windowOf(const QWindow* handle)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == handle)
            return qobject_cast<Window*>(w);
    return nullptr;
}

class InputRouter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // Whatever an input method sends before any other event comes, it
        // sends while the platform reads a key.
        Window* reading = Window::takeReading();
        OutOfTurn::notice(*receiver, *event);
        if (receiver->isWindowType())
            return routeToWindow(static_cast<QWindow*>(receiver), event);
        if (!receiver->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(receiver);
        Window* window = windowOf(widget);
        if (!window)
            return false;
        if (widget->window() == window)
            return window->routeInput(widget, event, reading == window);
        return window->routeBoxInput(widget, event);
    }

private:
    // The platform's events for a whole window.
    static bool routeToWindow(QWindow* handle, QEvent* event)
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            if (Window* window = windowOf(handle))
                window->clicked(event->type(), static_cast<QMouseEvent*>(event)->position().toPoint());
        return false;
    }
};

} // namespace

void installInputRouting()
{
    static InputRouter* router = nullptr;
    if (router)
        return;
    router = new InputRouter(qApp);
    qApp->installEventFilter(router);
    installKeyRelay();
}

} // namespace form
