// Opening and saving through the file commands, beside the floor they cannot beat: a plain read
// (or write) of the same bytes plus the editor box's own setting (or reading) of the same text.
//
//   bench_files [megabytes...]      default: 1 20 100
//   bench_files --memory            what an open and a save cost in memory, by the document's shape
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise; files go to the system's temporary
// folder (TMPDIR).

#include "platform/CodePage.h"
#include "platform/CommonDialog.h"
#include "platform/Platform.h"
#include "support/FakePlatform.h"
#include "app/Program.h"
#include "shell/EditorBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQueue>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// HTML-like lines with CR LF breaks and some characters of the upper half of the code page.
QByteArray sampleBytes(qint64 size)
{
    const QByteArray line = "<P>Caf\xe9 na\xefve \x93quoted\x94 text, \x80 5 \x96 more words here "
                            "and a <A HREF=\"x.html\">link</A>.\r\n";
    QByteArray bytes;
    bytes.reserve(int(size));
    while (bytes.size() + line.size() <= size)
        bytes += line;
    bytes += QByteArray(int(size - bytes.size()), 'x');
    return bytes;
}

double millis(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1e6;
}

// Each write starts with nothing of the one before still waiting to go to the disk.
void flushDisk()
{
#ifdef Q_OS_UNIX
    ::sync();
#endif
}

// Touches and frees a few gigabytes first: on a virtual machine the first use of a page of
// memory can cost many times a later one, and that would fall on whichever step came first.
void warmMemory()
{
    for (int i = 0; i < 12; ++i) {
        QByteArray block(256 * 1024 * 1024, Qt::Uninitialized);
        std::memset(block.data(), i, size_t(block.size()));
    }
}

void settle()
{
    QCoreApplication::processEvents();
}

// A field of /proc/self/status (VmRSS, VmHWM), in KiB; 0 where there is none.
qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// The child of --memory: a frame shown as the program shows it opens one file and saves it
// again; prints the resident memory before, the peak after the open and the peak after the save.
int memoryChild(const QString &in, const QString &out)
{
    bp::test::FakePlatform platform;
    bp::Program program(platform);
    bp::BrannowPordune &frame = program.frame();
    frame.show();
    settle();
    const qint64 before = statusKiB("VmRSS");
    platform.dialog.answers.enqueue(in);
    frame.click(QStringLiteral("Open_File"));
    settle();
    const qint64 opened = statusKiB("VmHWM");
    platform.dialog.answers.enqueue(out);
    frame.click(QStringLiteral("Save_File_As"));
    settle();
    const qint64 saved = statusKiB("VmHWM");
    std::printf("%lld %lld %lld\n", qlonglong(before), qlonglong(opened), qlonglong(saved));
    return platform.messages.isEmpty() ? 0 : 1;
}

