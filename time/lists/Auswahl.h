#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace mivo::db {
class Database;
}
namespace mivo::output {
struct Bereich;
class Tabellenblatt;
}  // namespace mivo::output

namespace mivo::time::lists {

// The four evaluations that share the report frame.
enum class Auswertung {
    Uebersicht,      // `ausw_druck4`: working-time overview
    Stempelzeiten,   // `ausw_druck9`: stamp times
    Urlaubsplanung,  // `ausw_druck3`: vacation planning of one employee
    Kostenstellen,   // `ausw_druck`: hours per cost centre
};
QString formname(Auswertung a);
bool gruppenErlaubt(Auswertung a);

// The frame's choice: one employee, one employee group, or neither (all employees).
struct Wahl {
    qint64 nuser = 0;
    qint64 nuserg = 0;
    QString text;  // what the read-only box shows
};

// The logged-in user. User 1 and the personnel department may evaluate everybody; the
// picker offers them all persons and groups.
struct Angemeldeter {
    int nuserlogin = 0;
    QString cuserlogin;
    bool personalabteilung = false;
    bool darfAlle() const { return nuserlogin == 1 || personalabteilung; }
};

// The choice a form opens with; `aktNuser` is the main list's user filter. The stamp times
// open on everybody only for a user who may see everybody, else on the user himself.
Wahl anfangswahl(db::Database& db, Auswertung a, qint64 aktNuser, const Angemeldeter& wer);

// What the picker answered: a person, a group, or neither (root entry or cancelled).
struct Pickerantwort {
    qint64 person = 0;
    qint64 gruppe = 0;
};
// The choice after the picker; `bisher` is what the box showed before. A group where only
// persons are allowed leaves no one chosen and sets `meldung`.
Wahl pickerUebernehmen(db::Database& db, Auswertung a, const Wahl& bisher, const Pickerantwort& antwort, const Angemeldeter& wer,
                       QString* meldung);
inline const char* const kKeineGruppen = "Sie dürfen hier keine Usergruppen auswählen !!";

struct Zeitraum {
    QDate von, bis;
};
Zeitraum vorgabeZeitraum(Auswertung a, const QDate& heute);

// "5/2024" for a whole month, else "01.05.2024 - 30.05.2024".
QString cbereich(const QDate& von, const QDate& bis);
QString monatsname(int monat);  // "Januar" .. "Dezember"
QString datumText(const QDate& d);  // dd.MM.yyyy

// The persons an evaluation counts: the chosen one, the chosen group's members, or everybody.
struct Personenkreis {
    qint64 person = 0;
    qint64 gruppe = 0;
    bool alle() const { return person == 0 && gruppe == 0; }
};
// " AND <spalte> = ?" or " AND <spalte> IN (the group's members)", its values appended; empty
// for everybody.
QString personenBedingung(db::Database& db, const Personenkreis& k, const QString& spalte, QVariantList& params);

// Lines of the frame kinds 0 to 6 on a range (any other kind draws the thin outer frame).
void rahmenArt(output::Tabellenblatt& blatt, const output::Bereich& b, int art);
// Today's date in the right header, scaled to fit the page.
void seiteEinrichten(output::Tabellenblatt& blatt, const QDate& heute);
// A fresh workbook file in the workstation's temporary folder.
QString auswertungsDatei(const QString& name);

}  // namespace mivo::time::lists
