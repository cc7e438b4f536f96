#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::stock {

// `bestellmenge_aktualisieren`: writes the article's open purchase quantity (recomputeTotals)
// into `art_nbestellt` through the session, when it differs from the stored one.
void bestellmengeAktualisieren(db::DataSession& session, qint64 articleId);

}  // namespace mivo::stock
