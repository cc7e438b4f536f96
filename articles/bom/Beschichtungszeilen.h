#pragma once

#include "articles/bom/Zeilenpreise.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::bom {

// Coatings as outside-work lines of the bill ("Fremdleistungen als Stücklisteneinträge"): every
// coating of line `stuid` (its single coating and its coating rows) whose catalogue entry names
// an article (`bes_nartid`) has one line of the same owner in the page's line buffer, with that
// article as component, `stu_nstuid` = the coated line, the coated line's position and sort
// number, the coating's name and price, and as quantity the coated line's quantity × the
// coating's quantity per unit (weight for kind 1, `flaeche` for kinds 2 and 3, the coated
// line's weight `stu_ngew` for any other kind, as the roll-up counts them). Lines of
// coatings the line no longer has are marked deleted; the others are brought up to date. Nothing
// is committed. Returns the number of coating lines the line has afterwards.
int beschichtungszeilenAbgleichen(db::DataSession& session, qint64 owner, qint64 stuid, const Decimal& flaeche,
                                  const Seitenpuffer& puffer = {});

}  // namespace mivo::articles::bom
