#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <array>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::production::calc {

using db::Decimal;

// One of the six named surcharges of a costing row; any kind other than 2 is "vom Hundert".
struct Zuschlag {
    Decimal prozent;
    int art = 1;  // 1 "vom Hundert", 2 "im Hundert"
};
struct Zuschlagkette {
    std::array<Decimal, 6> betrag;
    Decimal verkaufspreis;  // "kalkul. Verkaufspreis"
};
// Raises the manufacturing cost by the six surcharges in turn, each amount rounded to 2
// decimals and added before the next. "im Hundert" at 100 % or more adds nothing (no
// meaningful price exists there).
Zuschlagkette zuschlagkette(const Decimal& herstellkosten, const std::array<Zuschlag, 6>& zuschlaege);

// One top-level bill-of-material line of a calculation article, money and weight rounded to 2
// decimals; the position quantity enters the prices and the coating, not the weight.
struct Materialzeile {
    qint64 stuid = 0, adtid = 0, gruppe = 0;
    QString kategorie;  // the cost type's name, "sonstiges" without one
    QString artikel;    // the line's text, else the component's short name
    QString kurzname, text, teil, bemerkung;  // component's short name, stu_cartbez, stu_cteil, stu_mbem
    Decimal menge, breit, hoch, dick, tief;   // as the line holds them
    Decimal ekpreis, beschichtung, gewicht, vkpreis, gewpreis, lohnkosten;
    Decimal faktor;     // stu_nkalk1
    Decimal zuschlag;   // (factor - 1) x 100, unrounded
};

struct Materialsummen {
    std::vector<Materialzeile> zeilen;  // by group id, then as stored
    Decimal ekpreis, vkpreis, gewicht, beschichtung, lohnkosten, gewpreis;
    Decimal fracht;                     // each supplying purchase document once
    Decimal summeMaterial() const;      // sales prices + coatings + freight
};

// The calculation articles (`art_nadtid` naming a position) of the sales document's positions,
// in position order.
std::vector<qint64> kalkulationsartikel(db::DataSession& session, qint64 auftrag);

// Buffered `stueckliste` cursors of the caller's session (the recalculated lines).
using Zeilenpuffer = std::vector<const db::Cursor*>;

// The material of the document's calculation articles, grouped by cost type, or by the
// component's folder when no cost type exists at all. A line held in `puffer` counts with its
// buffered prices, quantity, weights, factors and dimensions.
Materialsummen materialRechnen(db::DataSession& session, qint64 auftrag, const Zeilenpuffer& puffer = {});

// "Zuschlag %" of a group changed from `alt` to `neu`: every line of the document's calculation
// articles in that group (its cost type; without any cost type its component's folder, 0 for
// "sonstiges") with the old factor 1 + alt/100 gets 1 + neu/100, committed at once. Returns the
// lines changed.
int zuschlagAendern(db::DataSession& session, qint64 auftrag, qint64 gruppe, const Decimal& alt, const Decimal& neu);

// The grouped view: one row per group and factor, in group order, with the sums of the money
// values and weights; `artikel` holds the group's text.
std::vector<Materialzeile> gruppiert(const std::vector<Materialzeile>& zeilen);

// A changed hourly rate: every target time of the document's calculation articles at the old
// rate gets the new one, whatever its wage group, committed at once. Returns the rows changed.
int satzAendern(db::DataSession& session, qint64 auftrag, const Decimal& alt, const Decimal& neu);


// The six surcharges of the current row of a `kalkpara` cursor.
std::array<Zuschlag, 6> zuschlaegeAus(const db::Cursor& kalkpara);

// "Als Default speichern": the row's six names, percentages and kinds as the global defaults
// `Aufschlag1`..6, `NAufschlag1`..6 and `TAufschlag1`..6, right-aligned in 10 characters. The
// percentages keep their two decimals, as the article's costing page stores and reads them:
// a whole number would turn 2.5 % into a default of 3 %.
bool zuschlaegeAlsDefault(const db::Cursor& kalkpara);

}  // namespace mivo::production::calc
