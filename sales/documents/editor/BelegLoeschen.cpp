/*
 * Deletes a sales document together with the rows that depend on it. The dependent rows are not
 * loaded: two nested subselects, from the document to its positions and on to the articles of
 * those positions, are put into the delete conditions. The order runs from the outermost
 * dependants inwards to the document row, within one transaction.
 */
#include "sales/documents/editor/BelegLoeschen.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace F = mivo::fields;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

void belegLoeschen(db::DataSession& session, qint64 id, int kind) {
    namespace D = F::auftragdetail;
    namespace R = F::artikel;
    db::Database& database = session.database();
    // Children first: the subqueries still find their live parents.
    const QString positionen = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adt_nid, D::kTable, D::adt_naufid);
    // Wraps the position subselect, so the text still holds a single placeholder. Each condition
    // built from either subselect therefore binds just the document id.
    const QString artikel = db::sqlText(u"SELECT {} FROM {} WHERE {} IN (", R::art_nid, R::kTable, R::art_nadtid) + positionen + u')';
    auto in = [](const char* feld, const QString& auswahl) { return db::sqlText(u"{} IN (", feld) + auswahl + u')'; };
    auto gleich = [](const char* feld) { return db::sqlText(u"{} = ?", feld); };

    db::Transaction tx(database, db::Database::TxMode::Immediate);
    session.deleteWhere(n(F::stueckliste::kTable), in(F::stueckliste::stu_nartid, artikel), {id});
    session.deleteWhere(n(F::sollzeit::kTable), in(F::sollzeit::sol_nartid, artikel), {id});
    session.deleteWhere(n(F::artzusatz::kTable), in(F::artzusatz::arz_nartid, artikel), {id});
    // The articles go only after the three tables reached through them, and before the positions
    // that they are found by.
    session.deleteWhere(n(R::kTable), in(R::art_nadtid, positionen), {id});
    session.deleteWhere(n(F::adtzusatz::kTable), in(F::adtzusatz::adz_nadtid, positionen), {id});
    session.deleteWhere(n(F::planung::kTable), in(F::planung::pla_nadtid, positionen), {id});
    session.deleteWhere(n(D::kTable), gleich(D::adt_naufid), {id});
    // Tables that carry the document id themselves need no subselect. A further table of that sort
    // only needs another pair here.
    const std::pair<const char*, const char*> amBeleg[] = {
        {F::auftragzusatz::kTable, F::auftragzusatz::afz_naufid}, {F::auftragquoten::kTable, F::auftragquoten::auq_naufid},
        {F::aufgaben::kTable, F::aufgaben::auf_naufid},           {F::versanddetail::kTable, F::versanddetail::vdt_naufid},
        {F::versand::kTable, F::versand::ver_naufid},             {F::tagplan::kTable, F::tagplan::tag_naufid},
        {F::kapares::kTable, F::kapares::krs_naufid}};
    for (const auto& [tabelle, feld] : amBeleg)
        session.deleteWhere(n(tabelle), gleich(feld), {id});
    session.deleteWhere(n(F::katzuordnung::kTable),
                        db::sqlText(u"{} = ? AND {} = ?", F::katzuordnung::akt_nzuord, F::katzuordnung::akt_nstatus), {id, kind});
    session.deleteWhere(n(F::auftrag::kTable), gleich(F::auftrag::auf_nid), {id});
    // A delete that throws leaves the function before this line, so a partial removal is never
    // committed.
    tx.commit();
}

}  // namespace mivo::sales
