#pragma once

#include <QString>
#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::frame {

// Recomputes and stores an owner article's price from its bill of material; registered by the
// costing subsystem (null: nothing to recompute).
using ArticlePriceFn = std::function<void(db::DataSession& session, qint64 articleId, bool lrecyclecursor)>;
void setArticlePriceCalculator(ArticlePriceFn fn);
// `artikelpreis_berechnen` through the registered calculator; without one nothing is recomputed
// and the status line says so once.
void artikelpreis_berechnen(db::DataSession& session, qint64 articleId, bool lrecyclecursor = false);

// Carries the component's purchase price into every bill-of-material line that uses it and
// climbs through the owning articles. An article met a second time on the way up is a cycle in
// the bills of material: the climb stops there and the function returns false (after
// logging the cycle), with everything below it updated.
bool artikel_rekursion(db::DataSession& session, qint64 nartid, bool lrecyclecursor = false);

}  // namespace mivo::frame
