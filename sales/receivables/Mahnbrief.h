#pragma once

#include "platform/expr/Value.h"
#include "platform/report/Rows.h"
#include "sales/receivables/Mahnliste.h"
#include "sales/receivables/Mahntexte.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::mahnung {

// The columns of a letter row, in the order the layout receives them.
enum Spalte : int {
    kNummer, kBetreff, kMans, kMrans, kDatum, kStufe, kGemahnt, kZahId, kAdrNid, kDeb, kKred, kMatch, kKdnr, kKdlief,
    kTitel, kVortext, kNachtext, kSumme, kFaellig, kOffen, kOffen2, kInterneId, kInterneAdrid, kGebuehr, kZinsen, kFax,
    kMahnwert, kNdach, kNarnr, kEigenwert, kBearbeiter, kBearbeiterTel, kBearbeiterFax, kBearbeiterMail, kSpalten
};
const QStringList& spalten();

using Zeile = std::vector<expr::Value>;

// One letter: a customer's run-list rows (of one level with several prints), earliest due first.
struct Brief {
    qint64 adrId = 0;
    std::vector<std::size_t> laufzeilen;  // indices into the run list
    bool gemischt = false;                // its rows carry more than one level
    std::vector<Zeile> zeilen;            // invoice rows, then added rows
    QString waehrung;                     // cwährung
    QString kopie;                        // path of the filed copy
};

// The letters of a run list: per customer, or per customer and level; in the order of the
// customers' first rows, levels ascending.
std::vector<Brief> briefeBilden(const std::vector<Laufzeile>& liste, bool jeStufe);

// What every letter of a run shares.
struct Briefwerte {
    QDate zahlungGebucht;  // "Zahlungen berücksichtigt bis"
};

// The invoice rows of a letter with title, texts, fee, interest, dunned amount and own value; the
// placeholders of the texts filled row by row. False with the reason in `fehler` when a text's
// placeholder is mistyped (nothing of the letter is kept).
bool rechnungszeilen(db::Database& database, Brief& brief, const std::vector<Laufzeile>& liste, const Mahntexte& texte,
                     const Briefwerte& werte, QString* fehler);

// The dunned amount, in the document's sign: the gross still open less what the earlier
// down-payment invoices of the same source still owe, at most the gross of the own value.
db::Decimal mahnwert(const Laufzeile& z, const db::Decimal& eigenwertNetto, const db::Decimal& vorgaengerNetto);
// Default interest: a flat percentage of the open amount.
db::Decimal verzugszinsen(const db::Decimal& offen, const db::Decimal& satz);

// Added rows of a letter.
struct Zusatzzeile {
    QString text;
    QDate datum;
    db::Decimal summe, offen, offen2;
};
// The bookings on the letter's invoices, as rows that count against the invoice sums only (the
// open amounts already exclude them).
std::vector<Zusatzzeile> teilzahlungen(db::Database& database, const Brief& brief, const std::vector<Laufzeile>& liste);
// The customer's payments that name no invoice and that no invoice names as its payment.
std::vector<Zusatzzeile> akontozahlungen(db::Database& database, qint64 adrId);
// The customer's payments marked as carrying an unjustified deduction.
std::vector<Zusatzzeile> unberechtigteAbzuege(db::Database& database, qint64 adrId);
// Appends the rows with level -1, the customer, ids 0 and the letter's title and texts.
void zusatzzeilenAnhaengen(Brief& brief, const std::vector<Zusatzzeile>& zusatz);

// Whether any payment of the customers has no booking or a booking without an invoice, and
// whether any carries an unjustified deduction.
bool offeneZahlungen(db::Database& database, const std::vector<qint64>& kunden);
bool unberechtigteZahlungen(db::Database& database, const std::vector<qint64>& kunden);

// The letter's rows for the layout.
report::Rows berichtszeilen(const Brief& brief);

// The display text of a value as the letters show it: amounts with two decimals and German
// separators, dates dd.mm.yyyy, empty for empty values.
QString anzeige(const expr::Value& v, bool betrag);

}  // namespace mivo::sales::mahnung
