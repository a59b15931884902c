#include "form/shell.h"

#include "desktop/desktop_session.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QProcess>
#include <QString>
#endif

namespace form {
namespace {

class DesktopShell : public Shell {
public:
    bool execute(QWidget* owner, const QByteArray& verb, const QByteArray& file,
                 const QByteArray& parameters, const QByteArray& directory, int showCommand) override
    {
#ifdef Q_OS_WIN
        // Bound by name on first use, as the system library provides it.
        using ShellExecuteAFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
        static const auto shellExecute = [] {
            HMODULE library = LoadLibraryA("shell32.dll");
            return library ? reinterpret_cast<ShellExecuteAFunction>(GetProcAddress(library, "ShellExecuteA"))
                           : nullptr;
        }();
        if (!shellExecute)
            return false;
        HWND window = owner ? reinterpret_cast<HWND>(owner->winId()) : nullptr;
        const auto result = reinterpret_cast<INT_PTR>(shellExecute(window, verb.constData(), file.constData(),
                                                                   parameters.constData(),
                                                                   directory.constData(), showCommand));
        return result > 32;
#else
        Q_UNUSED(owner);
        Q_UNUSED(parameters);
        Q_UNUSED(showCommand);
        if (verb.compare("open", Qt::CaseInsensitive) != 0)
            return false;
        // The text goes to the opener as one argument, never through a
        // command shell, and whatever the opener prints stays out of sight.
        QProcess opener;
        opener.setProgram(QStringLiteral("xdg-open"));
        opener.setArguments({QString::fromLocal8Bit(file)});
        if (!directory.isEmpty())
            opener.setWorkingDirectory(QString::fromLocal8Bit(directory));
        opener.setStandardOutputFile(QProcess::nullDevice());
        opener.setStandardErrorFile(QProcess::nullDevice());
        opener.setProcessEnvironment(desktop::startingEnvironment());
        return opener.startDetached();
#endif
    }
};

DesktopShell desktopShell;
Shell* current = &desktopShell;

} // namespace

Shell& shell() { return *current; }
void setShell(Shell* replacement) { current = replacement ? replacement : &desktopShell; }

} // namespace form
