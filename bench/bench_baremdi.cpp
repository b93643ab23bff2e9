// The reference for the start-up figure: a bare main window with a multiple-document area,
// shown maximised, and nothing else.

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare MDI"));
    window.setCentralWidget(new QMdiArea(&window));
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    return app.exec();
}
