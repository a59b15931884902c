#include "form/shell.h"

#include "desktop/desktop_session.h"

#include <QProcess>
#include <QString>

namespace form {
namespace {

// The desktop's opener takes the text and picks the program for it; the
// owner window and the show command have no counterpart there.
class DesktopShell : public Shell {
public:
    bool execute(QWidget*, const QByteArray& verb, const QByteArray& file, const QByteArray&,
                 const QByteArray& directory, int) override
    {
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
    }
};

DesktopShell desktopShell;
Shell* current = &desktopShell;

} // namespace

Shell& shell() { return *current; }
void setShell(Shell* replacement) { current = replacement ? replacement : &desktopShell; }

} // namespace form
