// Loads the one picture file named on the command line the way the windows
// load theirs, and prints its decoded size. A file that cannot be decoded
// must end this process before it prints anything.

#include "app/application.h"
#include "toolkit/picture.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    prepareApplication(app);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: picture_failure_main FILE\n");
        return 2;
    }
    const toolkit::PictureRef picture = toolkit::loadPicture(arguments[1], QSize(33, 33));
    std::printf("%dx%d\n", picture->image().width(), picture->image().height());
    return 0;
}
