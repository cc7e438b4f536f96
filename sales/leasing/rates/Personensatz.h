#pragma once

#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

// One leased worker's rates on a labour-leasing document as the dialog `pos_aül` edits them,
// without widgets: the rate row (`auftragdetail2`: worker, normal hourly rate, base hourly rate)
// and one surcharge per wage type (`stundenzuschläge`: percentage and fixed amount). Everything
// stays in the session's buffers until OK writes the rate row and all its surcharge rows in one
// transaction; a new row or a copy left with Cancel leaves nothing behind.
namespace mivo::sales::leasing {

// `pos_aül(nid, naufid, nadtid2)`.
struct PosAuelAufruf {
    qint64 nid = 0;      // rate row to edit; 0 makes a new one
    qint64 naufid = 0;   // the labour-leasing document of a new row
    qint64 nadtid2 = 0;  // a new row copies this rate row and its surcharge rows
};

// The registry's positional arguments; an id that is no whole number is refused with a message.
std::optional<PosAuelAufruf> posAuelAufruf(const QVariantList& args);

class Personensatz {
public:
    explicit Personensatz(db::Database& database);
    ~Personensatz();
    Personensatz(const Personensatz&) = delete;
    Personensatz& operator=(const Personensatz&) = delete;

    db::DataSession& session() { return *session_; }
    db::Database& database();

    // The edited rate row: the one row of this alias.
    static constexpr const char* kSatz = "auftragdetail2";
    // The surcharge rows of the rate row as stored, and those a copy brings along (appended).
    static constexpr const char* kZuschlaege = "posauel_zuschlaege";
    // The grid's working list, one row per wage type in the master's order: `loh_nid`,
    // `std_nsatz` (percentage), `std_nbetrag` (fixed amount per hour), `std_nid` (the surcharge
    // row it was filled from, 0 when none).
    static constexpr const char* kListe = "curzuschlaege";
    // The wage types, read-only: the grid's names ("Bezeichnung") come from here.
    static constexpr const char* kLohnarten = "posauel_lohnarten";

    // Opens the rate row as the call says. False when nothing may be shown: an id naming no rate
    // row ("Pos nicht gefunden") or a new row without a document.
    bool oeffnen(const PosAuelAufruf& aufruf);
    db::Cursor& satz();
    db::Cursor& liste();
    qint64 id() const { return id_; }
    bool neu() const { return neu_; }
    // The row of the wage types' cursor for a row of the working list, -1 when none.
    int lohnartZeile(int listenZeile) const;

    // The user changed the normal hourly rate: the base rate becomes 0.8 × the new rate,
    // rounded to the field's decimals.
    void normalstundenGeaendert();

    // OK: the working list into the surcharge rows (one per wage type; a stored row found by
    // wage type, else a new one), then rate row and surcharge rows in one transaction. A rate
    // row deleted meanwhile says "Pos nicht gefunden" and writes nothing; a surcharge row
    // deleted meanwhile is written anew. Every refusal keeps the buffers.
    bool ok();
    // Cancel: every buffered edit is dropped.
    void abbrechen();

private:
    void listeFuellen();
    void zuschlaegeUebernehmen();

    std::unique_ptr<db::DataSession> session_;
    qint64 id_ = 0;
    bool neu_ = false;
};

}  // namespace mivo::sales::leasing
