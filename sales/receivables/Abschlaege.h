#pragma once

#include "output/ReportRun.h"

#include <QDate>
#include <QString>
#include <array>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales {

// The down-payment schedule of an order: six slots, each a percentage of the order's net value
// (`auf_nab<n>`, 0 = unused), a due date (`auf_dab<n>`) and the mark that it was invoiced
// (`auf_lab<n>`).
namespace abschlag {

inline constexpr int kSlots = 6;

struct SlotFelder {
    const char* prozent;
    const char* termin;
    const char* berechnet;
};
// The fields of slot n (1 to 6).
const SlotFelder& slot(int n);

// Heading of the schedule dialog: "Auftrag " and the trimmed document number.
QString kopf(const QString& auf_cfaufnr);

struct OffeneFilter {
    QDate bis;           // due on or before
    qint64 kunde = 0;    // `auf_nadrid`; 0 = every customer
    qint64 werk = 0;     // only orders filed in a folder of this plant; 0 = no restriction
};

inline const char* const kTitel = "Offene Abschlagsrechnungen";
inline const char* const kReport = "reports\\offene_abschlaege";

// The open slots: per slot of every live, uncancelled order (kind 11) with a percentage above 0,
// due by the key date and not invoiced, one row of `interne_aufid`, `auf_cfaufnr`, `auf_nwert`,
// the slot's percentage and date as `auf_nab1` and `auf_dab1`, `auf_cbetreff`, the customer's
// short name `kunde` (and `kat_nwerid` with a plant). The slots' rows are united as a set, so
// two slots of one order with equal percentage and date give one row. Ordered by customer,
// order number and due date. The cursor `curabschlag` of the session.
void offeneSuchen(db::DataSession& session, const OffeneFilter& filter);

// Collects the open slots and prints them as the report "offene_abschlaege" with the named
// values `ctitel`, `lwerte` = 1, `dbis` and `cwerk` through the report runner, with the
// caller's output values.
void offeneDrucken(db::DataSession& session, const OffeneFilter& filter, output::PrintContext& context,
                   const output::ReportArgs& ausgabe);

}  // namespace abschlag
}  // namespace mivo::sales
