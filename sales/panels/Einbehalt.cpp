/*
 * Lists, edits and deletes the deduction positions of a document. The free functions work on the
 * positions buffer of the open document, while the class keeps rate and purpose in a one-row
 * cursor of its own session and copies them into the position row on OK. `oeffnen` must have
 * succeeded before `ok`, since it creates that cursor and sets the two ids the later steps search
 * with. Saving and deleting commit the current row alone, and a failed commit takes the change in
 * the buffer back.
 */
#include "sales/panels/Einbehalt.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/errors/ErrorHandler.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::panels {

namespace D = mivo::fields::auftragdetail;
namespace E = mivo::fields::mengeneinheit;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kTitel = QStringLiteral("Einbehalt");

// The document's retention with key `adtid` made current in its positions buffer.
bool einbehaltFinden(db::Cursor& pos, qint64 adtid, qint64 aufid) {
    // The order matters: `locateById` moves the cursor, and the tests after it read the row it
    // found. If one of those fails, the cursor is left on that row, so a caller that needs the old
    // position must restore it.
    return adtid > 0 && pos.locateById(adtid) && !pos.isDeleted() && pos.value(n(D::adt_labzugpos)).toBool() &&
           pos.value(n(D::adt_naufid)).toInt() == aufid;
}

void melden(const db::CommitResult& r) {
    // Without conflicts the commit failed for another reason and the error text is shown; with
    // conflicts the message lists what another user changed.
    if (r.conflicts.empty())
        frame::detailmsgbox(QStringLiteral("Der Einbehalt konnte nicht gespeichert werden."), r.error, frame::IconStop, kTitel);
    else
        frame::detailmsgbox(QStringLiteral("Der Einbehalt wurde inzwischen von einem anderen Benutzer geändert."), r.conflictText(),
                            frame::IconStop, kTitel);
}

}  // namespace

std::vector<EinbehaltZeile> einbehalte(SalesDocument& doc) {
    std::vector<EinbehaltZeile> zeilen;
    const qint64 nid = doc.stand.nid;
    db::Cursor* pos = doc.findCursor(SalesDocument::kPositionen);
    if (nid == 0 || !pos)
        return zeilen;
    // The columns are looked up once, before the loop. The cells are then read by row number, so
    // the listing does not need to move the buffer's current row.
    const int id = pos->fieldIndex(n(D::adt_nid));
    const int auf = pos->fieldIndex(n(D::adt_naufid));
    const int abzug = pos->fieldIndex(n(D::adt_labzugpos));
    const int satz = pos->fieldIndex(n(D::adt_nparam1));
    const int zweck = pos->fieldIndex(n(D::adt_cprodukt));
    for (int r = 0; r < pos->rowCount(); ++r) {
        // The buffer also holds ordinary positions. A row counts only when it is visible, carries
        // the deduction mark and belongs to this document.
        if (!pos->isVisible(r) || !pos->value(r, abzug).toBool() || pos->value(r, auf).toInt() != nid)
            continue;
        zeilen.push_back({pos->value(r, id).toInt(), pos->value(r, satz).toDecimal(), pos->value(r, zweck).toString().trimmed()});
    }
    return zeilen;
}

bool einbehaltBearbeiten(SalesDocument& doc, qint64 adtid, const EinbehaltFormular& formular) {
    // An empty `std::function` tests as false; calling it would throw `std::bad_function_call`.
    if (!formular) {
        frame::nichtVerfuegbar("einbehaltFormular", QStringLiteral("Einbehalt nicht verfügbar"), frame::IconExclamation, kTitel);
        return false;
    }
    // A retention stored with document id 0 would belong to no document: the document first.
    if (doc.stand.nid == 0 && (!speichern(doc.session(), doc.auftrag(), doc.stand) || doc.stand.nid == 0))
        return false;
    // The id is read again after the save, so a document that came in with 0 passes on the id it
    // has just received.
    return formular(doc, adtid, doc.stand.nid);
}

bool einbehaltLoeschen(SalesDocument& doc, qint64 adtid) {
    db::Cursor* pos = doc.findCursor(SalesDocument::kPositionen);
    if (!pos)
        return false;
    // The search may move the cursor even when it ends in a refusal, so the row that was current
    // is remembered for that case.
    const int vorher = pos->position();
    if (!einbehaltFinden(*pos, adtid, doc.stand.nid)) {
        pos->go(vorher);
        return false;
    }
    pos->markDeleted();
    // `CurrentRow` limits the commit to the row just marked, so other unsaved positions are not
    // written along with it.
    const db::CommitResult r = doc.session().commit(*pos, db::CommitScope::CurrentRow);
    if (!r) {
        pos->recall();  // the row stays as the buffer had it
        melden(r);
        return false;
    }
    return true;
}

// `ziel` is kept as a plain pointer and not owned: that session must live longer than this object.
Einbehalt::Einbehalt(db::Database& database, db::DataSession& ziel)
    : eigene_(std::make_unique<db::DataSession>(database)), ziel_(&ziel) {}

