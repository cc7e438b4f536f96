#pragma once

#include "exchange/accounting/Mt940.h"
#include "sales/receivables/Zahlungseinstellungen.h"

#include <QHash>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::exchange::accounting {

// An open invoice the entries are matched against (`currech`).
struct OffeneRechnung {
    qint64 id = 0, adrnr = 0;
    QString nr, kunde;
    db::Decimal brutto;  // auf_nwertv × (100 + rate) / 100, to cents
};

// One credit entry of the file (`curtmp`).
struct Auszugszeile {
    int nr = 0;
    QString name, rechnungnr;
    QDate auszugdatum;
    QString auszug;
    QDate valuta;
    QString waehrung;
    db::Decimal betrag, gebuehr, betragOP;
    bool buchen = false;
    qint64 regId = 0, adrnr = 0;
    QString konto, blz, bank;
    db::Decimal anfangssaldo, endsaldo;
    int nrkonto = 0;
    QString referenz;
    db::Decimal betragOrg, rgbetrag;
    QString hinweis;  // why a matched row is not ticked
};

// The bank code directory: read only, from the installation's file when it has one.
class Bankleitzahlen {
public:
    // "blz;name" lines or the fixed columns of the central bank's file (code 1-8, name 10-67),
    // line by line; a code is eight digits. A missing file gives no names; a file refused (too large, no text) gives
    // none either, and fehler() says why.
    static Bankleitzahlen ausDatei(const QString& pfad);
    QString name(const QString& blz) const { return namen_.value(blz); }
    int anzahl() const { return int(namen_.size()); }
    const QString& fehler() const { return fehler_; }

private:
    QHash<QString, QString> namen_;
    QString fehler_;
};

std::vector<OffeneRechnung> offeneRechnungen(db::Database& database);

// The rows of a read file: credits only, matched by the invoice number as a whole word of the
// purpose text (also across subfield breaks). A row is ticked only when exactly one invoice
// matches, nothing is paid on it yet, the amount is its gross amount, no other entry of the file
// names it and the same entry (statement, value date, amount) was not booked before.
std::vector<Auszugszeile> auszugszeilen(db::Database& database, const Mt940Datei& datei, const Bankleitzahlen& blz);

// After the user chose another invoice for a row.
void rechnungZuordnen(db::Database& database, Auszugszeile& zeile, qint64 rechnung);

struct BuchenErgebnis {
    int gebucht = 0;
    QString fehler;  // set: nothing was written
};

// Books every ticked row with an invoice as a payment through the payment booking, then lets the
// invoice's positions follow; all rows in one transaction, or none.
BuchenErgebnis auszugBuchen(db::DataSession& session, const std::vector<Auszugszeile>& zeilen,
                            const sales::Zahlungseinstellungen& einstellungen);

}  // namespace mivo::exchange::accounting
