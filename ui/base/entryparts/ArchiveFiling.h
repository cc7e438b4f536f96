#pragma once

#include <QString>
#include <functional>

namespace mivo::ui {

// The document archive files an attachment under the document it belongs to. The archive
// client is plugged in from above; without one, filing is refused and nothing is written.
using ArchiveFiler = std::function<bool(qint64 documentId, const QString& file, int mode, QString* error)>;

void setArchiveFiler(ArchiveFiler filer);

// Files one attachment (eloablage). False with the reason in `error` when the archive refused
// it or none is available.
bool eloablage(qint64 documentId, const QString& file, int mode, QString* error);

// The refusal while no archive is connected; the support log names the missing filer.
QString archiveUnavailable();
// True when a refusal is that one (a caller then says it once for all files, not per file).
bool isArchiveUnavailable(const QString& why);

}  // namespace mivo::ui
