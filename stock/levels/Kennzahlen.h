#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::stock::levels {

// `SchachtelauftragsBestandBerechnen`: the article's quantity bound in nesting orders, the open
// rest of the live nesting positions of its sales positions in plans not done, written into
// `art_nschbedarf` when it differs. Returns it.
db::Decimal schachtelauftragsbestand(db::DataSession& session, qint64 artikel);

// Steps 4 to 6 of the stock page's activation, each announced through `status`: the ordered
// quantity, the nesting quantity and the open-order quantities brought up to date in the
// stored article.
void kennzahlenAktualisieren(db::DataSession& session, qint64 artikel, const std::function<void(const QString&)>& status);

// "Verfügbare Menge": the stock, or for an article checked over its bill of material the
// result of the stock check `bestandsprüfung`.
db::Decimal verfuegbareMenge(db::DataSession& session, qint64 artikel);

// Simple stock mode: the first live place in table order, or the place "Lager" made now when
// there is none (the article's save then puts its stock there).
qint64 ersterLagerplatz(db::DataSession& session);

}  // namespace mivo::stock::levels