// Files of one shape, from small to large, each opened and saved in a fresh process: the peak
// over the resident memory before the open, per CR LF line break (each a block of the editor
// box) and per byte, fitted to a line through the sizes.
int measureMemory(const QString &program)
{
    struct Shape {
        const char *name;
        QByteArray line;
    };
    const Shape shapes[] = {
        {"empty lines (CR LF)", "\r\n"},
        {"lines of 20 bytes", QByteArray(18, 'x') + "\r\n"},
        {"lines of 60 bytes", QByteArray(58, 'x') + "\r\n"},
        {"lines of 200 bytes", QByteArray(198, 'x') + "\r\n"},
        {"lines of 1,000 bytes", QByteArray(998, 'x') + "\r\n"},
        {"lines of 4,000 bytes", QByteArray(3998, 'x') + "\r\n"},
        {"lone LF lines of 60 bytes", QByteArray(59, 'x') + "\n"},
        {"lone CR runs of 60 bytes", QByteArray(59, 'x') + "\r"},
        {"one minified line", "<TD>cell</TD> "},
        {"one line, no blank or '>'", "x"},
    };
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.html"));
    const QString out = dir.filePath(QStringLiteral("out.html"));
    std::printf("%-28s %10s %10s %10s %10s %12s %12s\n", "shape", "bytes", "CR LF", "open MiB",
                "save MiB", "open B/unit", "save B/unit");
    for (const Shape &shape : shapes) {
        for (const int megabytes : {1, 3}) {
            const qint64 count = qint64(megabytes) * 1024 * 1024 / shape.line.size();
            {
                QFile file(in);
                file.open(QIODevice::WriteOnly);
                file.write(shape.line.repeated(int(count)));
            }
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(program, {QStringLiteral("--memory-child"), in, out});
            child.waitForFinished(-1);
            const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
            if (child.exitCode() != 0 || figures.size() != 3) {
                std::fprintf(stderr, "the measuring child failed\n");
                return 1;
            }
            const double open = (figures[1].toLongLong() - figures[0].toLongLong()) * 1024.0;
            const double save = (figures[2].toLongLong() - figures[0].toLongLong()) * 1024.0;
            const qint64 bytes = count * shape.line.size();
            const qint64 breaks = shape.line.endsWith("\r\n") ? count : 0;
            // Per line break where there are line breaks, per byte where there are none.
            const double unit = breaks ? double(breaks) : double(bytes);
            std::printf("%-28s %10lld %10lld %10.1f %10.1f %12.1f %12.1f\n", shape.name,
                        qlonglong(bytes), qlonglong(breaks), open / 1048576, save / 1048576,
                        open / unit, save / unit);
            std::fflush(stdout);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--memory-child"))
        return memoryChild(args[2], args[3]);
    if (args.size() == 2 && args[1] == QLatin1String("--memory"))
        return measureMemory(QCoreApplication::applicationFilePath());
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QByteArray(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {1, 20, 100};

    warmMemory();
    QTemporaryDir dir;
    bp::test::FakePlatform platform;
    bp::Program program(platform);
    bp::BrannowPordune &frame = program.frame();
    frame.show();
    settle();
    bp::EditorBox *box = frame.MainWin();

    std::printf("%8s  %-5s %10s %10s %10s %10s %7s\n", "size", "what", "command", "file", "box",
                "floor", "ratio");
    for (const int megabytes : sizes) {
        const qint64 size = qint64(megabytes) * 1024 * 1024;
        const QByteArray bytes = sampleBytes(size);
        const QString in = dir.filePath(QStringLiteral("in.html"));
        const QString out = dir.filePath(QStringLiteral("out.html"));
        const QString plain = dir.filePath(QStringLiteral("plain.html"));
        {
            QFile file(in);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        }
        const QString text = bp::decodeCodePage(bytes);
        const int rounds = megabytes >= 50 ? 5 : 9;

        double openCommand = 1e300, openFile = 1e300, openBox = 1e300;
        double saveCommand = 1e300, saveFile = 1e300, saveSync = 1e300, saveBox = 1e300;
        for (int round = 0; round < rounds; ++round) {
            // Open: the command, then the floor, each on an empty box.
            box->setText(QString());
            settle();
            platform.dialog.answers.enqueue(in);
            openCommand = std::min(openCommand, millis([&] { frame.click(QStringLiteral("Open_File")); }));
            if (box->length() != bytes.size())
                std::fprintf(stderr, "open read %lld characters\n", qlonglong(box->length()));
            settle();
            box->setText(QString());
            settle();
            QByteArray read;
            openFile = std::min(openFile, millis([&] {
                QFile file(in);
                file.open(QIODevice::ReadOnly);
                read = file.readAll();
            }));
            read.clear();
            QString copy = text;
            copy.detach();
            openBox = std::min(openBox, millis([&] { box->setText(std::move(copy)); }));
            settle();

            // Save: the command (text, code page, atomic replace) and the floor, in turns
            // first, so that neither always finds the memory the other just freed.
            const auto saveByCommand = [&] {
                platform.dialog.answers.enqueue(out);
                flushDisk();
                saveCommand = std::min(saveCommand, millis([&] { frame.click(QStringLiteral("Save_File_As")); }));
                settle();
            };
            const auto saveByFloor = [&] {
                QString got;
                saveBox = std::min(saveBox, millis([&] { got = box->text(); }));
                got.clear();
                const QByteArray written = bytes + "\r\n";
                flushDisk();
                saveFile = std::min(saveFile, millis([&] {
                    QFile file(plain);
                    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
                    file.write(written);
                    file.close();
                }));
                // The same write with fsync into a new file, as the replacing write makes one.
                const QString fresh = dir.filePath(QStringLiteral("fresh-%1.html").arg(round));
                flushDisk();
                saveSync = std::min(saveSync, millis([&] {
                    QFile file(fresh);
                    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
                    file.write(written);
                    file.flush();
#ifdef Q_OS_UNIX
                    ::fsync(file.handle());
#endif
                    file.close();
                }));
                QFile::remove(fresh);
            };
            if (round % 2) {
                saveByFloor();
                saveByCommand();
            } else {
                saveByCommand();
                saveByFloor();
            }
        }
        {
            QFile file(out);
            file.open(QIODevice::ReadOnly);
            if (file.readAll() != bytes + "\r\n")
                std::fprintf(stderr, "saved bytes differ\n");
        }

        const double openFloor = openFile + openBox;
        const double saveFloor = saveFile + saveBox;
        const double syncFloor = saveSync + saveBox;
        std::printf("%6d MB  %-5s %8.1f ms %7.1f ms %7.1f ms %7.1f ms %7.3f\n", megabytes, "open",
                    openCommand, openFile, openBox, openFloor, openCommand / openFloor);
        std::printf("%6d MB  %-5s %8.1f ms %7.1f ms %7.1f ms %7.1f ms %7.3f\n", megabytes, "save",
                    saveCommand, saveFile, saveBox, saveFloor, saveCommand / saveFloor);
        std::printf("%8s  %-5s %10s %7.1f ms %7.1f ms %7.1f ms %7.3f  (floor: the write with fsync, into a new file)\n",
                    "", "save", "", saveSync, saveBox, syncFloor, saveCommand / syncFloor);
        std::fflush(stdout);
    }
#ifdef Q_OS_UNIX
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %.0f MB\n", usage.ru_maxrss / 1024.0);
#endif
    for (const bp::test::FakePlatform::Message &message : platform.messages)
        std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
    return platform.messages.isEmpty() ? 0 : 1;
}
