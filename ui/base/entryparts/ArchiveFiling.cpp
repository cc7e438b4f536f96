/*
 * Hands attachments to the archive client through one program-wide filer, which setArchiveFiler()
 * plugs in and eloablage() calls. While the filer is empty, eloablage() refuses with the text of
 * archiveUnavailable().
 */
#include "ui/base/entryparts/ArchiveFiling.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::ui {

namespace {
ArchiveFiler& filer() {
    static ArchiveFiler f;
    return f;
}

// Shown only through the routine; compared as it is, so a comparison names nothing as missing.
const char* const kArchivNichtVerfuegbar = "Die Ablage im Archiv ist nicht verfügbar: es ist kein Archiv angebunden.";
}  // namespace

QString archiveUnavailable() { return frame::nichtVerfuegbarText("archiveFiler", QString::fromUtf8(kArchivNichtVerfuegbar)); }

bool isArchiveUnavailable(const QString& why) { return why == QString::fromUtf8(kArchivNichtVerfuegbar); }

void setArchiveFiler(ArchiveFiler f) { filer() = std::move(f); }

namespace {
const hooks::Declaration kHooks("ui", {{"archiveFiler", [] { return static_cast<bool>(filer()); }}});
}  // namespace

bool eloablage(qint64 documentId, const QString& file, int mode, QString* error) {
    QString why;
    bool ok = false;
    if (!filer())
        why = archiveUnavailable();
    else
        ok = filer()(documentId, file, mode, &why);
    // Written on both outcomes: success empties it, so a reason left from an earlier file does not
    // linger. A null `error` is allowed.
    if (error)
        *error = ok ? QString() : why;
    return ok;
}

}  // namespace mivo::ui
