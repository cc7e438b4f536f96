#pragma once

#include "articles/bom/Zeilenpreise.h"

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::bom {

// How the page that chose the component takes it over.
struct UebernahmeArt {
    // "Zuschlag aus Kostenart": the component's cost type and its surcharge replace the line's.
    bool kostenartZuschlag = false;
    // A laser component's batch size becomes the line's quantity.
    bool losgroesse = true;
    // The grid page: the setting counts only while no single cost-type page is shown, and the
    // batch size only while "menge_übernehmen" is "0".
    static UebernahmeArt gitter(bool einzelneKostenart);
};

struct UebernahmeErgebnis {
    bool ok = false;
    int unterzeilen = 0;  // sub-lines copied beneath the line
    QString fehler;       // German, already shown to the user
};

// Takes the component `komponente` over into the line `stuid` of the page's line buffer: its
// master price with surcharge, main supplier, units, texts, dimensions (a set width, length or
// depth stays; a thickness of 0 does not overwrite; a drawing number is cut to 30 characters),
// cost type, and one level of its bill of material as sub-lines (`stu_nstuid2` of the line -1
// then; the earlier sub-lines and their set times go). The line, the removal and the copy are
// written in one transaction: whatever fails leaves the stored bill and the line's buffered
// values as they were. The line's attachments are added to the owner's list in the owner's
// buffer. The owner itself, or an article whose bill of material holds it, is refused. A line
// that is itself a sub-line keeps its top-level line and gets no sub-lines of its own. The line
// buffer and the set-time buffer are committed whole and read again afterwards.
UebernahmeErgebnis komponenteUebernehmen(db::DataSession& session, qint64 owner, qint64 stuid, qint64 komponente,
                                         const UebernahmeArt& art, const Seitenpuffer& puffer = {});

}  // namespace mivo::articles::bom
