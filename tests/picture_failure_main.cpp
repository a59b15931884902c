// Starts as the program does, loads the one picture file named on the
// command line the way the windows load theirs, for a 33 x 33 pixel box,
// and prints its decoded size. A file that cannot be decoded must end this
// process before it prints anything.

#include "app/application.h"
#include "app/process_handlers.h"
#include "form/builder.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    installStartHandlers(argc, argv);
    QApplication app(argc, argv);
    installDisplayLossHandlers();
    prepareApplication(app);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: picture_failure_main FILE\n");
        return 2;
    }
    const QByteArray path = arguments[1].toLocal8Bit();
    const form::ImageRecord box{{"Image", 1}, {0, 0, 495, 495}, path.constData(), true, false};
    form::PictureBatch pictures({&box, 1});
    const pictures::PictureRef picture = pictures.take(0);
    std::printf("%dx%d\n", picture->image().width(), picture->image().height());
    return 0;
}
