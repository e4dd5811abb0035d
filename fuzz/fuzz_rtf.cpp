// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as a diary page. Whatever page comes out must be one
// the writer stores as RTF and the reader gives back unchanged: writing the
// page read again yields the same bytes.
#include "editor/RtfReader.h"
#include "editor/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace orendel;

// Text documents need fonts, and fonts a QGuiApplication.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QTextDocument page;
    RtfReader::read(QByteArrayView(data, static_cast<qsizetype>(size)), page);
    const QByteArray stored = RtfWriter::write(page);
    if (!stored.startsWith("{\\rtf1"))
        std::abort();
    QTextDocument again;
    RtfReader::read(stored, again);
    if (RtfWriter::write(again) != stored)
        std::abort();
    return 0;
}
