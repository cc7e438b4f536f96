#pragma once

#include "platform/db/Decimal.h"
#include "platform/report/Rows.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
}
namespace mivo::output {
struct PrintContext;
struct ReportArgs;
}  // namespace mivo::output

namespace mivo::purchase::bomlists {

// What `stueckliste(nid, nid2, nmenge, noprint, lnorekursion)` lists: the article `nid` when
// `nid2` is -1, else one position (`nid` > 0), the top-level positions of order `nid2`
// (`nid` 0) or the positions `auswahl` (`nid` -1, in that order).
struct Druckaufruf {
    qint64 nid = 0;
    qint64 nid2 = 0;
    std::optional<db::Decimal> nmenge;  // empty: the position's own quantity (1 for an article)
    bool lnorekursion = false;
    std::vector<qint64> auswahl;        // `curpos.nid` of the chosen-list mode
};

// One row of `curstueck`: a bill-of-material line of a position with the position's columns.
// Quantities are per one unit of the position; `nmenge` is the quantity to be built beside them.
struct Druckzeile {
    qint64 nparent = 0, kalkid = 0;
    db::Decimal nmenge;
    QString adt_npos, adt_mpos, adt_cprodukt, adt_ckonr, adt_czgnr, adt_cartnr, auf_cfaufnr, adr_cmatch;
    db::Decimal adt_nmenge;
    QDate adt_dldate;
    qint64 stu_nid = 0, stu_nstuid2 = 0, stu_nuartid = 0, stu_neinid = 0, stu_neinid2 = 0, stu_ngrpid = 0;
    QString stu_cpos, stu_cteil, stu_cartbez, stu_martbez, stu_cdin, stu_cwerks, struktpos;
    db::Decimal stu_nmenge, stu_nbreit, stu_nhoch, stu_ndick, stu_ndu, stu_ndu2, stu_ngew, stu_npreis;
    int ein_ntyp = 4;  // of the top line
    bool baugruppe = false;
    QString art_nnr, art_ckbez, art_cname, art_cdin, art_cwerks, ein_cbez, grp_cbez, kat_ctext;
    db::Decimal bestand;
};

// The rows of `curstueck`; nullopt when no position was found (no cursor is made then).
std::optional<std::vector<Druckzeile>> stueckliste(db::DataSession& session, const Druckaufruf& aufruf);

// `curstueck` as a report reads it.
report::Rows druckRows(const std::vector<Druckzeile>& zeilen);

// The picker's answer: the ticked cost types (trimmed texts) and the sort, 1 "nach
// Stücklistensortierung" or 2 "nach Kategorie". Nullopt = cancelled.
struct Kostenartwahl {
    QSet<QString> kostenarten;
    int sortierung = 1;
};
using Kostenartpicker = std::function<std::optional<Kostenartwahl>(const QStringList& kostenarten, int sortierung)>;

// The distinct cost types of the rows, ordered by text.
QStringList kostenarten(const std::vector<Druckzeile>& zeilen);
// Unticked cost types removed; sort 1 blanks the cost type (no grouping), 2 orders by it.
void wahlAnwenden(std::vector<Druckzeile>& zeilen, const Kostenartwahl& wahl);

// `stueckliste` with printing: "keine Daten" on an empty list, the picker (sort preset from
// and remembered in the workstation setting `stuecklsorta`), then the report
// "reports\stückliste", then the open-order quantities of the printed components recomputed.
// False when empty or cancelled; true after printing and when no position was found.
bool stuecklisteDrucken(db::DataSession& session, const Druckaufruf& aufruf, const Kostenartpicker& picker, output::PrintContext& context,
                        const output::ReportArgs& args);

}  // namespace mivo::purchase::bomlists
