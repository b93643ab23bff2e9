#include "app/Program.h"
#include "platform/QtPlatform.h"

#include <QApplication>

#include <csignal>

int main(int argc, char *argv[])
{
#ifdef SIGXFSZ
    // Past a limit on the size of files a write then fails (EFBIG) and the save says so, instead
    // of the signal ending the program with the work unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication app(argc, argv);
    bp::QtPlatform platform;
    bp::Program program(platform);
    program.frame().show();
    return app.exec();
}
