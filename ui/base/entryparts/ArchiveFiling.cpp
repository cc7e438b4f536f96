#include "ui/base/entryparts/ArchiveFiling.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::ui {

namespace {
ArchiveFiler& filer() {
    static ArchiveFiler f;
    return f;
}
}  // namespace

void setArchiveFiler(ArchiveFiler f) { filer() = std::move(f); }

namespace {
const hooks::Declaration kHooks("ui", {{"archiveFiler", [] { return static_cast<bool>(filer()); }}});
}  // namespace

bool eloablage(qint64 documentId, const QString& file, int mode, QString* error) {
    QString why;
    bool ok = false;
    if (!filer())
        why = kArchiveUnavailable;
    else
        ok = filer()(documentId, file, mode, &why);
    if (error)
        *error = ok ? QString() : why;
    return ok;
}

}  // namespace mivo::ui
