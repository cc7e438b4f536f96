/*
 * Collects the facts that decide which dimension boxes of a bill-of-material line are open. It
 * takes the unit, component and material form ids from the line's buffered values, looks up the
 * unit kind and the component's flags in the database, and finds the form in the catalogue.
 */
#include "articles/bom/Freigabeeingabe.h"

#include "articles/MaterialForm.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace art = mivo::fields::artikel;
namespace ein = mivo::fields::mengeneinheit;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

FreigabeEingabe freigabeEingabe(db::DataSession& session, const db::Cursor* l) {
    FreigabeEingabe f;
    if (!l)
        return f;
    db::Database& db = session.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", ein::ein_ntyp, ein::kTable, ein::ein_nid),
                          {l->value(n(stu::stu_neinid)).toInt()});
    // Without a matching unit row, einheitArt keeps its default.
    if (q.next())
        f.einheitArt = q.value(0).toInt();
    QSqlQuery a = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ?", art::art_lhoch, art::art_lbreit,
                                      art::art_ltief, art::art_ldick, art::art_ldu, art::art_ldu2, art::art_lgew, art::art_lform,
                                      art::art_nform, art::kTable, art::art_nid),
                          {l->value(n(stu::stu_nuartid)).toInt()});
    if (a.next()) {
        // Set by the row that was found, not by the id on the line, so an id without an article
        // counts as no component and its flags keep their defaults.
        f.komponente = true;
        // The column numbers follow the order of the SELECT above; a new column belongs at its
        // end, or these indices shift.
        f.lhoch = a.value(0).toBool(), f.lbreit = a.value(1).toBool(), f.ltief = a.value(2).toBool();
        f.ldick = a.value(3).toBool(), f.ldu = a.value(4).toBool(), f.ldu2 = a.value(5).toBool(), f.lgew = a.value(6).toBool();
        f.lform = a.value(7).toBool(), f.nform = a.value(8).toLongLong();
    }
    // The catalogue is read only for a component sold in material forms.
    f.form = f.lform ? materialformen().find(l->value(n(stu::stu_nform)).toInt()) : nullptr;
    return f;
}

}  // namespace mivo::articles::bom
