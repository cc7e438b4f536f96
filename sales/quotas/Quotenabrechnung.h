#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::quotas {

// The quota settlement of an invoice (page "Quot. Aufträge"): which quota months of its orders
// the invoice settles, and per invoice month what was billed of those order positions against
// what had been quoted. Nothing is stored; both lists are built anew.

// One position of the invoice with its source position (order or delivery note).
struct Eintrag {
    db::Decimal menge;
    db::Decimal vk;
    QString pos;
    qint64 quelle = 0;
    bool operator==(const Eintrag&) const = default;
};
// A source position and its document.
struct Quelle {
    qint64 aufid = 0;
    QString auftrag;  // document number
    int art = 0;      // document kind
    db::Decimal rab2;  // the order's separate discount in percent
    QString pos;
};
struct Quote {
    qint64 aufid = 0;
    qint64 adtid = 0;  // 0: a quota of the whole order
    int monat = 0;
    int jahr = 0;
    db::Decimal proz;
    db::Decimal wert;
    db::Decimal menge;
};
// A row of the upper list `curquot`.
struct Abrechnung {
    QString rechnungpos;  // empty for order quotas
    QString auftrag;
    QString pos;          // empty for order quotas
    int monat = 0;
    int jahr = 0;
    db::Decimal quotierung;
    qint64 adtid = 0;
    qint64 aufid = 0;
};
// One invoice position of any invoice from one of the sources, with its invoice date.
struct Rechnungsposition {
    db::Decimal menge;
    db::Decimal vk;
    qint64 quelle = 0;
    QDate datum;
};
// A row of the lower list `curberechnet2`.
struct Berechnet {
    int monat = 0;
    int jahr = 0;
    db::Decimal berechnet;
    db::Decimal quotiert;
};

// The upper list: position quotas are pooled per source position (the counting months' values
// and quantities, labelled with the latest month) and consumed by the entries in turn; orders
// without a position quota on a billed position settle by their order quotas, the invoiced
// value × percentage × (1 − separate discount). Grouped by order, year and month.
std::vector<Abrechnung> abrechnen(const std::vector<Eintrag>& eintraege, const QHash<qint64, Quelle>& quellen,
                                  const std::vector<Quote>& quoten);
// The lower list by invoice month: the billed amount and, capped at it, the quota share of the
// position quota months that ended before the invoice date (value per quoted piece × pieces
// billed).
std::vector<Berechnet> berechnet(const std::vector<Rechnungsposition>& positionen, const std::vector<Quote>& quoten);

inline constexpr const char* kCurquot = "curquot";
inline constexpr const char* kCurberechnet = "curberechnet2";

// Reads the invoice, its sources, their quotas and the invoices of those sources and fills the
// session's cursors `curquot` (rechnungpos, auftrag, pos, monat, jahr, quotierung, auq_nadtid,
// auq_naufid) and `curberechnet2` (monat, jahr, berechnet, quotiert).
void quotenAbrechnen(db::DataSession& session, qint64 rechnung);

}  // namespace mivo::sales::quotas
