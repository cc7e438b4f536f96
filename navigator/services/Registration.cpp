/*
 * Connects the program registry to the frame's number ranges and reminder captions, and the
 * default document lookup to the start form. Only callbacks are stored here; each reads the
 * registry or the tenant database when it is called, so a program folder or tenant set later is
 * still picked up.
 */
#include "navigator/services/Registration.h"

#include "frame/core/AppContext.h"
#include "frame/data/NumberRanges.h"
#include "frame/reminders/ReminderPopup.h"
#include "navigator/services/DefaultDocument.h"
#include "navigator/services/ProgramRegistry.h"
#include "navigator/services/StartForm.h"

namespace mivo::navigator {

namespace {

// The first row with the key wins. The pointer leads into the shared registry and must not be kept
// across a change of the program folder.
const nav::MenuBaumRow* rowOfKey(const QString& key) {
    const QString wanted = key.trimmed();
    for (const nav::MenuBaumRow& r : programRegistry())
        if (r.key.compare(wanted, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

}  // namespace

void registerNavigatorServices() {
    frame::TypRegister types;
    types.parent = [](const QString& key) -> std::optional<QString> {
        const nav::MenuBaumRow* row = rowOfKey(key);
        // nullopt means the key is unknown, while a known key without a parent gives an empty
        // string.
        return row ? std::optional<QString>(row->parent) : std::nullopt;
    };
    types.keysOfTable = [](const QString& table) {
        QStringList keys;
        for (const nav::MenuBaumRow& r : programRegistry())
            if (!r.key.isEmpty() && r.table.compare(table.trimmed(), Qt::CaseInsensitive) == 0 && !keys.contains(r.key, Qt::CaseInsensitive))
                keys << r.key;
        return keys;
    };
    frame::setTypRegister(std::move(types));
    setDefaultDocumentSource([](const QString& folderKey) -> qint64 {
        db::Database* db = frame::appContext().tenant.database;
        return db ? defaultDocument(*db, folderKey) : 0;
    });
    // The caption the navigator shows for the type code in the running edition.
    frame::setRegistryCaptionProvider([](int typeCode) {
        // The filtered rows live only in this call, so the caption is returned by value.
        const std::vector<nav::MenuBaumRow> edition = nav::menuBaumForEdition(programRegistry(), frame::appContext().run.nsystem);
        const nav::MenuBaumRow* row = findType(edition, typeCode);
        return row ? row->text : QString();
    });
}

}  // namespace mivo::navigator
