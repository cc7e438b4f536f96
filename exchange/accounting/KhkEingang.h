#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::exchange::accounting {

// One incoming invoice or credit note of the hand-over to Sage KHK (`temprechnung`).
struct KhkEingangsRechnung {
    qint64 nid = 0;
    int status = 0;            // erg_nart: 0 invoice, 1 credit note
    QString regnr, name;       // the supplier's invoice number and short name
    db::Decimal rgnetto, rgmwst, rgbrutto;  // as stored, unsigned
    bool buchen = true;
    QString storno;            // "Storno" or blanks, 11 characters
    int buchNart = 0;          // 1 invoice, 2 credit note; negated in a cancellation run
    qint64 adresse = 0;
    db::Decimal umsSatz;
    QString umsCode, umsBez;
    QDate datum, faellig;      // erg_ddatum, erg_dnetto
    QString bukreis, konto, kostenstelle, kostentraeger;  // konto: the ledger account's number
    db::Decimal skontoTage1, skonto1, skontoTage2, skonto2;
    int faktor = 1;
    db::Decimal netto, mwst, brutto;  // signed
    bool gutschrift() const { return buchNart == 2 || buchNart == -2; }
};

struct KhkEingangsListe {
    std::vector<KhkEingangsRechnung> rechnungen;  // by supplier short name, then number
    QString fehlend;  // the opening check's lines, each ending in a line break; empty when none
};

// The marked invoices with supplier, VAT rate and expense account; those lacking one are named
// in `fehlend` and left out. `storno`: a cancellation run.
KhkEingangsListe khkEingangsListe(db::Database& db, const std::vector<qint64>& ids, bool storno);

// An expense line ("REE40") and a cost-centre line ("KKS40") of an invoice, amounts signed.
struct KhkAufwandszeile {
    QString konto, bukreis, steuercode;  // konto already filled to ten characters
    db::Decimal betrag;
};
struct KhkKostenstellenzeile {
    QString kostenstelle, kostentraeger, sachkonto;  // sachkonto in the same form as the expense line's
    db::Decimal betrag;
};
struct KhkEingangsZeilen {
    std::vector<KhkAufwandszeile> aufwand;
    std::vector<KhkKostenstellenzeile> kosten;
    bool ausKostenzeilen = false;  // the invoice's cost lines added up to its net amount
};

// The lines of one invoice: from its cost lines when they add up to its net amount exactly,
// grouped by account, booking circle and tax code (expense) and by cost centre, cost unit and
// account (cost centre), each empty value taken from the invoice; otherwise one line each of the
// invoice itself. The account is written in one form in both kinds of line, trimmed and filled
// on the right with "0" to ten characters.
KhkEingangsZeilen khkEingangsZeilen(db::Database& db, const KhkEingangsRechnung& r);

// The account as the expense and cost-centre lines write it.
QString khkAufwandskonto(const QString& konto);

}  // namespace mivo::exchange::accounting
