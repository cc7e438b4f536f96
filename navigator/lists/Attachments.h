#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace mivo::navigator::lists {

// A row's attached files (`intern_anhang`): one file name or address per line; blank lines
// dropped, the rest trimmed.
QStringList attachmentLines(const QString& memo);

// How an attachment page shows its line: pictures in the picture box, PDFs rendered into it,
// any other existing file and every address ("…://…", "www.…") by the system's own program. A
// file that is not there is named, never handed on.
enum class AttachmentKind { Picture, Pdf, File, Address, Missing };
AttachmentKind attachmentKind(const QString& line);
// The file as "file://" + its full path, anything else as the address it names.
QUrl attachmentUrl(const QString& line);

}  // namespace mivo::navigator::lists
