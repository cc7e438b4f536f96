#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

// The transport-cost steps of a shipping method (`transportkosten`) and the rule that prices a
// transport by postcode, country and weight.
namespace mivo::sales::transport {

inline const char* const kKeinLand = "Keine passende Daten zum angegebenen Land gefunden";
inline const char* const kKeineDaten = "Keine passende Daten gefunden";
inline const char* const kTitel = "Fehler";

// One price step.
struct Preisstufe {
    QString von, bis;      // tra_cvon, tra_cbis: postcode range as text; both empty: fallback step
    db::Decimal gewicht;   // tra_ngewicht: applies up to and including this weight
    db::Decimal preis;     // tra_npreis
    QString land;          // tra_cland
    QString bereich;       // tra_mbereich: area texts for postcodes that are no number
};

// The live steps of a shipping method in key order.
std::vector<Preisstufe> preisstufen(db::Database& database, qint64 vsdid);

// The rule's answer: a price, or the message that says why there is none.
struct Preis {
    std::optional<db::Decimal> preis;
    QString fehler;  // kKeinLand or kKeineDaten when there is no price
};

// The lowest price among the steps of the country (trimmed, cut or filled with blanks to two
// characters, compared exactly) whose weight limit reaches the weight: for a postcode that
// begins with a non-zero number the steps whose range includes it (bounds filled on the right
// with "0" or cut to the postcode's length), else the steps without range; for any other
// postcode the steps whose area text contains it in any letter case (an empty one matches none).
Preis transportpreis(const std::vector<Preisstufe>& stufen, const QString& plz, const QString& land,
                     const db::Decimal& gewicht);

// A country code as the steps hold it: trimmed, cut or filled with blanks to two characters.
QString laendercode(const QString& land);

}  // namespace mivo::sales::transport
