/*
 * Lists the purchase orders of a project, judges their delay and links further ones.
 * `projektBestellungen` runs its query into the form's cursor, copies the rows into plain structs
 * and derives two flags of the project from them, so even a mere listing can change the project's
 * buffer. `bestellungVerknuepfen` does not refresh that list; the caller reads it again to see the
 * new order and have the flags follow.
 */
#include "office/projects/ProjektBestellungen.h"

#include "office/projects/Projekt.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::office::projects {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace B = F::bestell;
namespace BD = F::bestelldetails;
namespace AB = F::auftragbestell;
namespace D = F::auftragdetail;
namespace M = F::adrmatch;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Writes only on a difference, so listing the orders again does not touch the project without
// need.
void flagSetzen(db::Cursor& a, const char* feld, bool wert) {
    if (a.value(n(feld)).toBool() != wert)
        a.setValue(n(feld), wert);
}

}  // namespace

std::vector<ProjektBestellung> projektBestellungen(Projekt& p) {
    db::Database& database = p.database();
    // Used below behind an alias and a dot ("b.%1"), so the condition has to begin with the bare
    // column name.
    const QString lebt = db::liveRows(database);
    // The three links as one condition, so that a document reached twice is one row.
    const QString sql =
        db::sqlText(u"SELECT b.{}, b.{}, m.{}, b.{}, b.{}, b.{}, b.{} FROM {} b LEFT JOIN {} m ON m.{} = b.{}"
                    u" WHERE b.{} = 0 AND b.{} = %2 AND b.%1 AND (b.{} = ?"
                    u" OR b.{} IN (SELECT l.{} FROM {} l WHERE l.{} = ? AND l.%1)"
                    u" OR b.{} IN (SELECT d.{} FROM {} d JOIN {} q ON q.{} = d.{} WHERE q.{} = ? AND d.%1 AND q.%1))"
                    u" ORDER BY b.{}",
                    B::bes_nid, B::bes_nextid, M::adr_cmatch, B::bes_dbdate, B::bes_dldate, B::bes_lbestellt, B::bes_lerledigt,
                    B::kTable, M::kTable, M::adr_nid, B::bes_nadrid, B::bes_nstatus, B::bes_lohne, B::bes_naufid, B::bes_nid,
                    AB::aub_nbesid, AB::kTable, AB::aub_naufid, B::bes_nid, BD::bdt_nbesid, BD::kTable, D::kTable, D::adt_nid,
                    BD::bdt_nadtid, D::adt_naufid, B::bes_nid)
            .arg(lebt, database.falseLiteral());
    const qint64 id = p.aufnid;
    // The project id is passed once for each of the three links. The left join keeps orders whose
    // supplier has no address row.
    db::Cursor& c = p.session().select(n(Projekt::kCurBestell), sql, {id, id, id});
    std::vector<ProjektBestellung> liste;
    for (int row = 0; row < c.rowCount(); ++row) {
        ProjektBestellung b;
        // The column numbers follow the SELECT list; a column inserted there shifts them.
        b.id = c.value(row, 0).toInt();
        b.nummer = c.value(row, 1).toString().trimmed();
        b.lieferant = c.value(row, 2).toString().trimmed();
        b.datum = c.value(row, 3).toDate();
        b.lieferdatum = c.value(row, 4).toDate();
        b.bestellt = c.value(row, 5).toBool();
        b.erledigt = c.value(row, 6).toBool();
        liste.push_back(b);
    }
    c.first();
    db::Cursor& a = p.auftrag();
    // Over an empty list both flags would come out true and mark a project without orders as
    // complete.
    if (!liste.empty() && !a.eof()) {
        bool alleBestellt = true, alleErledigt = true;
        for (const ProjektBestellung& b : liste) {
            alleBestellt = alleBestellt && b.bestellt;
            alleErledigt = alleErledigt && b.erledigt;
        }
        // Two orders, both placed but only one received, give `auf_lbestellt` true and
        // `auf_lkomplett` false.
        flagSetzen(a, A::auf_lbestellt, alleBestellt);
        flagSetzen(a, A::auf_lkomplett, alleErledigt);
    }
    return liste;
}

bool bestellungVerspaetet(const ProjektBestellung& b, const QDate& heute) {
    // The validity test is needed because a missing date would compare as earlier than today.
    return !b.erledigt && b.lieferdatum.isValid() && b.lieferdatum < heute;
}

bool bestellungVerknuepfen(Projekt& p, qint64 besid) {
    db::Database& database = p.database();
    const QString sql = db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND ", AB::kTable, AB::aub_nbesid, AB::aub_naufid) +
                        db::liveRows(database);
    // Only link rows count here. An order already reached by one of the other links can get a row
    // as well and is still listed once.
    if (besid <= 0 || database.scalar(sql, {besid, p.aufnid}).toInt() > 0)
        return false;
    p.session().insertRow(n(AB::kTable), {{n(AB::aub_nbesid), besid}, {n(AB::aub_naufid), p.aufnid}});
    return true;
}

}  // namespace mivo::office::projects
