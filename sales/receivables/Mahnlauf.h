#pragma once

#include "sales/print/Drucklauf.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace mivo::db {
class DataSession;
}
namespace mivo::output {
struct PrintContext;
}

namespace mivo::sales::mahnung {

// The print run's output choice, handed on unchanged to every letter.
using Mahnausgabe = sales::print::Befehlsausgabe;

// The period dialog `zeitraum` as the dunning opens it: one date, "Direkt zum Drucker", the
// printer and "bei vers. Mahnstufen mehrere Ausdrucke". The dialog itself presets that box from
// the workstation setting "Ausdruck" and saves it back on OK; the run only reads its answer.
struct Zeitraumfrage {
    QString caption;       // "Zahlungen berücksichtigt bis"
    QString check1;        // "Direkt zum Drucker", unticked
    QString datumLabel;    // "Datum"
    QDate dvon;            // shown: yesterday
};
struct Zeitraumantwort {
    QDate dvon;            // empty: yesterday
    bool l1 = false;       // "Direkt zum Drucker"
    bool mehrereAusdrucke = false;
    QString cdrucker;      // the chosen printer; empty: the default
};

// The dialogs of other subsystems the dunning opens. Unset: "<name> nicht verfügbar", and the run
// ends before it reads, asks, prints or writes anything.
struct Mahndienste {
    // nullopt = cancelled
    std::function<std::optional<Zeitraumantwort>(const Zeitraumfrage&)> zeitraum;
};
Mahndienste& mahndienste();

inline constexpr const char* kMahnReport = "reports\\mahnung";

// `mahnung`: duns the marked rows of `curerg` (or, without that list, the invoice `nid`): one
// letter per customer or per customer and level, printed with the print run's values (letterhead
// and footer as its "Kopf u. Fuß drucken" says) and filed as PDF, which always carries them;
// after "War der Ausdruck ok ?" with Yes every dunned invoice's level rises by one with its
// task (and reminder) in one transaction, and the copies go to the archive after it. False
// when the run stopped before the question (a check, a cancel, a text or file that cannot be
// made); nothing is written then but copies already filed.
bool mahnung(db::DataSession& session, output::PrintContext& druck, const Mahnausgabe& ausgabe, qint64 nid = 0);

}  // namespace mivo::sales::mahnung
