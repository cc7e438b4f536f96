#pragma once

#include <QString>
#include <vector>

namespace mivo::masters::settings {

// How a value of a keyed settings page is read, checked and written.
enum class Wertart {
    Text,       // written as it stands in the box
    Ziffern,    // text of digits only (blanks around them allowed), written as typed
    Zahlencode, // digits only, stored salted and hashed, never in the clear
    Zahl,       // a number, written in the plain form
};

struct Wertschluessel {
    const char* key;
    const char* caption;
    const char* nachsatz = "";  // text after the box ("%", "Punkte", ...)
    Wertart art = Wertart::Text;
};

// The keys of the pages "sonstiges" (default section), "Benachrichtigungen" and
// "Lieferantenbewertung", each in load and save order.
const std::vector<Wertschluessel>& sonstigesSchluessel();
const std::vector<Wertschluessel>& benachrichtigungSchluessel();
const std::vector<Wertschluessel>& bewertungSchluessel();
// The wage-type numbers of the payroll account export, section "SBS".
const std::vector<Wertschluessel>& sbsSchluessel();
inline const QString kSbs = QStringLiteral("SBS");
inline const QString kBenachrichtigungen = QStringLiteral("Benachrichtigungen");
inline const QString kLieferantenbewertung = QStringLiteral("Lieferantenbewertung");

// Empty when the text holds only digits once the blanks at both ends are gone (or nothing),
// else the German message.
QString nurZiffernMeldung(const QString& text);

// The plain number form: the decimal text in the German number format ("3,00").
QString plainZahl(double wert);
// The numeric value of a stored number text, blanks ignored, comma or point; else 0.
double zahlWert(const QString& text);

// The number of calendar weeks the navigator lists, 1 to 998. A missing key reads as the
// navigator's own default 12, so a first save keeps the thirteen week folders.
inline const QString kKalenderwochen = QStringLiteral("Anzahl Kalenderwochen");
constexpr int kKalenderwochenVorgabe = 12;
int kalenderwochenLaden();
// Clamps to 1..998; `meldung` gets the German message when the value had to be changed.
int kalenderwochenBegrenzen(int wert, QString* meldung = nullptr);
QString kalenderwochenText(int wert);

// The digit combination that ends the terminal modes. Stored as a salted hash; a value stored
// in the clear by an earlier version still counts. Empty stays empty (no code).
inline const QString kZahlencode = QStringLiteral("Zahlencode für Zeiterfassung");
QString zahlencodeSchuetzen(const QString& eingabe);
// True when the typed combination matches the stored one.
bool zahlencodeStimmt(const QString& eingabe);

}  // namespace mivo::masters::settings
