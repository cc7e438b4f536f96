/*
 * Decides whether the entry chosen in a lookup box can be opened, with which form, and whether
 * read-only. The lookup's type code is first mapped to a registry row, an optional fixed form and
 * the folder types to consider. The keys of the live folders holding the entry are then read, and
 * the caller's rights check is asked about them. A refusal at any stage leaves the decision closed
 * with a message for the user. The call data is partly filled before the later refusals, so
 * callers go by the open flag and not by the call being set.
 */
#include "ui/base/LookupOpen.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::ui {

namespace F = mivo::fields;

namespace {

struct Target {
    int type = 0;           // registry row of the form
    QString form;           // fixed form, else the row's
    int rightsType = 0;     // registry row of the rights key
    QVector<int> folderTypes;
};

// Names the column without a table, so inside a subselect it applies to the table of that
// subselect. The literal comes from the database because engines write false differently.
QString live(const db::Database& db) { return QStringLiteral("\"row_deleted\" = ") + db.falseLiteral(); }

// The kind of the sales document; nullopt when there is none.
std::optional<int> documentKind(db::Database& db, qint64 id) {
    const QVariant kind = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", F::auftrag::auf_nstatus,
                                                F::auftrag::kTable, F::auftrag::auf_nid) +
                                        live(db),
                                    {id});
    if (!kind.isValid() || kind.isNull())
        return std::nullopt;
    return kind.toInt();
}

// The fixed forms of targetOf; every other form is its registry row's.
constexpr const char* kLookupFormNames[] = {"auftrag", "bestell"};

// Each branch returns at least one folder type, which folderKeys needs to build a non-empty IN
// list. The type also serves as the rights type throughout.
Target targetOf(db::Database& db, const LookupConfig& config, qint64 id, bool byEntryKind) {
    switch (config.ntype) {
    case 999:
        return {9, QStringLiteral("auftrag"), 9, {9, 10, 11, 14, 114, 13, 51}};
    case 992:
        return {12, QStringLiteral("bestell"), 12, {12, 19, 112, 119, 2012, 3012, 4012}};
    case 988: {
        const bool machine = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::person::per_lmaschine,
                                                   F::person::kTable, F::person::per_nid),
                                       {id})
                                 .toBool();
        // The flag picks the form, 908 for a machine and 8 otherwise, but folders of both types
        // count for the rights. A person that is not found reads as false and gets 8.
        const int type = machine ? 908 : 8;
        return {type, {}, type, {8, 908}};
    }
    case 998: {
        // The document's own kind becomes form type, rights type and folder type at once. Without
        // a live document, -111 takes that place.
        const int kind = documentKind(db, id).value_or(-111);
        return {kind, {}, kind, {kind}};
    }
    case 9911:
        return {10, {}, 10, {10, 11}};
    default:
        break;
    }
    // Tested on the base type, so 6002 and 2002 arrive here as 2 and share the folder types 62, 63
    // and 64. Code 9062 has base type 62 and goes on to the general case.
    if (config.baseType == 2)
        return {2, {}, 2, {2, 62, 63, 64}};
    Target t{config.baseType, {}, config.baseType, {config.baseType}};
    // The document's kind replaces the base type only if the registry has a row for it; otherwise
    // the target built above stays.
    if (byEntryKind && config.table.compare(QLatin1String(F::auftrag::kTable), Qt::CaseInsensitive) == 0)
        if (const auto kind = documentKind(db, id); kind && lookupTypeRow(*kind))
            t = {*kind, {}, *kind, {*kind}};
    return t;
}

// Placeholders and parameters are built in step: the id belongs to the first mark, the types to
// the IN list. For types {8, 908} the list is "?, ?" and the parameters are id, 8, 908. The live
// condition appears twice, once for the assignment and once for the folder, so a deleted row on
// either side drops the key.
QStringList folderKeys(db::Database& db, qint64 id, const QVector<int>& types) {
    QStringList marks;
    QVariantList params{id};
    for (int t : types) {
        marks << QStringLiteral("?");
        params << t;
    }
    const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE ", F::kategorien::kat_ckey, F::kategorien::kTable) +
                        live(db) +
                        db::sqlText(u" AND {} IN (SELECT {} FROM {} WHERE {} = ? AND {} IN (", F::kategorien::kat_nid,
                                    F::katzuordnung::akt_nkatid, F::katzuordnung::kTable, F::katzuordnung::akt_nzuord,
                                    F::katzuordnung::akt_nstatus) +
                        marks.join(QLatin1String(", ")) + QStringLiteral(") AND ") + live(db) +
                        db::sqlText(u") ORDER BY {}", F::kategorien::kat_nid);
    QSqlQuery q = db.exec(sql, params);
    QStringList keys;
    while (q.next())
        keys << q.value(0).toString().trimmed();
    return keys;
}

}  // namespace

LookupOpenDecision decideLookupOpen(db::Database& db, const LookupConfig& config, qint64 id, bool byEntryKind,
                                    const LookupRightsCheck& rights) {
    LookupOpenDecision d;
    if (id == 0) {
        d.message = QStringLiteral("Kein Eintrag zum Anzeigen vorhanden");
        return d;
    }
    // Opening by the document's kind needs both the caller's flag and the global setting at "1";
    // with either missing, the base type decides.
    const bool statusSetting =
        byEntryKind && frame::getglobsetting(QStringLiteral("Status Basecombotext"), QStringLiteral("0")).trimmed() ==
                           QLatin1String("1");
    const Target target = targetOf(db, config, id, statusSetting);
    const auto row = lookupTypeRow(target.type);
    const auto rightsRow = target.rightsType == target.type ? row : lookupTypeRow(target.rightsType);
    d.call.typeCode = target.type;
    d.call.id = id;
    // A fixed form wins over the one in the registry row. With neither, the form stays empty and
    // the decision ends below, before any rights are asked.
    d.call.form = !target.form.isEmpty() ? target.form : row ? row->formular : QString();
    if (d.call.form.isEmpty()) {
        // No entry form is known for the type: named by its type code in the support log.
        d.message = frame::nichtVerfuegbarText(QStringLiteral("entryForm:%1").arg(target.type), QStringLiteral("nicht verfügbar"));
        return d;
    }
    // The registry key is a fallback for entries in no matching folder. Once one folder key is
    // found, the registry key no longer counts.
    QStringList keys = folderKeys(db, id, target.folderTypes);
    if (keys.isEmpty())
        keys << (rightsRow ? rightsRow->key : QString());
    const auto any = [&](int right) {
        for (const QString& key : keys)
            if (!rights || rights(key, right))
                return true;
        return false;
    };
    if (!any(24)) {
        d.message = QStringLiteral("Sie haben hierfür keine Berechtigung");
        return d;
    }
    // Asked over all keys again, so the two rights may come from different folders: one granting
    // 24 and another granting 2 together open the form for editing.
    d.call.readOnly = !any(2);
    d.open = true;
    return d;
}

}  // namespace mivo::ui
