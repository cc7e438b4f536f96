#pragma once

#include "exchange/accounting/DatevUebergabe.h"

namespace mivo::exchange::accounting {

// The supplier side of the DATEV hand-over, in the same tagged lines as the customer side.

// Incoming invoices and credit notes: the supplier's creditor account against the expense
// account, the gross amount on the creditor's credit side for an invoice (debit for a credit
// note, both turned round in a cancellation run), cost centre and cost unit as Kost1/Kost2.
// An invoice without supplier, creditor or expense account stops the run with its name.
DatevZeilen datevEingangszeilen(db::Database& db, const std::vector<DatevEintrag>& belege, const DatevRechnungsoptionen& o);

// Supplier payments and the discounts taken on them (the "AZ" and "SK" rows of `buchungen` on an
// incoming invoice): creditor (`buc_ckonto1`, else the supplier's) against bank or discount account
// (`buc_ckonto2`; a payment without one goes to the first bank account). Rows of other kinds give
// no line and stay unstamped.
DatevZeilen datevLieferantenzahlungszeilen(db::Database& db, const std::vector<qint64>& buchungen, const DatevZahlungsoptionen& o);

// The stamp `erg_tgebucht` of incoming invoices or `buc_tgebucht` of supplier payment rows, as
// `datevStempeln` does it for the customer side.
bool datevEingangStempeln(db::DataSession& session, bool zahlungen, const std::vector<qint64>& ids, const QDateTime& zeitpunkt, QString* fehler);

}  // namespace mivo::exchange::accounting
