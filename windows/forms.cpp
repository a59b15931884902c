#include "windows/forms.h"

#include "windows/about_window/about_window.h"
#include "windows/main_window/main_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <memory>

namespace {

struct Instances {
    std::unique_ptr<form::Form<main_window::MainWindow>> form1;
    std::unique_ptr<form::Form<about_window::AboutWindow>> form2;
};

// Never destroyed by the exit handlers: exit() may be called from inside the
// event loop (Qt's platform layer does so), and those handlers run after Qt's
// own globals are gone, when closing a window would crash. releaseForms() is
// the one place where the windows go.
Instances& instances()
{
    static auto* all = new Instances;
    return *all;
}

} // namespace

form::Form<main_window::MainWindow>& Form1()
{
    auto& instance = instances().form1;
    if (!instance)
        instance = std::make_unique<form::Form<main_window::MainWindow>>();
    return *instance;
}

form::Form<about_window::AboutWindow>& Form2()
{
    auto& instance = instances().form2;
    if (!instance)
        instance = std::make_unique<form::Form<about_window::AboutWindow>>();
    return *instance;
}

void releaseForms()
{
    instances().form1.reset();
    instances().form2.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
