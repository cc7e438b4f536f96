/*
 * Settles what a folder choice writes to the caller's variables and to the current folder in the
 * app context. The tree may decide alone; otherwise the choice is confirmed, cancelled or left
 * empty, and each of these assigns a different set of result fields. Only a confirmed choice moves
 * the current folder, and only after its checks have passed.
 */
#include "masters/OrdnerWahl.h"

#include "frame/core/AppContext.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/MessageService.h"
#include "frame/rights/Rights.h"

namespace mivo::masters {

namespace {
constexpr int kRightNew = 1;
}

static void setBoxes(const OrdnerBoxen& b, OrdnerErgebnis& v) {
    v.lkopie = b.kopie;
    v.lansprech = b.ansprech;
    v.lnuransprech = b.nuransprech;
}

// With ntype 2, a passed ansprech of false comes back as true, its default: a hidden box has no
// say in the result.
OrdnerBoxen OrdnerWahl::gezeigt(const OrdnerBoxen& boxen) const {
    const OrdnerBoxen defaults;
    OrdnerBoxen b = boxen;
    if (!kopieSichtbar())
        b.kopie = defaults.kopie;
    if (!ansprechSichtbar()) {
        b.ansprech = defaults.ansprech;
        b.nuransprech = defaults.nuransprech;
    }
    return b;
}

OrdnerWahl::OrdnerWahl(const OrdnerAufruf& aufruf, Rights rights, NumberRange numberRange)
    : aufruf_(aufruf), rights_(std::move(rights)), numberRange_(std::move(numberRange)) {
    if (!rights_)
        rights_ = [](const QString& key, int right) { return frame::berechtigung(key, right); };
    // Without a tenant database the function stays empty, and ok() then skips the number-range
    // test.
    if (!numberRange_ && frame::appContext().tenant.database)
        numberRange_ = numberRangesOf(*frame::appContext().tenant.database);
    // Copied now because ok() overwrites akt_ckey.
    startKey_ = frame::appContext().nav.akt_ckey.trimmed();
}

OrdnerWahl::NumberRange OrdnerWahl::numberRangesOf(db::Database& db) {
    // The function holds a reference, so the database must outlive every copy of it.
    return [&db](const QString& key) {
        if (key.trimmed().isEmpty())
            return false;
        QString k = key.trimmed();
        return !frame::get_maske(db, k).isEmpty();
    };
}

qint64 OrdnerWahl::werk() const { return aufruf_.nwerid ? *aufruf_.nwerid : frame::appContext().nav.akt_nwerid; }

// Unlike ok(), this tests no rights or ranges and leaves the category, the target type and the
// current folder alone.
bool OrdnerWahl::ohneDialog(const std::vector<OrdnerKnoten>& nodes, const QString& registryKey, OrdnerErgebnis& v) const {
    if (aufruf_.lnocheck && nodes.size() == 1) {
        v.nwohin = nodes.front().folderId;
        v.ckey = nodes.front().key;
        v.labort = false;
        return true;
    }
    if (nodes.empty()) {
        v.nwohin = 0;
        if (v.ckey.trimmed().isEmpty())
            v.ckey = registryKey;
        v.labort = false;
        return true;
    }
    return false;
}

bool OrdnerWahl::ok(const OrdnerKnoten* node, const OrdnerBoxen& boxen, OrdnerErgebnis& v) const {
    if (!node) {
        frame::basemsgbox(QStringLiteral("Sie haben keine Auswahl getroffen"), frame::IconQuestion);
        return false;
    }
    // The checks come before any assignment: a refused choice leaves the caller's variables
    // and the current folder as they were.
    if (!v.lverschieben && !aufruf_.lordnerwahl && numberRange_ && numberRange_(startKey_) && !numberRange_(node->key)) {
        // Reached only when the folder at opening has a range and the chosen one has none.
        frame::basemsgbox(QStringLiteral("Dieser Eintrag darf nicht gewählt werden\nKein Nummernkreis vorhanden!"),
                          frame::IconExclamation);
        return false;
    }
    // Moving entries skips the range test above but not this one.
    if (!aufruf_.lordnerwahl && !rights_(node->key, kRightNew)) {
        frame::basemsgbox(QStringLiteral("Sie dürfen in diesem Ordner keine neuen Einträge anlegen"), frame::IconStop,
                          QStringLiteral("Keine Berechtigung"));
        return false;
    }
    setBoxes(gezeigt(boxen), v);
    v.labort = false;
    v.nwohin = node->folderId;
    v.ckey = node->key;
    v.ckategorie = node->text.trimmed();
    v.ntyp_ziel = node->type;
    frame::NavContext& nav = frame::appContext().nav;
    nav.akt_ckey = v.ckey;
    // A registry node has folderId 0 and so resets the current plant to 0.
    nav.akt_nwerid = node->folderId > 0 ? node->plant : 0;
    return true;
}

// The boxes, the category and the target type keep the caller's values.
void OrdnerWahl::abbrechen(OrdnerErgebnis& v) const {
    v.labort = true;
    v.nwohin = 0;
    v.ckey.clear();
}

// Folder 0 without an abort: the boxes count, and ckey stays as the caller set it.
void OrdnerWahl::keineAuswahl(const OrdnerBoxen& boxen, OrdnerErgebnis& v) const {
    setBoxes(gezeigt(boxen), v);
    v.labort = false;
    v.nwohin = 0;
}

}  // namespace mivo::masters