// `eigene_` is declared before `ziel_` and is therefore constructed first. With the members
// swapped, `eigene_.get()` would read a pointer not yet set.
Einbehalt::Einbehalt(db::Database& database) : eigene_(std::make_unique<db::DataSession>(database)), ziel_(eigene_.get()) {}

// Defined here because the header only declares `DataSession`, and the `unique_ptr` needs the
// complete type to destroy it.
Einbehalt::~Einbehalt() = default;

db::Database& Einbehalt::database() { return eigene_->database(); }

// Valid only after `oeffnen` has created the cursor; before that there is nothing to dereference.
db::Cursor& Einbehalt::werte() { return *eigene_->cursor(n(kWerte)); }

// A cursor already open in the target session is used as it stands, with its unsaved rows.
// Otherwise one is opened by the key `adtid_`, so `oeffnen` sets that member before its first call
// here.
db::Cursor& Einbehalt::positionen() {
    if (db::Cursor* c = ziel_->cursor(n(kPositionen)))
        return *c;
    return ziel_->openTable(n(D::kTable), n(kPositionen), db::OpenSpec::byKey(n(D::adt_nid), adtid_));
}

bool Einbehalt::oeffnen(qint64 adtid, qint64 aufid) {
    if (aufid <= 0) {
        frame::basemsgbox(QStringLiteral("Ein Einbehalt kann nur zu einem gespeicherten Beleg angelegt werden."), frame::IconExclamation,
                          kTitel);
        return false;
    }
    // A negative id counts as none: -5 becomes 0, `neu()` is true and `ok` appends a row.
    adtid_ = adtid > 0 ? adtid : 0;
    aufid_ = aufid;
    const db::TableMeta& meta = eigene_->tableMeta(n(D::kTable));
    std::vector<db::FieldMeta> felder;
    // The field descriptions come from the position table itself, so the entry cursor has the same
    // two columns and values can be copied by field name in both directions.
    for (const char* f : {D::adt_nparam1, D::adt_cprodukt})
        felder.push_back(*meta.field(n(f)));
    db::Cursor& w = eigene_->createCursor(n(kWerte), felder);
    w.append();
    if (adtid_ > 0) {
        db::Cursor& pos = positionen();
        if (!einbehaltFinden(pos, adtid_, aufid_)) {
            frame::basemsgbox(QStringLiteral("Der Einbehalt wurde nicht gefunden."), frame::IconExclamation, kTitel);
            return false;
        }
        for (const char* f : {D::adt_nparam1, D::adt_cprodukt})
            w.setValue(n(f), pos.value(n(f)));
    }
    return true;
}

bool Einbehalt::ok() {
    db::Cursor& w = werte();
    const db::Decimal satz = w.value(n(D::adt_nparam1)).toDecimal();
    // Both limits are allowed: 0 and 100 pass, -0.01 and 100.01 are refused. The check comes
    // before the position buffer is touched, so a refusal leaves nothing to undo.
    if (satz < db::Decimal() || satz > db::Decimal(100)) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie einen Satz zwischen 0 und 100 % ein."), frame::IconExclamation, kTitel);
        return false;
    }
    db::Cursor& pos = positionen();
    if (adtid_ > 0) {
        // Searched again although `oeffnen` found it: the buffer may be shared with the document
        // form, and its current row may have moved or been deleted since.
        if (!einbehaltFinden(pos, adtid_, aufid_)) {
            frame::basemsgbox(QStringLiteral("Der Einbehalt wurde nicht gefunden."), frame::IconExclamation, kTitel);
            return false;
        }
    } else {
        pos.appendWithDefaults(true);
        // Document id and deduction mark are what `einbehalte` and `einbehaltFinden` recognise a
        // retention by; without either one the new row would not be listed or found again.
        pos.setValue(n(D::adt_naufid), db::Value(aufid_));
        pos.setValue(n(D::adt_labzugpos), db::Value(true));
        pos.setValue(n(D::adt_nmenge), db::Value(db::Decimal(1)));
        // The unit of deductions, so that the position editor keeps the mark as it is.
        db::Database& database = eigene_->database();
        // If several units qualify, MIN makes the choice repeatable: of 14 and 9 it takes 9. With
        // none it yields NULL, which becomes 0, and the unit is left at its default.
        const qint64 einheit = database
                                   .scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = 6 AND ", E::ein_nid, E::kTable, E::ein_ntyp) +
                                           db::liveRows(database))
                                   .toLongLong();
        if (einheit > 0)
            pos.setValue(n(D::adt_neinid), db::Value(einheit));
    }
    for (const char* f : {D::adt_nparam1, D::adt_cprodukt})
        pos.setValue(n(f), w.value(n(f)));
    const db::CommitResult r = ziel_->commit(pos, db::CommitScope::CurrentRow);
    // The entries live in `w` and are not touched by the revert, so another OK starts from them
    // and, for a new retention, appends its row afresh.
    if (!r) {
        pos.revert(db::CommitScope::CurrentRow);  // a new row goes, an edited one is as before
        melden(r);
        return false;
    }
    // The id is read after the commit. Taking it into `adtid_` makes a second OK edit this row
    // instead of appending another.
    gespeichert_ = pos.id();
    adtid_ = gespeichert_;
    return true;
}

}  // namespace mivo::sales::panels
