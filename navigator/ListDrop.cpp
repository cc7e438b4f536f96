#include "navigator/ListDrop.h"

#include "frame/dialogs/MessageService.h"
#include "masters/VcardUebernahme.h"
#include "masters/exchange/VcardKarten.h"
#include "navigator/lists/GridRules.h"
#include "navigator/services/StartForm.h"

namespace mivo::navigator {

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
    // One address per card: a file of several cards opens the form once for each.
    int opened = 0;
    for (const QString& file : files)
        if (!file.trimmed().isEmpty())
            opened += masters::exchange::jedeVcardEinzeln(file, [folderId](const QString& karte) {
                return nav::openEntryForm({QStringLiteral("adresse"), {karte, folderId}, true, false});
            });
    return opened;
}

}  // namespace mivo::navigator
