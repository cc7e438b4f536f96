#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}
namespace mivo::output {
class Tabellenblatt;
}

namespace mivo::time::lists {

inline const char* const kKeineUrlaubskostenstelle = "Fehler, Kostenstelle Urlaub nicht gefunden";

// A row of the navigator's person list: the person and whether it is marked.
struct Listenperson {
    qint64 id = 0;
    bool markiert = false;
};

enum class Ueberstundenlayout {
    Standard,  // the month's hours, overtime and remaining vacation
    Konten,    // `listebrisker`: the accounts and remaining vacation of the carry-over records
    Planung,   // `listetolvane`: the vacation plan of the year
};

// One person's figures of the standard layout.
struct Ueberstundenwerte {
    qint64 person = 0;
    QString name, nummer, kostenstelle;
    double soll = 0, ist = 0, genommen = 0, monat = 0, bezahlt = 0;
    std::optional<double> vormonat, gesamt;  // empty without last month's record
    double resturlaub = 0;
    double urlaubstage = 0;
    double spesen = 0, lohn = 0;
};

// A date with more than one working day of a person; the hours of all of them are counted.
struct Doppelerfassung {
    qint64 person = 0;
    QString name;  // `per_cname`
    QDate datum;
    int anzahl = 0;
};

struct Ueberstundenrechnung {
    std::vector<Ueberstundenwerte> zeilen;  // in the persons' order
    std::vector<Doppelerfassung> doppelt;
};

// The standard layout's figures of month `monat`/`jahr` for the persons, read set-wise (a
// handful of statements for all persons, the model once per day for all of them). `nurMonat`
// is the switch `uelisteruntime`: vacation days of the month only, and the remaining vacation
// from last month's record.
Ueberstundenrechnung ueberstundenRechnen(db::Database& db, const QList<qint64>& personen, int monat, int jahr, bool nurMonat);

struct Ueberstundenauftrag {
    std::vector<Listenperson> liste;  // the person list in its order
    bool nurAusgewaehlte = false;     // "nur ausgewählte Datensätze"
    Ueberstundenlayout layout = Ueberstundenlayout::Standard;
    QDate monat;                      // the month picker (standard and accounts layout)
    QDateTime jetzt;                  // the planning layout's month is that of ten days before
    bool gesamt = false, spesen = false, lohn = false;
    bool nurMonat = false;            // `uelisteruntime`
    QString ordner;                   // `akt_ckategorie`
    qint64 benutzer = 0;              // `nuserlogin`
};

// The persons a layout lists: the standard layout in the list's order, the others by
// personnel number (numbers by value).
QList<qint64> ueberstundenPersonen(db::Database& db, const Ueberstundenauftrag& a);

struct Ueberstundenergebnis {
    QString fehler;                       // German; no file was written
    std::vector<Doppelerfassung> doppelt; // every person's duplicate dates
    int personen = 0;
};
// Computes the layout and writes the workbook to `datei`; a run that stops leaves no file.
Ueberstundenergebnis ueberstundenliste(db::Database& db, const Ueberstundenauftrag& a, const QString& datei);

// The sheet of each layout, for the run and for tests.
void standardblatt(output::Tabellenblatt& blatt, const Ueberstundenrechnung& r, const Ueberstundenauftrag& a);

// The duplicate dates as one message, a line each ("Der dd.mm.yyyy wurde n mal erfasst").
QString doppeltText(const std::vector<Doppelerfassung>& doppelt);

// The workbook's place in the workstation's temporary folder.
QString ueberstundenlisteDatei();

}  // namespace mivo::time::lists
