/*
 * Reads a document's positions with one query into plain rows and closes the temporary cursor
 * again. The result holds copies, so it stays usable whatever the session's cursors do later.
 */
#include "sales/postcosting/Positionsliste.h"

#include "articles/Rechnen.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <algorithm>

namespace mivo::sales::postcosting {

using namespace articles::rechnen;
namespace P = mivo::fields::auftragdetail;

namespace {
QString n(const char* f) { return QString::fromUtf8(f); }
// Cuts longer text and pads shorter text with blanks: "1.1" gets 17 trailing blanks at width 20.
// Code that shows or passes on the number trims it first.
QString fest(const QString& t, int breite) { return t.left(breite).leftJustified(breite); }
}  // namespace

std::vector<Listenposition> positionsliste(db::DataSession& session, qint64 naufid) {
    std::vector<Listenposition> liste;
    db::Database& d = session.database();
    const QString alias = QStringLiteral("curnkpositionen");
    db::Cursor& c = session.select(alias,
                                   db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} = ", P::adt_nid, P::adt_npos, P::adt_cprodukt,
                                               P::adt_nmenge, P::adt_nvk, P::kTable, P::adt_naufid, P::adt_lstorno) +
                                       d.falseLiteral() + QStringLiteral(" AND \"row_deleted\" = ") + d.falseLiteral(),
                                   {naufid});
    for (bool ok = c.first(); ok; ok = c.next())
        liste.push_back({fest(c.value(n(P::adt_npos)).toString().trimmed(), 20), fest(c.value(n(P::adt_cprodukt)).toString(), 80),
                         c.value(n(P::adt_nid)).toInt(), mul(c.value(n(P::adt_nmenge)).toDecimal(), c.value(n(P::adt_nvk)).toDecimal())});
    session.close(alias);
    // Stable, so positions with the same number keep the order in which the query returned them.
    std::stable_sort(liste.begin(), liste.end(), [](const Listenposition& a, const Listenposition& b) { return a.npos < b.npos; });
    // Inserted after sorting, which pins it to index 0 whatever the numbers look like; setNaufid
    // chooses that row and the price transfer starts at index 1.
    liste.insert(liste.begin(), Listenposition{fest(n(kAlle), 20), QString(80, u' '), 0, {}});
    return liste;
}

}  // namespace mivo::sales::postcosting
