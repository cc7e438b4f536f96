#pragma once

#include "sales/print/DruckKontext.h"

#include <QString>
#include <functional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::print {

struct DruckDialogStand;
class Belegvorrat;

// One printed record of a run: what the after-print actions work on.
struct GedruckterDatensatz {
    qint64 interneId = 0, interneAufid = 0, interneAdrid = 0;
};

// What an after-print action receives: the run as it stands after its records.
struct Druckfolge {
    db::DataSession& session;
    DruckKontext& kontext;
    DruckDialogStand& dialog;
    const Druckeintrag& eintrag;
    const std::vector<GedruckterDatensatz>& datensaetze;
    bool datensatzDefinition = false;  // the command works on one record (m.nid)
    bool hatAufid = false;             // the records carry `interne_aufid`
    bool lemail = false;
    int nformat = 0;
    Belegvorrat* vorrat = nullptr;  // the run's documents read ahead, when it printed documents
    // Every record was left out or no report made its output: nothing may be confirmed.
    bool nichtsAusgegeben = false;
};

// When an action runs: after the records of a record definition (mail hand-over, the print's
// confirmation, filed copies and activities), after a list definition (its mail and letters),
// and at the end of every completed run (stock postings, printed and locked flags); and after
// each printed record of a record definition (`kontext.nid` is the record).
enum class Druckfolgezeitpunkt { NachDatensaetzen, NachListe, Ende, NachDatensatz };

using DruckfolgeAktion = std::function<void(Druckfolge&)>;

// The after-print actions, run in the order registered. An empty list does nothing and claims
// nothing (no flag, no activity, no message). A name registered again replaces its action. An
// action that sets `kontext.labort` (a mail the user did not send) ends the run: the actions
// after it do not run.
void registerDruckfolge(Druckfolgezeitpunkt wann, const QString& name, DruckfolgeAktion aktion);
void unregisterDruckfolge(const QString& name);
bool hasDruckfolge(const QString& name);
void druckfolgenAusfuehren(Druckfolgezeitpunkt wann, Druckfolge& folge);

}  // namespace mivo::sales::print
