#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <optional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::purchase::positions {

// One purchase link of a position as the split dialog shows it.
struct Zuordnungszeile {
    int zeile = -1;  // row of the session's `auftragbestell` buffer
    qint64 aufid = 0, adtid = 0;
    QString vorgang, position;
    db::Decimal menge, geliefert, berechnet;
};

// The split dialog `bdtaufteil` without widgets: the links of one purchase position to the sales
// positions it serves, in the session's `auftragbestell` buffer; the form's save stores them.
class Aufteilung {
public:
    explicit Aufteilung(db::DataSession& session);

    // The position's links. `menge` is the quantity the caller holds for the position (typed
    // and not yet stored), else the stored one counts. False, after "interner Fehler", without
    // a document.
    bool oeffnen(qint64 bdtid, qint64 besid, std::optional<db::Decimal> menge = std::nullopt);

    qint64 bdtid() const { return bdtid_; }
    const db::Decimal& bestellmenge() const { return bestellmenge_; }
    std::vector<Zuordnungszeile> zeilen() const;
    db::Decimal zugeordnet() const;

    // "Zuordnen": the typed sales document ("Vorgang") and position (empty: its first position
    // not cancelled) get the quantity; empty, what is still without link. A link to that sales
    // position takes the quantity as its new share, else a link is added. Empty on success,
    // else the message why nothing changed.
    QString zuordnen(const QString& vorgang, const QString& position, std::optional<db::Decimal> menge);
    // "Entfernen": the link of the buffer row goes, unless part of it is delivered or invoiced.
    QString entfernen(int zeile);
    // OK: empty when the shares fit the quantity, else the message.
    QString pruefen() const;

private:
    db::Cursor& links() const;

    db::DataSession& session_;
    qint64 bdtid_ = 0, besid_ = 0;
    db::Decimal bestellmenge_;
};

// A quantity as the dialogs show it: German decimal comma, trailing zeros dropped.
QString mengeAnzeige(const db::Decimal& menge);

// The served orders of a position (`bdt_mauftrag`), one line per stored link:
// "<document number> Pos <position>: <share>".
QString bedienteAuftraege(db::Database& database, qint64 bdtid);

}  // namespace mivo::purchase::positions
