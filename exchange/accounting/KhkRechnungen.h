#pragma once

#include "exchange/accounting/KhkSaetze.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::exchange::accounting {

// The hand-over list of outgoing invoices and credit notes (`temprechnung`): one row per
// document, keyed by its id, so that two documents sharing a number both go over.
struct KhkRechnung {
    qint64 nid = 0;
    int status = 13;  // 13 invoice, 51 credit note
    QString regnr, name;
    db::Decimal tmppreis;  // the net value `auf_nwert`
    bool buchen = true;
    bool storno = false;
    int buchArt = 13;  // the kind, negated in a cancellation run
    qint64 adresse = 0;
    QString erloeskonto, steuercode, steuertext;
    db::Decimal satz;
    bool festpreis = false;
    QDate datum;
    KhkKondition kondition;  // of the document
    QString debitor, plz, ort;
    KhkBetraege betraege;  // signed

    int vorzeichen() const { return buchArt == 13 || buchArt == -51 ? 1 : -1; }
    bool gutschrift() const { return status == 51; }
    QString stornoSpalte() const;  // "Storno" filled to 11 characters, or 11 blanks
};

// The documents with the given ids that have a VAT rate and a customer, ordered by number (and
// id within one number); signs and amounts as the run kind says.
std::vector<KhkRechnung> khkRechnungsliste(db::Database& db, const std::vector<qint64>& ids, bool storno);

// A revenue line of a document: code and signed net.
struct KhkErloes {
    QString konto;
    db::Decimal netto;
};
// The revenue lines of the documents, by id. Fixed price: one line with the rate's code. Else
// one line per revenue code of the active positions (the article's code, the rate's when the
// position has none), ordered by code. The lines are reconciled to the document's net (a
// document discount or rounding makes them differ): the rest goes to the largest line, and a
// document without counted positions gets one line of the rate's code over its whole net.
std::map<qint64, std::vector<KhkErloes>> khkErloeszeilen(db::Database& db, const std::vector<KhkRechnung>& rechnungen);

// A row of the proof (`nachweis`, appended to `buchungsnachweise` when the proof is confirmed).
struct KhkNachweis {
    qint64 beleg = 0;  // the document (not journalled)
    QString rgnr, regart, debnr, regkunde, regort, ec, sc, steuertext;
    QDate regdatum;
    db::Decimal netto, mwst, brutto, ustsatz, nettoec;
    QDateTime datum;
    int monat = 0, jahr = 0;
};

// One error of the list `fehlermeldungen`.
struct KhkFehler {
    QString name1, name2, fehler;
};

// The customer master records of every listed document's address (whether ticked or not),
// ordered by address id; an address without usable debtor number or with a condition that
// does not fit is an error and no record.
struct KhkKundensaetze {
    std::vector<QStringList> saetze;
    std::vector<KhkFehler> fehler;
};
KhkKundensaetze khkKundensaetze(db::Database& db, const std::vector<KhkRechnung>& rechnungen, const QDate& heute);

// The booking rows of the ticked documents, each header followed by its own revenue lines, and
// the proof rows; a document whose conditions do not fit is an error.
struct KhkBuchungssaetze {
    std::vector<QStringList> zeilen;
    std::vector<KhkNachweis> nachweis;
    std::vector<qint64> belege;  // the documents written
    std::vector<KhkFehler> fehler;
};
KhkBuchungssaetze khkBuchungssaetze(db::Database& db, const std::vector<KhkRechnung>& rechnungen, const QDateTime& jetzt, int monat, int jahr);

}  // namespace mivo::exchange::accounting
