#pragma once

#include <QDateTime>
#include <vector>

namespace mivo::db {
class DataSession;
}

// The reminder rows (`auferinner`) of an entry and the persons an assignment reaches.
namespace mivo::office {

// The persons of one assignment: the person itself, or for a user group (negative id: the
// negated folder id) every person filed into the group's folder, each once.
std::vector<qint64> mitglieder(db::DataSession& session, qint64 zuordnung);

// Deletes every reminder row of the entry, series occurrences included.
void erinnerungenLoeschen(db::DataSession& session, qint64 aufgabe);

// Writes one unshown reminder at `zeit` for every distinct person among `personen` (ids of 0
// or less are skipped), without series date. Rows go through the session's pipeline at once,
// so a caller wanting them in its save opens the transaction around this. Returns the rows.
int erinnerungenSchreiben(db::DataSession& session, qint64 aufgabe, const QDateTime& zeit, const std::vector<qint64>& personen);

}  // namespace mivo::office
