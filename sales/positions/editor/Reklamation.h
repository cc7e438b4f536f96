#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class Database;
}

// The complaint report of a complaint position (page "8D-Report"): the report in the side
// record, the complaint team in `bearbeitungsteam`; both in the editor's buffers, saved with OK
// and dropped with "Abbrechen".
namespace mivo::sales {

class PositionEdit;

// A contact person of the document's customer as the contact list shows it.
struct ReklamationKontakt {
    qint64 adrid = 0;
    QString text;  // match code for a "Firma", else salutation, first and last name; 50 characters
};
QString kontaktText(const QString& anrede, const QString& match, const QString& vorname, const QString& name);
QVector<ReklamationKontakt> reklamationKontakte(db::Database& database, qint64 kunde);

// A contact chosen from the list fills the contact text; typing over it clears the link.
void kontaktGewaehlt(PositionEdit& edit, const ReklamationKontakt& kontakt);
void kontaktGetippt(PositionEdit& edit, const QString& text);

struct Teammitglied {
    qint64 beaid = 0;
    QString nachname;
    QString vorname;
};
inline constexpr const char* kTeam = "bearbeitungsteam";
// The complaint team in the order of adding, buffered changes included.
std::vector<Teammitglied> reklamationsteam(PositionEdit& edit);
// Adds the persons not yet in the team; returns how many were added.
int teamAufnehmen(PositionEdit& edit, const QVector<qint64>& personen);
// The add button: the navigator as multi-selection picker of persons (type code 8).
int teamWaehlen(PositionEdit& edit);
// Removes the member at once, without a question (buffered).
bool teamEntfernen(PositionEdit& edit, qint64 beaid);

}  // namespace mivo::sales
