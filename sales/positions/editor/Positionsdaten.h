#pragma once

#include "sales/positions/editor/PositionEdit.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <vector>

namespace mivo::db {
class Database;
}

// Further data of a position on the editor's pages "Zeugnis", "Motor-ID", "Bild", "Termine" and
// the production type of page "Position". Everything goes into the editor's buffers.
namespace mivo::sales {

// Test certificate: the captions of the states 1..4 (empty for 0), the state set with a
// journal entry of kind 1234511 (its caption) when it changes, and the requirement text's rule:
// a text while the state is 0 or 1 makes it 2 ("Prüfzeugnis erforderlich").
inline constexpr int kZeugnisJournal = 1234511;
QString zeugnisBeschriftung(int status);
void zeugnisSetzen(PositionEdit& edit, int status);
bool zeugnisAuffrischen(PositionEdit& edit);  // true when the state became 2
QString zeugnisHistorie(PositionEdit& edit);
// The navigator as picker of certificate texts (type 403): the picked text replaces the
// requirement text. False when nothing was picked.
bool zeugnisTextWaehlen(PositionEdit& edit);

// Motor: the status label of the entry `wert` (its place among the customer's motors selects
// `adr_nm<p>s`); colour as a name ("orange", "green", "red", "black").
struct MotorStatus {
    QString text;
    QString farbe;
};
MotorStatus motorStatus(db::Database& database, qint64 kunde, const QVector<MotorEintrag>& liste, qint64 wert);
void motorWaehlen(PositionEdit& edit, qint64 wert);  // `adz_nmotorid` (-1 for the empty entry)
// "Motor anzeigen": the address form on the motor's address with the motor row as sixth argument.
bool motorAnzeigen(PositionEdit& edit, qint64 wert);

// Picture: a chosen file replaces the whole attachment list; deleting empties it.
void bildSetzen(PositionEdit& edit, const QString& pfad);
void bildLoeschen(PositionEdit& edit);

// Production kind 1 "EL", 2 "FL" into the side record.
void produktionsart(PositionEdit& edit, int art);

// Production dates per work step (page "Termine", feature switch "soldfertBerechnen"): the
// grid's rows written into their set-time rows where date or buffer differ. A changed buffer
// asks once "Wollen Sie die Fertigungstermine anhand der neuen Pufferzeiten errechnen?"; Yes
// recomputes. Refused without right 66 on "PROD1". Returns the number of rows changed.
struct SollzeitZeile {
    qint64 solid = 0;
    QDate fertigung;
    int puffer = 0;
};
int sollzeitenSchreiben(PositionEdit& edit, const std::vector<SollzeitZeile>& zeilen);
// "Neu berechnen": `soldfert_berechnen(opening id, , delivery date)`; false when not allowed
// or not available.
bool fertigungstermineBerechnen(PositionEdit& edit);

}  // namespace mivo::sales
