#include "form/form.h"


#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace form {
namespace {

std::vector<FormBase*>& instances()
{
    static std::vector<FormBase*> all;
    return all;
}

// Queued, so it runs after the handler that closed a window has returned;
// by then that handler may have opened another one.
void endIfNoWindowIsOpen()
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (FormBase::openCount() == 0)
                QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
}

} // namespace

FormBase::FormBase(std::function<Window*()> build) : build_(std::move(build))
{
    instances().push_back(this);
}

FormBase::~FormBase()
{
    unload();
    std::erase(instances(), this);
}

void FormBase::load()
{
    if (window_)
        return;
    window_ = build_();
    window_->onUserClose = [this] { unload(); };
    window_->Form_Load();
}

void FormBase::show()
{
    load();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void FormBase::unload()
{
    if (!window_)
        return;
    Window* closing = std::exchange(window_, nullptr);
    closing->onUserClose = nullptr;
    // A tick after this point would act on a window that is already closed.
    for (QTimer* timer : closing->findChildren<QTimer*>())
        timer->stop();
    closing->hide();
    closing->deleteLater();
    endIfNoWindowIsOpen();
}

void FormBase::setEnabled(bool enabled)
{
    if (window_)
        window_->setEnabled(enabled);
}

int FormBase::openCount()
{
    return int(std::count_if(instances().begin(), instances().end(),
                             [](const FormBase* f) { return f->isOpen(); }));
}

void FormBase::endProgram()
{
    for (FormBase* form : instances())
        form->unload();
    QCoreApplication::exit(0);
}

} // namespace form
