#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

// One hour position of a labour-leasing document (a sales position of a document marked
// `auf_laül`) as the dialog `pos_reg` edits it, without widgets: hours of a wage type, or normal
// hours, priced from a base rate (`adt_nvko`) and a surcharge rate held as the discount
// (`adt_nrab` = 100 − rate) by the sales positions' unit-price function, so transport share,
// price surcharge, price unit and progress count as for every position. A new position lives
// only in the buffer until OK stores it with the document's totals in one transaction.
namespace mivo::sales::leasing {

using db::Decimal;

// `pos_reg(nid, naufid, ncopy, npogid)`.
struct PosRegAufruf {
    qint64 nid = 0;     // position to edit; 0 makes a new one
    qint64 naufid = 0;  // the document of a new position
    qint64 ncopy = 0;   // a new position copies this one
    qint64 npogid = 0;  // the group of a new position
};

// The registry's positional arguments; an id that is no whole number is refused with a message.
// A logical value in fourth place (the position editor's complaint mark) counts as no group.
std::optional<PosRegAufruf> posRegAufruf(const QVariantList& args);

class Stundenposition {
public:
    explicit Stundenposition(db::Database& database);
    ~Stundenposition();
    Stundenposition(const Stundenposition&) = delete;
    Stundenposition& operator=(const Stundenposition&) = delete;

    db::DataSession& session() { return *session_; }
    db::Database& database();

    // The edited position: the one row of this alias.
    static constexpr const char* kPosition = "auftragdetail";
    // The document's groups by sort number, "*ohne*" (0) first: `pog_cgrp`, `pog_nid`.
    static constexpr const char* kGruppen = "posreg_gruppen";
    // "Normalstunden" (0) first, then every wage type: `loh_cbez`, `loh_nid`.
    static constexpr const char* kLohnarten = "posreg_lohnarten";
    static const QString kOhne;
    static const QString kNormalstunden;

    // Opens the position as the call says. False when nothing may be shown: no hour unit, or the
    // position or its document not found ("interner Fehler"); nothing is written then.
    bool oeffnen(const PosRegAufruf& aufruf);
    db::Cursor& position();
    qint64 id() const { return id_; }
    qint64 belegId() const { return beleg_; }

    // What the opening decided.
    qint64 einheit = 0;             // the hour unit
    bool gruppenSichtbar = false;   // the document has groups
    bool nurLesen = false;          // the document is locked or handed to accounting

    // The wage type the list shows: the position's, or 0 (normal hours) when it is none of the
    // wage types.
    qint64 lohnart() const;
    // The user chose an entry of the list: its id, and its name as position text. Leaving a wage
    // type for normal hours drops the surcharge the discount carried.
    void lohnartWaehlen(qint64 lohnart);
    // "Zuschlagssatz": 100 − `adt_nrab`; a rate typed there stores `adt_nrab` = 100 − rate.
    Decimal zuschlagssatz() const;
    void zuschlagssatzSetzen(const Decimal& satz);
    // The unit price by the sales positions' function, stored in `adt_nvk` when it differs.
    Decimal stundensatz();

    // OK: the short text from the first line of the position text; normal hours carry no
    // surcharge; the unit price; then position and document totals in one transaction. A
    // document or position deleted meanwhile refuses the save and keeps the buffer.
    bool ok();
    // Cancel: every buffered edit is dropped.
    void abbrechen();

private:
    void listenFuellen();
    void aufNormalstunden();

    std::unique_ptr<db::DataSession> session_;
    qint64 id_ = 0;
    qint64 beleg_ = 0;
    int rgtyp_ = 0;
    bool neu_ = false;
};

}  // namespace mivo::sales::leasing
