#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace mivo::sales::outside {

// The order text a mail body may carry, laid out as an INI file.
struct AuftragstextPosition {
    QString text;
    QString menge;  // as written; read by its leading number
    QString preis;
};
struct Auftragstext {
    std::vector<AuftragstextPosition> positionen;
    QString bestellwert;
    QString anschrift;  // Name, Strasse and "PLZ Ort", one a line
};
// nullopt when "Anzahl Pos." of "Summen" is empty: the body is no order text.
std::optional<Auftragstext> auftragstextLesen(const QString& text);

// The leading number of a text ("12,5 Stk" -> 12.5); 0 without one.
QString fuehrendeZahl(const QString& text);

// A fax number as the communication rows keep it searchable: blanks out, "+49" becomes "0",
// any other "+" becomes "00", then only the dialable characters.
QString faxSuchnummer(const QString& nummer);

}  // namespace mivo::sales::outside
