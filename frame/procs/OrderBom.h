#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::frame {

// One line of a sales position's bill of material (`stueckliste` of the position, as its
// cursor `curStueck` holds it): the line's own columns, `nmenge2` the quantity asked for and
// `baugruppe` set on an assembly that is followed by its sub-lines.
struct OrderBomLine {
    qint64 stu_nid = 0;
    qint64 stu_nstuid2 = 0;  // the assembly line an exploded line belongs to
    qint64 stu_nuartid = 0;  // component article, 0 for a free-text line
    qint64 stu_neinid2 = 0;  // unit
    QString stu_cartbez, stu_cwerks, stu_cdin;
    db::Decimal stu_nmenge;  // per unit of the position
    db::Decimal nmenge2;     // the position quantity
    db::Decimal stu_nbreit, stu_nhoch, stu_ndick, stu_ndu, stu_ndu2, stu_ngew;
    bool baugruppe = false;
};

// The order bill of material of a position (`stueckliste(position, 0, quantity, no print, no
// explosion)`): the top-level lines of the position's calculation article, else of its master
// article, else one line for the master article; with `ohneAufloesung` false every assembly is
// followed by its sub-lines, their quantities multiplied by the assembly's. Registered by the
// order bill-of-material subsystem.
using OrderBomFn = std::function<std::vector<OrderBomLine>(db::DataSession& session, qint64 adtid, const db::Decimal& menge,
                                                           bool ohneAufloesung)>;
void setOrderBom(OrderBomFn fn);
// The lines; nullopt without a provider.
std::optional<std::vector<OrderBomLine>> orderBom(db::DataSession& session, qint64 adtid, const db::Decimal& menge, bool ohneAufloesung);

}  // namespace mivo::frame
