/*
 * Shows the main frame and runs the Qt event loop until it exits.
 */
#include "platform/QtPlatform.h"
#include "shell/BrannowPordune.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    bp::QtPlatform platform;
    bp::BrannowPordune frame(platform);
    frame.show();
    return app.exec();
}
