// SPDX-License-Identifier: GPL-3.0-or-later
// gallery: shows every control and dialog of the widget kit in both themes;
// with --out DIR it writes each of them to DIR/<control>-<state>-<theme>.png.
#include "Gallery.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

#include <cstdio>

using namespace orendel;

namespace {

int writeAll(const QString& directory) {
    // `mkpath` also creates missing parent directories and succeeds if the directory exists; the
    // first failure stops the run with exit code 1.
    if (!QDir().mkpath(directory)) {
        std::fprintf(stderr, "gallery: cannot create %s\n", qPrintable(directory));
        return 1;
    }
    for (const Gallery::Specimen& specimen : Gallery::renderAll()) {
        const QString path = QDir(directory).filePath(specimen.name + QStringLiteral(".png"));
        // The format follows the .png suffix, and the first file that cannot be written ends the
        // run with 1.
        if (!specimen.image.save(path)) {
            std::fprintf(stderr, "gallery: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

int showAll(QApplication& application) {
    const std::vector<Gallery::Specimen> specimens = Gallery::renderAll();
    auto* sheet = new QWidget;
    auto* grid = new QGridLayout(sheet);
    // This relies on `renderAll` returning all Silver specimens and then all Green ones in the
    // same order: the first half goes in columns 0–1 and the second in 2–3. For 58 specimens, i =
    // 30 lands at row 1, column 2, beside its Silver twin.
    const size_t half = specimens.size() / 2;
    for (size_t i = 0; i < specimens.size(); ++i) {
        const int column = i < half ? 0 : 2;
        const int row = static_cast<int>(i % half);
        grid->addWidget(new QLabel(specimens[i].name), row, column);
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap::fromImage(specimens[i].image));
        grid->addWidget(picture, row, column + 1);
    }
    QScrollArea window;
    window.setWindowTitle(QStringLiteral("Orendel widget gallery"));
    // The scroll area takes the sheet, and the sheet's layout owns the labels.
    window.setWidget(sheet);
    window.resize(900, 700);
    window.show();
    return application.exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Orendel widget gallery"));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Write PNG files to <dir>."),
                                 QStringLiteral("dir"));
    parser.addOption(out);
    parser.process(application);
    // `process` handles --help and ends the program itself; with --out the images are written
    // without starting an event loop.
    return parser.isSet(out) ? writeAll(parser.value(out)) : showAll(application);
}
