/*
 * Resolves an assignment to person ids and deletes or inserts an entry's reminder rows, sharing no
 * state beyond the caller's session. Writing only inserts, so a caller that replaces reminders
 * must delete first, or the old rows stay beside the new ones.
 */
#include "office/Erinnerungen.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::office {

namespace ER = mivo::fields::auferinner;
namespace KZ = mivo::fields::katzuordnung;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
}  // namespace

std::vector<qint64> mitglieder(db::DataSession& session, qint64 zuordnung) {
    if (zuordnung > 0)
        return {zuordnung};
    std::vector<qint64> out;
    if (zuordnung == 0)
        return out;
    db::Database& db = session.database();
    // Negating the group id gives the folder id, so -12 reads folder 12; DISTINCT returns a person
    // filed there twice just once.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE {} = ? AND {} > 0 AND ", KZ::akt_nzuord, KZ::kTable,
                                      KZ::akt_nkatid, KZ::akt_nzuord) +
                              db::liveRows(db) + db::sqlText(u" ORDER BY {}", KZ::akt_nzuord),
                          {-zuordnung});
    while (q.next())
        out.push_back(q.value(0).toLongLong());
    return out;
}

void erinnerungenLoeschen(db::DataSession& session, qint64 aufgabe) {
    session.deleteWhere(n(ER::kTable), db::sqlText(u"{} = ?", ER::eri_naufid), {aufgabe});
}

int erinnerungenSchreiben(db::DataSession& session, qint64 aufgabe, const QDateTime& zeit, const std::vector<qint64>& personen) {
    QSet<qint64> schon;
    int geschrieben = 0;
    for (qint64 p : personen) {
        // For {5, 0, 5, -3, 7} this writes rows for 5 and 7 and returns 2; a group id that was not
        // resolved through mitglieder is dropped here.
        if (p <= 0 || schon.contains(p))
            continue;
        schon.insert(p);
        session.insertRow(n(ER::kTable), {{n(ER::eri_naufid), aufgabe},
                                          {n(ER::eri_nperid), p},
                                          {n(ER::eri_tnotify), zeit},
                                          {n(ER::eri_lisnotify), false}});
        ++geschrieben;
    }
    return geschrieben;
}

}  // namespace mivo::office
