#include "app/forms.h"

#include "main_window/main_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <memory>

namespace {
std::unique_ptr<toolkit::Form<main_window::MainWindow>> form1;
}

toolkit::Form<main_window::MainWindow>& Form1()
{
    if (!form1)
        form1 = std::make_unique<toolkit::Form<main_window::MainWindow>>();
    return *form1;
}

void releaseForms()
{
    form1.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
