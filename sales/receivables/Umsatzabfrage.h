#pragma once

#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales::umsatz {

// The turnover query `umsaetze` over invoices, credit notes, order work in progress, incoming
// scrap credits and payments, reached through a registry: the statistics service registers
// its implementation; without one the call says "Umsatzabfrage nicht verfügbar" and no list
// is printed.

// One condition of a selection: a field of the document or its address, a comparison
// ("=", "<>", ...) and the value, bound when the query runs; or, with `gegenFeld` set, another
// field of the same row compared instead of a value.
struct Bedingung {
    QString feld;
    QString vergleich;
    db::Value wert;
    QString gegenFeld;
    bool operator==(const Bedingung& o) const {
        return feld == o.feld && vergleich == o.vergleich && wert == o.wert && gegenFeld == o.gegenFeld;
    }
};

// The arguments in their order and what the query reads of its caller.
struct Anfrage {
    std::variant<qint64, QString> bereich = QString();  // plant id (0 all) or folder name (empty all)
    QDate von;
    QDate bis;
    bool lteilfertig = false;                      // rows of order work
    std::vector<Bedingung> belegBedingungen;       // invoices, credit notes, work rows
    std::vector<Bedingung> rechnungsBedingungen;   // invoices and credit notes only
    std::optional<int> mahnstufe;                  // none: every level
    bool lschrott = false;                         // true leaves out the incoming scrap credits
    bool lzahlung = false;                         // payment rows
    bool lkurz = false;                            // only unjustified deductions and unpaid rows
    bool ldatart = false;                          // the booking date replaces the document date
    QString corder;                                // extra sort columns, each led by a comma
    bool nfertarb = false;
    bool noffquot = false;
    bool nfertarb2 = false;
    bool noffquot2 = false;
};

// Row kinds `nart` of the result.
enum Zeilenart : int { kRechnung = 1, kFertig = 2, kOffeneQuote = 3, kSchrott = 4, kGutschrift = 5, kZahlung = 9 };

inline const char* const kErgebnis = "currechnung";
inline const char* const kNichtVerfuegbar = "Umsatzabfrage nicht verfügbar";

// The columns of the result cursor `currechnung`, in their order.
const std::vector<db::FieldMeta>& spalten();
// Creates (or empties) the session's result cursor with those columns: where an
// implementation puts its rows.
db::Cursor& ergebnisAnlegen(db::DataSession& session);

// Fills `currechnung` of the session and returns the area name `cwerk` (plant short name,
// folder name or empty).
using Abfrage = std::function<QString(db::DataSession& session, const Anfrage& anfrage)>;
void registrieren(Abfrage abfrage);  // an empty function takes it back
bool verfuegbar();

// `umsaetze`: runs the registered query. Without one: the message "Umsatzabfrage nicht
// verfügbar" and nullopt, the session untouched.
std::optional<QString> umsaetze(db::DataSession& session, const Anfrage& anfrage);

}  // namespace mivo::sales::umsatz
