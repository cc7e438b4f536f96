#pragma once

#include <QList>
#include <QString>
#include <array>

namespace mivo::db {
class DataSession;
}

namespace mivo::time {

inline constexpr int kModellTyp = 22;    // the navigator's type code of the models
inline constexpr int kBandzeilen = 8;    // band lines per day kind
inline const char* const kBandAlias = "zuschlag";

// One band line of the editor: remembered band id, from and to as hh:mm, "ab Stunde", wage type.
struct Bandzeile {
    qint64 id = 0;
    QString von, bis, abStunde;
    qint64 lohnart = 0;
};
using Bandzeilen = std::array<Bandzeile, kBandzeilen>;

// A model that another model refers to never refers to one itself: its own reference is
// cleared and committed at once. True when that is so (the editor hides the reference).
bool referenzAufheben(db::DataSession& session, qint64 modell);

// The model's bands of the day kind in the lines, in table order; the rest cleared.
Bandzeilen baenderZeigen(db::DataSession& session, qint64 modell, int art);
// Empty, or the German reason nothing was stored (a time that is no time of day, an "ab
// Stunde" that is no number). Each line's band is written and committed at once; a line
// whose values are all empty or zero stores nothing. The lines forget their band ids.
QString baenderSpeichern(db::DataSession& session, qint64 modell, int art, Bandzeilen& zeilen);
// "Kopieren": the target kind's bands are replaced by copies of the stored bands of `art`
// (every field taken over, fresh ids); committed at once.
QString baenderKopieren(db::DataSession& session, qint64 modell, int art, int zielArt);

// "Zuordnen": sets the model of every picked person whose model differs, in the session's
// buffer `person` (saved with the form); returns how many were changed.
int modellZuordnen(db::DataSession& session, qint64 modell, const QList<qint64>& personen);
QString zuordnenMeldung(int geaendert, bool jemandGewaehlt);

// OK of a standard model: every other model loses the mark (in the session's buffer
// `arbeitszeit_andere`, saved with the form).
void standardAllein(db::DataSession& session, qint64 modell);

}  // namespace mivo::time
