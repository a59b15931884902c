/*
 * Each form is made on first call to its accessor and kept until releaseForms destroys both; the
 * benches call it after each window test, so a later call builds a fresh window.
 */
#include "app/forms.h"

#include "about_window/about_window.h"
#include "main_window/main_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <memory>

namespace {
std::unique_ptr<toolkit::Form<main_window::MainWindow>> form1;
std::unique_ptr<toolkit::Form<about_window::AboutWindow>> form2;
} // namespace

toolkit::Form<main_window::MainWindow>& Form1()
{
    if (!form1)
        form1 = std::make_unique<toolkit::Form<main_window::MainWindow>>();
    return *form1;
}

toolkit::Form<about_window::AboutWindow>& Form2()
{
    if (!form2)
        form2 = std::make_unique<toolkit::Form<about_window::AboutWindow>>();
    return *form2;
}

void releaseForms()
{
    form1.reset();
    form2.reset();
    // Objects queued for deferred deletion are deleted now, not left for an event loop that may
    // never run again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
