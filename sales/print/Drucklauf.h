#pragma once

#include "sales/print/DruckKontext.h"
#include "platform/expr/Scope.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>

namespace mivo::db {
class DataSession;
}
namespace mivo::expr {
class CommandRegistry;
struct CallContext;
}

namespace mivo::sales::print {

// What the print dialog holds and the run reads (and partly changes): the choices of the
// dialog `ausdruck`. The caller's rows are the session's cursors: `curerg` (logical `auswahl`,
// `interne_id`, optional `interne_adrid`, `interne_adrid2`, `interne_aufid`), `curAdt`.
struct DruckDialogStand {
    int nstatus = 0;          // type code
    qint64 nid = 0;           // the dialog's single record; 0 = rows of `curerg`
    QString corder;           // "field" or "field DESC"
    QString cmail, cmail2, cfax, canhang, cfilename;
    qint64 nadrid = 0;        // recipient address of the dialog
    bool ldruck = true;       // commands: print without preview
    bool griddruck = false;   // the list is shown as a grid
    std::optional<Druckeintrag> gewaehlt;  // the chosen entry; none = nothing chosen
    int auswahl = 0;          // option group: 0 hidden, 1 "Alle Datensätze", 2 "nur ausgewählte Datensätze"
    int exemplare = 1;        // "Anzahl Exemplare"
    bool kopfFuss = false, lmail = false, lfax = false, lpreis = false, lSkizze = false;
    bool unterpos = false;    // "Interne Positionen drucken"
    bool wiedervorlage = false;
    bool geschlossen = false; // set by the run: the dialog closes
};

// `drucken(nformat, noutput, cfile_out, lemail, nadrid)`: runs the chosen definition for the
// dialog's record or the caller's rows, in the caller's session (its buffered rows are what is
// printed). False when the run ended early (true for "Wählen Sie bitte einen Druck aus" and
// "Es wurden keine Daten zum Drucken gefunden!"), when its mail was not sent (cancelled or
// failed: nothing after it runs) and when an offer was left out for its discount limits (the
// other records are printed). On return `cfileOut` holds the produced files,
// one per line, or keeps its value when none was produced. `kontext` is left as the run left it.
bool drucken(db::DataSession& session, DruckDialogStand& dialog, DruckKontext& kontext, int nformat = 0,
             int noutput = 0, QString* cfileOut = nullptr, bool lemail = false, qint64 nadrid = 0);

// The routines stored commands of print definitions may call; the subsystems register theirs.
// The template and production-stage entries' routines (`office`, `fertigliste2`) answer
// "<name> nicht verfügbar" until their subsystems replace them.
expr::CommandRegistry& druckbefehle();

// What a routine of a definition's command reaches while the run executes the command: the run's
// session and context and its output values (offered to the command also as the names `nformat`,
// `noutput`, `cemail`, `cfile` and `cfax`). Null outside a command.
struct Befehlsumgebung {
    db::DataSession& session;
    DruckKontext& kontext;
    int nformat = 0, noutput = 0;
    QString cemail, cfile, cfax;
};
Befehlsumgebung* laufenderBefehl();

// The output a routine's call names (`WITH nformat, noutput, cemail, cfile, cfax`), each
// argument left out or of the wrong kind taken from the run.
struct Befehlsausgabe {
    int nformat = 0, noutput = 0;
    QString cemail, cfile, cfax;
};
Befehlsausgabe befehlsausgabe(const expr::CallContext& call, const Befehlsumgebung& lauf);

// Values a routine lends the print context's variables for its own prints; given back as they
// were when it ends.
class GelieheneWerte {
public:
    explicit GelieheneWerte(expr::Variables& v) : werte_(v) {}
    ~GelieheneWerte();
    GelieheneWerte(const GelieheneWerte&) = delete;
    GelieheneWerte& operator=(const GelieheneWerte&) = delete;
    void set(const QString& name, const expr::Value& wert);

private:
    expr::Variables& werte_;
    std::map<QString, expr::Value> alt_;
};

// Routines of other subsystems the run consults. Unset: "<name> nicht verfügbar" is shown and
// the step's consequence follows (a check that cannot be made does not pass).
struct Druckpruefungen {
    // Order blocked for want of prepayment (shows its own message): the run stops.
    std::function<bool(db::DataSession&, qint64 naufid)> auftragDurchVorkasseGesperrt;
    // Offer within its discount limits (false: shown by the routine, the record is skipped and
    // the run reports failure).
    std::function<bool(db::DataSession&, qint64 naufid)> rabattgrenze;
    // Re-evaluates the approval of a purchase document.
    std::function<void(db::DataSession&, qint64 besid)> checkOrderEnabling;
    // Minimum order value of a purchase document met (false ends the run).
    std::function<bool(db::DataSession&, qint64 besid)> minimunOrderValue;
    // The four retention texts `aeinbehalte` of a sales document, into the context's values.
    std::function<bool(db::DataSession&, DruckKontext&, qint64 naufid)> einbehaltTextArray;
};
Druckpruefungen& druckpruefungen();

// The printer choices of formats -2 and -3, registered by the desktop layer.
struct Druckerwahl {
    // The system print dialog with the proposed exemplars; nullopt when cancelled.
    std::function<std::optional<int>(int exemplare)> systemDialog;
    // The printer picker with a preselected printer; nullopt when nothing was picked.
    std::function<std::optional<QString>(const QString& vorgewaehlt)> auswahl;
};
Druckerwahl& druckerwahl();

}  // namespace mivo::sales::print
