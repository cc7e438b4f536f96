#include "ui/main/ListDrop.h"

#include "frame/dialogs/MessageService.h"
#include "masters/VcardUebernahme.h"
#include "ui/main/lists/GridRules.h"
#include "ui/main/services/StartForm.h"

namespace mivo::nav {

int dropFilesOntoList(int typeCode, qint64 folderId, const QStringList& files) {
    if (typeCode != 1 || files.isEmpty())
        return 0;
    if (!lists::acceptsFileDrop(typeCode, files)) {
        frame::basemsgbox(QString::fromUtf8(lists::kFormatNotSupported), frame::IconStop, QString());
        return 0;
    }
    // Without the vCard take-over the form would open empty: nothing opens.
    if (!masters::vcardUebernahmeVerfuegbar()) {
        frame::basemsgbox(masters::kVcardNichtVerfuegbar, frame::IconExclamation, QString());
        return 0;
    }
    int opened = 0;
    for (const QString& file : files)
        if (!file.trimmed().isEmpty() && openEntryForm({QStringLiteral("adresse"), {file, folderId}, true, false}))
            ++opened;
    return opened;
}

}  // namespace mivo::nav
