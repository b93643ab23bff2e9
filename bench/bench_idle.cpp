// The subject of bench/idle.sh: one editor, the editor box or a bare QPlainTextEdit with the
// editor box's view settings, shown at 800 x 600 with the keyboard focus and its caret in the
// first line of a generated page, in view, and then left alone.
//
//   bench_idle editor|bare line|lines MEGABYTES
//
// "line" is minified HTML, one line without a line break but the last; "lines" ordinary HTML,
// one element or so to a line. It prints "ready" once the page is in and shown.

#include "shell/EditorBox.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <cstdio>

namespace {

QString page(bool oneLine, qsizetype size)
{
    QString text;
    text.reserve(size + 256);
    for (int n = 1; text.size() < size; ++n) {
        const QString number = QString::number(n);
        text += QStringLiteral("<div class=\"c") + number + QStringLiteral("\"><p>Paragraph ") + number
                + QStringLiteral(" with <b>bold</b> text and <a href=\"p") + number
                + QStringLiteral(".htm\">a link</a>.</p></div>");
        if (!oneLine)
            text += QStringLiteral("\r\n");
    }
    if (oneLine)
        text += QStringLiteral("\r\n");
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || (args[1] != QLatin1String("editor") && args[1] != QLatin1String("bare"))
        || (args[2] != QLatin1String("line") && args[2] != QLatin1String("lines"))) {
        std::fprintf(stderr, "usage: bench_idle editor|bare line|lines MEGABYTES\n");
        return 2;
    }
    const QString text = page(args[2] == QLatin1String("line"), args[3].toLongLong() * 1024 * 1024);

    bp::EditorBox box;
    QPlainTextEdit bare;
    QPlainTextEdit *shown = &box;
    if (args[1] == QLatin1String("editor")) {
        box.setText(text);
        box.setSelection(100, 100);
    } else {
        bare.setFrameShape(box.frameShape());
        bare.setVerticalScrollBarPolicy(box.verticalScrollBarPolicy());
        bare.setHorizontalScrollBarPolicy(box.horizontalScrollBarPolicy());
        bare.setLineWrapMode(box.lineWrapMode());
        bare.setWordWrapMode(box.wordWrapMode());
        bare.setPlainText(QString(text).replace(QLatin1String("\r\n"), QString(QChar(0x2029))));
        {
            QTextCursor cursor = bare.textCursor();
            cursor.setPosition(100);
            bare.setTextCursor(cursor);
        }
        shown = &bare;
    }
    shown->setWindowTitle(QStringLiteral("bench_idle"));
    shown->resize(800, 600);
    shown->show();
    shown->activateWindow();
    shown->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return app.exec();
}
