#pragma once

#include "shell/CommandRegistry.h"

#include <QtGlobal>

class QByteArray;

namespace bp {

class CommandHost;

// The File menu's and the palette's file commands: New, Open, Load, Save File As, Save, Exit.
CommandBindings fileCommands(CommandHost &host);

// A file's content as the editor box would hold it: its lines as the user sees them (CR LF and
// a lone LF each end one) and the memory the editor box is estimated to take for it.
struct DocumentCost {
    qint64 bytes = 0;
    qint64 lines = 0;
    qint64 memory = 0;
};
DocumentCost documentCost(const QByteArray &bytes);

// The most memory a document may take in the editor box: about 1.5 GB (the program's home
// platform is 32-bit, where a process has 2 GB), and half the memory that is free when that
// is less than twice as much. available: the free memory in bytes, or -1 when unknown.
qint64 editorMemoryBound(qint64 available);
// The memory free for the program now, in bytes (MemAvailable on Linux); -1 when unknown.
qint64 availableMemory();
// The largest file whose bytes alone stay within a bound.
qint64 largestFileWithin(qint64 bound);

} // namespace bp
