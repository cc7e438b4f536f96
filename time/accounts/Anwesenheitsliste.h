#pragma once

#include "time/accounts/Monatskonto.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace mivo::db {
class Database;
}
namespace mivo::output {
class Tabellenblatt;
class Tabellenmappe;
}  // namespace mivo::output

namespace mivo::time::accounts {

// The overview sheet's fixed places (0-based): the title row of the day table, its first day row.
inline constexpr int kTitelzeile = 6;
inline constexpr int kErsteTageszeile = 7;

// Writes the frame's head, the day rows with their week closes and the column titles of the
// overview sheet; returns the row below the last day row.
int tageszeilenSchreiben(output::Tabellenblatt& blatt, const Monatskonto& k, const Optionen& o);
// The frame around the day table, its number formats and the page setup.
void rahmenSchreiben(output::Tabellenblatt& blatt, const Monatskonto& k, const QDate& heute);

// The blocks that follow the day rows, filled by their own registration. Each adds to the
// workbook (or stores the month's record) and may be left empty; `zeile` is the first free
// row and is moved past what the block writes.
struct Monatsbausteine {
    using Block = std::function<void(db::Database&, const Monatskonto&, const Optionen&, output::Tabellenblatt&, int& zeile)>;
    Block ueberstunden;   // overtime, surcharges and account
    Block urlaub;         // sick days and vacation
    // Stores the month's carry-over record; the German reason when it could not.
    std::function<QString(db::Database&, const Monatskonto&)> uebertragSpeichern;
    Block schichtstunden;
    std::function<void(db::Database&, const Monatskonto&, output::Tabellenmappe&)> buchungsblatt;
};
Monatsbausteine& monatsbausteine();

// One run of the attendance list.
struct Laufauftrag {
    QList<qint64> personen;
    QDate von, bis;          // as the dialog's boxes hold them
    QDate monat;             // the month picker's date
    bool eigenerZeitraum = false;  // the boxes hold the proposal: each person takes his own
    bool keineWarnung = false;     // persons without working days pass silently
    Optionen optionen;
    QString datei;           // the workbook to write
};
struct Laufergebnis {
    int personen = 0;        // persons that got a sheet
    QString fehler;          // German; the file was not written
    QStringList hinweise;    // functions not available
};
// Computes and writes every person; messages through the message service. The file is
// written only when at least one person got a sheet.
Laufergebnis anwesenheitsliste(db::Database& db, const Laufauftrag& auftrag);

// The workbook's place in the workstation's temporary folder.
QString anwesenheitslisteDatei();

}  // namespace mivo::time::accounts
