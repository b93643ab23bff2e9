#include "app/Program.h"
#include "platform/QtPlatform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    bp::QtPlatform platform;
    bp::Program program(platform);
    program.frame().show();
    return app.exec();
}
