#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::production::weekplan {

// Whose target times a dialog edits: an article (or, negated, an order's estimate), or an order
// bill of material, narrowed to one of its lines.
struct Vorgabeeigner {
    qint64 artid = 0;
    qint64 stuid = 0;
    qint64 st2id = 0;
};

// One target time as the dialogs edit it: step, unit time and set-up in minutes, quantity.
struct Vorgabezeile {
    qint64 id = 0;
    qint64 arbid = 0;
    double te = 0;
    double tr = 0;
    double menge = 0;
};

// The owner of the dialog `sollzeiten`(article, line, header): the header wins over the article;
// without either nothing opens; an article or header that does not exist gives "DS nicht
// gefunden" in the error log and nothing.
std::optional<Vorgabeeigner> sollzeitenEigner(db::Database& db, qint64 artid, qint64 stuid, qint64 st2id);

std::vector<Vorgabezeile> vorgabezeilen(db::Database& db, const Vorgabeeigner& eigner);
// Stores the row at once (a new one gets its key and the owner's fields).
void vorgabezeileSpeichern(db::DataSession& session, const Vorgabeeigner& eigner, Vorgabezeile& zeile);
void vorgabezeileLoeschen(db::DataSession& session, qint64 solid);
// The short codes of the steps of a line's target times, joined by commas.
QString schrittKuerzel(db::Database& db, const Vorgabeeigner& eigner);

}  // namespace mivo::production::weekplan
