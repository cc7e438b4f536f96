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

inline const QString kArchiveUnavailable =
    QStringLiteral("Die Ablage im Archiv ist nicht verfügbar: es ist kein Archiv angebunden.");

}  // namespace mivo::ui
