#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace mivo::exchange::cad {

// The plain text of the RTF long texts tender programs write (paragraphs, character formats,
// font and colour tables, code-page and Unicode characters, destinations to skip) straight
// from the RTF, exactly as the shared RTF reader gives it through a document; nullopt for
// anything else (tables, binary data, a control word not known here, a text cut short or too
// deep), which the caller then gives to the shared reader. A tender holds a long text per
// item, and a document per text costs far more than reading it.
std::optional<QString> gaebRtfSchlicht(const QByteArray& rtf);

}  // namespace mivo::exchange::cad
