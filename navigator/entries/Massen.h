#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::entries {

// What a bulk change over the marked list rows works with: the tenant, the logged-in user and
// the wait window's text (shown without event processing; may be empty).
struct Massenlauf {
    db::Database& db;
    int benutzer = 0;
    std::function<void(const QString&)> warten;
    void zeigen(const QString& text) const {
        if (warten)
            warten(text);
    }
};

// "Inventur->Bestand" (list 7001): the stocktaking sheets of the year asked for become stock.
// Clearing the old stock and every counted line are posted through the stock routine, all in
// one transaction: a refused posting leaves the stock as it was. Returns the lines posted.
int inventurUebernehmen(const Massenlauf& lauf);

// "Rechn. erstellen" (lists 14, 53): one invoice per marked document through the take-over,
// at most 90 documents; the preface text is asked only on list 53.
struct RechnungslaufDialoge {
    std::function<std::optional<std::pair<QDate, QDate>>()> zeitraum2;  // invoice and booking date
    std::function<std::optional<QString>(const QString& caption)> vortext;
    // Told before each document (index, count); false once the user stopped the run (Esc and
    // "Programm anhalten" answered Yes).
    std::function<bool(int done, int total)> weiter;
};
inline constexpr int kHoechstensRechnungen = 90;
int rechnungenErstellen(const Massenlauf& lauf, int listType, const std::vector<qint64>& ids, const RechnungslaufDialoge& d);

// "Mahnstufe ändern" (list -66): the level typed is written into every marked invoice; a text
// that is no whole number is refused. Returns the invoices changed.
int mahnstufeAendern(const Massenlauf& lauf, const std::vector<qint64>& ids);
// "Rg-freigabe" (list 14): the marked delivery notes released for invoicing after one question.
int lieferscheineFreigeben(const Massenlauf& lauf, const std::vector<qint64>& ids);
// "Bezahlt" on invoices and credit notes: done once, journalled once. True when it changed.
bool belegBezahlt(const Massenlauf& lauf, qint64 naufid);

// "Lagerteil" (lists 2, 62, 63): sets or clears the stock-part flag of the marked articles.
int lagerteilSetzen(const Massenlauf& lauf, const std::vector<qint64>& ids);

// "Wartung" (list 11): the three positions "<year> Wartung", "<year> Fehlerbehebung",
// "<year> Entwicklung" added to each marked order that lacks them. Returns the positions added.
int wartungspositionen(const Massenlauf& lauf, const std::vector<qint64>& ids);
// "Sperren" (list 11): the positions of the marked orders whose text holds the year, ticked in
// the pick list, are locked. Returns the positions locked.
struct ErgebnisZeile {
    bool auswahl = true;
    QString auftrag, position, bezeichnung;
    qint64 id = 0;
};
using ErgebnisListe = std::function<bool(std::vector<ErgebnisZeile>& zeilen)>;  // false: cancelled
int positionenSperren(const Massenlauf& lauf, const std::vector<qint64>& ids, const ErgebnisListe& ergebnis);

// "Iban berechnen" (list 1): the IBAN (and the BIC from the bank-code directory, when there is
// one) of every bank connection of the marked addresses that has an account but no IBAN; the
// filled ones listed in "Ibanberechnung<number>.xlsx" in `ordner`. Returns the connections filled.
struct IbanErgebnis {
    int gefuellt = 0;
    QString datei;  // empty when nothing was filled or the file could not be written
};
IbanErgebnis ibanBerechnen(const Massenlauf& lauf, const std::vector<qint64>& ids, const QString& ordner);
// "Anschrift generieren" (list 1): the postal block and letter salutation of the marked
// addresses built anew. Returns the blocks generated (addresses gone since are not counted).
int anschriftenGenerieren(const Massenlauf& lauf, const std::vector<qint64>& ids);

// The German IBAN of an account number and bank code (check digits by ISO 7064 MOD 97-10);
// empty when either is no number or too long.
QString iban(const QString& konto, qint64 blz);

}  // namespace mivo::navigator::entries
