/*
 * Reads and writes planning rows, and reads the few values of a position that planning needs. The
 * row reads go through one helper that adds the deletion test and the key order, and one mapping
 * turns the result into a Planzeile. Writing runs through a single list of fields, used in full
 * for an update and without the zeros for an insert. A new column has to be added to the column
 * list, the mapping, the field names and that field list alike.
 */
#include "production/weekplan/Planzeilen.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/KeyParts.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>

namespace mivo::production::weekplan {

namespace W = mivo::fields::planung;
namespace D = mivo::fields::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The order is binding: ausAbfrage picks the values by their place, 0 to 12, so a column inserted
// in the middle shifts all that follow.
QString spalten() {
    return db::sqlText(u"{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}", W::pla_nid, W::pla_nadtid, W::pla_nkw, W::pla_njahr,
                       W::pla_nmenge, W::pla_nwert, W::pla_nproz, W::pla_nfgrid, W::pla_nist, W::pla_nwert2, W::pla_nwert3,
                       W::pla_nproz2, W::pla_lerledigt);
}

Planzeile ausAbfrage(const db::ResultRows& q) {
    Planzeile z;
    z.id = q.value(0).toLongLong();
    z.adtid = q.value(1).toLongLong();
    z.kw = q.value(2).toInt();
    z.jahr = q.value(3).toInt();
    z.menge = q.value(4).toDouble();
    z.wert = q.value(5).toDouble();
    z.proz = q.value(6).toInt();
    z.fgrid = q.value(7).toLongLong();
    z.ist = q.value(8).toDouble();
    z.wert2 = q.value(9).toDouble();
    z.wert3 = q.value(10).toDouble();
    z.proz2 = q.value(11).toInt();
    z.erledigt = q.value(12).toBool();
    return z;
}

// Appends the live rows of the condition in key order.
void lesen(db::Database& db, const QString& bedingung, const QVariantList& werte, std::vector<Planzeile>& out) {
    // The condition stands in front of an AND without brackets, so one with an OR at its top level
    // must bring its own, or deleted rows would slip in.
    db::readRows(db,
                QStringLiteral("SELECT ") + spalten() + db::sqlText(u" FROM {} WHERE ", W::kTable) + bedingung +
                    QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral() + db::sqlText(u" ORDER BY {}", W::pla_nid),
                werte, [&](const db::ResultRows& q) { out.push_back(ausAbfrage(q)); });
}

// The field names a planning row is written with, made once.
struct Feldnamen {
    QString adtid = n(W::pla_nadtid), kw = n(W::pla_nkw), jahr = n(W::pla_njahr), menge = n(W::pla_nmenge), wert = n(W::pla_nwert),
            proz = n(W::pla_nproz), fgrid = n(W::pla_nfgrid), ist = n(W::pla_nist), wert2 = n(W::pla_nwert2), wert3 = n(W::pla_nwert3),
            proz2 = n(W::pla_nproz2), erledigt = n(W::pla_lerledigt), tabelle = n(W::kTable);
};
const Feldnamen& feldnamen() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Feldnamen namen;
    return namen;
}

}  // namespace

std::vector<Planzeile> zeilenDerPosition(db::Database& db, qint64 adtid) {
    std::vector<Planzeile> out;
    lesen(db, db::sqlText(u"{} = ?", W::pla_nadtid), {adtid}, out);
    return out;
}

// Duplicates are removed first, because a key that landed in two parts would have its rows read
// twice: 7, 3, 7 becomes 3, 7. Each part comes back sorted only in itself, so the final sort
// restores key order over the whole result.
std::vector<Planzeile> zeilenDerPositionen(db::Database& db, const std::vector<qint64>& adtids) {
    std::vector<qint64> ids = adtids;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<Planzeile> out;
    db::inParts(W::pla_nadtid, ids, [&](const QString& bedingung, const QVariantList& werte) { lesen(db, bedingung, werte, out); });
    std::sort(out.begin(), out.end(), [](const Planzeile& a, const Planzeile& b) { return a.id < b.id; });
    return out;
}

// A missing or deleted row and a key of 0 or less look the same to the caller: an empty row.
Planzeile zeileLesen(db::Database& db, qint64 plaid) {
    if (plaid <= 0)
        return {};
    std::vector<Planzeile> z;
    lesen(db, db::sqlText(u"{} = ?", W::pla_nid), {plaid}, z);
    return z.empty() ? Planzeile{} : z.front();
}

namespace {

// Each field a planning row writes (all but its key) with its value, in one list.
template <class F>
void jedesFeld(const Planzeile& z, F&& f) {
    // This `n` hides the function of the same name. The callable must take qint64, int, double and
    // bool values, which is why the callers pass generic lambdas.
    const Feldnamen& n = feldnamen();
    f(n.adtid, z.adtid);
    f(n.kw, z.kw);
    f(n.jahr, z.jahr);
    f(n.menge, z.menge);
    f(n.wert, z.wert);
    f(n.proz, z.proz);
    f(n.fgrid, z.fgrid);
    f(n.ist, z.ist);
    f(n.wert2, z.wert2);
    f(n.wert3, z.wert3);
    f(n.proz2, z.proz2);
    f(n.erledigt, z.erledigt);
}

}  // namespace

// Zeros are included, unlike in the insert: an update has to be able to set a value back, as
// einplanen does with `ist` when it moves a row.
QVariantMap zeilenwerte(const Planzeile& z) {
    QVariantMap werte;
    jedesFeld(z, [&](const QString& feld, const auto& wert) { werte.insert(feld, wert); });
    return werte;
}

// The key decides: 0 inserts, anything else updates the row with that key. After an insert the new
// key is put into z, so saving the same object again updates it rather than adding a second row.
void zeileSpeichern(db::DataSession& session, Planzeile& z) {
    if (z.id == 0) {
        // A new row names only what differs from the empty row.
        QVariantMap werte;
        jedesFeld(z, [&](const QString& feld, const auto& wert) {
            if (wert != 0)
                werte.insert(feld, wert);
        });
        z.id = session.insertRow(feldnamen().tabelle, werte);
    } else
        session.updateWhere(feldnamen().tabelle, zeilenwerte(z), db::sqlText(u"{} = ?", W::pla_nid), {z.id});
}

// A missing or deleted position is not reported: the result simply keeps its initial values, so
// callers that must know have to look at its id.
Positionswerte positionLesen(db::Database& db, qint64 adtid) {
    Positionswerte p;
    if (adtid <= 0)
        return p;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", D::adt_nid, D::adt_naufid,
                                      D::adt_nmenge, D::adt_nvk, D::adt_ngefertigt, D::kTable, D::adt_nid) +
                              db.falseLiteral(),
                          {adtid});
    const db::Row row(q);
    if (q.next()) {
        p.id = row.id(D::adt_nid);
        p.aufid = row.id(D::adt_naufid);
        p.menge = row.value(D::adt_nmenge).toDouble();
        p.preis = row.value(D::adt_nvk).toDouble();
        p.gefertigt = row.value(D::adt_ngefertigt).toDouble();
    }
    return p;
}

}  // namespace mivo::production::weekplan
