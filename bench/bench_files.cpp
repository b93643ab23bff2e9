// Opening and saving through the file commands, beside the floor they cannot beat: a plain read
// (or write) of the same bytes plus the editor box's own setting (or reading) of the same text.
//
//   bench_files [megabytes...]      default: 1 20 100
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
