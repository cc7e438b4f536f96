#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// What the post-costing routine of order costing hands the post-costing page: its totals and
// the lines it leaves (time lines, targets per set time, actual cost lines).
namespace mivo::sales::postcosting {

using db::Decimal;

// The routine's totals, hours and document currency.
struct Summen {
    Decimal nsollzeit, nsollzeit2, nsolllohn, nsolllohn2, nsollmat, nsollfremd, nsollmasch, nsollrueck, nsollsonst;
    Decimal nistzeit, nistzeit2, nistlohn, nistlohn2, nistmat, nistmat_lief, nistfremd, nistmasch, nistrueck, nistsonst;
    Decimal nistmat_netto, nistfremd_netto, nistmasch_netto, nistrueck_netto, nistsonst_netto;
    // Target material before its split by cost kind and the order bills of material's electrical
    // and other parts; actual material split the same way; delivered purchase values; stock.
    Decimal nmat, nsollmat_ek, nsollmat_mech, nistmat_elektro, nistmat_mech;
    Decimal nistmat_lief_elektro, nistmat_lief_mech, nlager;
    // The cost centre "Laser mit Material" and its cost lines; the order surcharge's parts.
    qint64 nkosid = 0;
    Decimal nistmat2, nistmatzu2, nistmatohnemgk, nistmatohnemgk2;
    // Grand totals and the sales surcharge.
    Decimal nkostgesamt, nkostgesamt2, nkostgesamt_soll, nvkz;
    bool limport = false;  // the accounting import files were used
    // Project mode only.
    Decimal nistspesen, nistzeit_fertigung, nistzeit_sonstiges, nsollmat_netto;
};

// One booking of a work step (`curplanung`), times in hours.
struct Zeitzeile {
    QString pos, werker, kostenstelle, arbeitsschritt;
    QDate datum;
    Decimal gefertigt, sollMenge, gebraucht, sollzeit, istzeit, stundensatz, zeitTeil, faktor;
    QDateTime beginn, ende;
    QString zgnr, name, vorname, persnr;
    Decimal lohn;
    qint64 arbNid = 0;
    bool lzuschlag = false, lzusatz = false;
    QString lohCbez;
    // The list's further columns: target minus booked hours (position list), the day plan's
    // remark and quantity made, the day plan, position, person, the step's cost centre, the
    // document booked on, the person's cost kind and the position's quantity; in the project
    // form also the expenses, the booking and its kind.
    Decimal differenz, tagNist, adtNmenge, istspesen;
    QString tagMbem;
    qint64 tagNid = 0, adtNid = 0, perNid = 0, arbNkosid = 0, interneAufid = 0, perNgrpid = 0, istNid = 0;
    int istNart = 0;
};

// The target of one set time of a position's article (`cursoll1`).
struct Sollzeile {
    QString arbeitsschritt;
    Decimal sollzeit, solllohn;
    qint64 adtNid = 0, arbNid = 0;
};

// One actual cost line (`kalkdetails`) or delivered purchase line (`kalkdetails2`).
struct Kostenzeile {
    QString gruppe, vorgang, lieferant, nr, text, pos;
    QDate datum;
    Decimal menge;
    QString einheit2, einheit;
    Decimal gewicht, kgpreis, wert;
    QString text2;
    Decimal teuzu, rabatt, lz, sz, tza, tzb;
    QString rgnr;
    qint64 nid = 0, nid2 = 0;
    int art = 0;    // 1 purchase or surcharge, 2 incoming invoice, 3 stock or manual, 5 import
    int ntyp2 = 2;  // 4 for stock withdrawals
};

// The search box's filter of the time lines: a line matches when one of its text columns
// contains the text (case ignored) or, when the text reads as a date, one of its dates is that
// day. The text is taken literally; nothing of it reaches a query or an expression.
class Suchfilter {
public:
    Suchfilter() = default;
    explicit Suchfilter(const QString& text);
    bool leer() const { return text_.isEmpty(); }
    const QString& text() const { return text_; }
    // The date the text reads as (day.month.year), invalid when none.
    const QDate& datum() const { return datum_; }
    bool passt(const Zeitzeile& zeile) const;

private:
    QString text_;
    QDate datum_;
};

// The date a search text reads as, day.month.year with a two- or four-digit year; invalid else.
QDate suchdatum(const QString& text);

// One call of the routine. An empty `dvon` means the whole time (the routine fills in its own
// range and returns it).
struct NachkalkAufruf {
    qint64 nid = 0;
    qint64 nadtid = 0;  // 0: the whole document; -1: without the positions numbered 910, 920, 930, 940, 999
    bool lkeineunterprojekte = false;
    std::optional<Suchfilter> filter;
    bool limport2 = false;  // never the accounting import file
    QDate dvon, dbis;
    bool lsave = false;       // write the results into the order (whole document, no period only)
    bool lnobestell = false;  // leave purchase orders out of the actual costs
    // Project mode: `curplanung` holds the bookings summed per person, cost type, rate and kind
    // sign (hours, wage rounded per booking, expenses) in place of one line per booking; the
    // totals and the lists per cost type stay the same. For callers that show sums only.
    bool lsummen = false;
};

// Project mode: hours and amounts of one cost type, target against actual (`curplanung2`).
struct Kostenartzeile {
    QString kostenart;  // the cost type's name, 30 blanks without one
    Decimal sollstunden, stunden, diff, solllohn, lohn, difflohn;
    qint64 perNgrpid = 0;
};
// Project mode: the target hours of one cost type (`cursollgrp`).
struct Sollgruppe {
    QString kostenart;
    Decimal sollzeit, solllohn;
    qint64 grpNid = 0;
};

struct NachkalkErgebnis {
    Summen summen;
    std::vector<Zeitzeile> curplanung;
    std::vector<Sollzeile> cursoll1;
    std::vector<Kostenzeile> kalkdetails, kalkdetails2;
    QDate dvon, dbis;  // the period the routine reckoned
    std::vector<Kostenartzeile> curplanung2;  // project mode
    std::vector<Sollgruppe> cursollgrp;       // project mode
};

}  // namespace mivo::sales::postcosting
