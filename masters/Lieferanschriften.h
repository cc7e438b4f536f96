#pragma once

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::masters {

// `lieferans`: the customer's extra delivery addresses as the read-write cursor "curLieferAns"
// of the session (columns Adresse, Anschrift, Ort, Land, lia_nid, lia_nliefid), each with the
// postal block of its delivery address. The session's "lieferans" rows of the customer count
// with their unsaved changes. A non-empty `suche` keeps the rows whose city, country code or
// search term contains it (any case). Returns the number of rows; the cursor stands on the
// row of the delivery address it stood on before when it is still listed and no search is
// set, else on its first row.
int lieferanschriftenLaden(db::DataSession& session, qint64 kunde, const QString& suche = {});

inline const QString kLieferAnsCursor = QStringLiteral("curLieferAns");

}  // namespace mivo::masters
