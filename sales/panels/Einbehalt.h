#pragma once

#include "sales/documents/Einbehalte.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db
namespace mivo::sales {
class SalesDocument;
}

// Retentions of a sales document: positions of the document marked as deductions
// (`adt_labzugpos`) with their rate `adt_nparam1` and purpose `adt_cprodukt`. They live among the
// document's positions, so the conditions page reads and writes them in the document's own
// positions buffer; each change is committed at once, for that one row.
namespace mivo::sales::panels {

using EinbehaltZeile = sales::EinbehaltZeile;

// The retentions of the document `nid` (the form's id, 0 before the first save) as its
// positions buffer holds them, in buffer order.
std::vector<EinbehaltZeile> einbehalte(SalesDocument& doc);

// The retention form, modal: (position id, document id); true when it stored something.
using EinbehaltFormular = std::function<bool(SalesDocument& doc, qint64 adtid, qint64 aufid)>;

// "Neuer Einbehalt" (adtid 0) and "Einbehalt bearbeiten": a document never saved is saved first,
// so that the retention belongs to it; a refused save opens nothing. Without a form:
// "Einbehalt nicht verfügbar". True when the form stored something.
bool einbehaltBearbeiten(SalesDocument& doc, qint64 adtid, const EinbehaltFormular& formular);

// "Einbehalt löschen": the retention's row is deleted at once, without asking, and that row is
// committed. Nothing happens for id 0 or a row that is no retention of the document. False when
// nothing was deleted.
bool einbehaltLoeschen(SalesDocument& doc, qint64 adtid);

// The retention form's rules without widgets: the entered rate and purpose in a cursor of the
// form's own session (`kWerte`); OK writes them into the retention's position row of the
// target session and commits that row. The target is the document form's session when the
// conditions page opens the form, else the form's own session.
class Einbehalt {
public:
    // Writes into `ziel`'s positions cursor (alias "auftragdetail", opened for the one row when
    // the session has none).
    Einbehalt(db::Database& database, db::DataSession& ziel);
    // Stands alone: the target is the form's own session.
    explicit Einbehalt(db::Database& database);
    ~Einbehalt();
    Einbehalt(const Einbehalt&) = delete;
    Einbehalt& operator=(const Einbehalt&) = delete;

    static constexpr const char* kWerte = "einbehalt";
    static constexpr const char* kPositionen = "auftragdetail";

    db::DataSession& session() { return *eigene_; }
    db::Database& database();
    db::Cursor& werte();

    // (position id, document id): an existing retention of the document is edited, id 0 makes
    // a new one. Refused with a message (false): no document ("Ein Einbehalt kann nur zu einem
    // gespeicherten Beleg angelegt werden."), or a position that is gone or no retention of it.
    bool oeffnen(qint64 adtid, qint64 aufid);
    bool neu() const { return adtid_ == 0; }
    qint64 aufid() const { return aufid_; }

    // OK: the rate must lie between 0 and 100; then the row is written and committed. A refusal
    // or failed commit is reported and keeps the entries; false then.
    bool ok();
    qint64 gespeichert() const { return gespeichert_; }  // the retention's id after OK

private:
    db::Cursor& positionen();

    std::unique_ptr<db::DataSession> eigene_;
    db::DataSession* ziel_ = nullptr;
    qint64 adtid_ = 0;
    qint64 aufid_ = 0;
    qint64 gespeichert_ = 0;
};

}  // namespace mivo::sales::panels
