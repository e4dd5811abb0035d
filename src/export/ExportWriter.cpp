// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportWriter.h"

#include "HtmlExportWriter.h"
#include "MarkdownExportWriter.h"
#include "PdfExportWriter.h"
#include "RtfExportWriter.h"
#include "TextExportWriter.h"

namespace orendel {

// Compares exactly, so names are case-sensitive: "HTML" or an unknown name gives nullopt.
std::optional<ExportWriter::Format> ExportWriter::formatNamed(QStringView name) {
    static constexpr std::pair<QStringView, Format> Names[] = {
        {u"html", Format::Html}, {u"markdown", Format::Markdown}, {u"text", Format::Text},
        {u"rtf", Format::Rtf},   {u"pdf", Format::Pdf},
    };
    // Scans the five pairs in order and returns the first exact match.
    for (const auto& [text, format] : Names) {
        if (name == text)
            return format;
    }
    return std::nullopt;
}

// The switch covers every Format, so the null return below is reached only for a value outside the
// enum.
std::unique_ptr<ExportWriter> ExportWriter::create(Format format, const ExportFolder& folder) {
    switch (format) {
    case Format::Html:
        return std::make_unique<HtmlExportWriter>(folder);
    case Format::Markdown:
        return std::make_unique<MarkdownExportWriter>(folder);
    case Format::Text:
        return std::make_unique<TextExportWriter>(folder);
    case Format::Rtf:
        return std::make_unique<RtfExportWriter>(folder);
    case Format::Pdf:
        return std::make_unique<PdfExportWriter>(folder);
    }
    return nullptr;
}

} // namespace orendel
