/*
 * Recalculates the bill lines of one article and derives its purchase price from them. The article
 * and its lines are opened under aliases of their own, the lines are recalculated in their buffer,
 * summed and committed, and then the article follows if its price changed. Both cursors are closed
 * on success and on failure alike.
 */
#include "articles/costing/Artikelpreis.h"

#include "articles/Rechnen.h"
#include "articles/bom/MatKalkulieren.h"
#include "articles/costing/Kalkulieren.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "schema/Fields.h"

namespace mivo::articles::costing {

namespace F = mivo::fields;
namespace S = F::stueckliste;
namespace A = F::artikel;
using namespace rechnen;

namespace {
QString n(const char* s) { return QString::fromUtf8(s); }
Decimal dez(const db::Cursor& c, int row, const char* f) { return c.value(row, c.fieldIndex(n(f))).toDecimal(); }

// Turns a refused commit into an exception, so that the catch block below closes the cursors;
// conflictText stands in when the result carries no error text.
void pruefen(const db::CommitResult& r) {
    if (!r.ok)
        throw db::DbError(r.errorKind, r.error.isEmpty() ? r.conflictText() : r.error);
}
}  // namespace

int artikelpreisBerechnen(db::DataSession& session, qint64 artnid) {
    const QString artAlias = QStringLiteral("artikelpreis_artikel"), stuAlias = QStringLiteral("artikelpreis_stueckliste");
    db::Cursor& art = session.openTable(n(A::kTable), artAlias, db::OpenSpec::byKey(n(A::art_nid), artnid));
    art.requery(db::OpenSpec::byKey(n(A::art_nid), artnid));
    if (art.rowCount() == 0 || !art.first()) {
        session.close(artAlias);
        return 0;
    }
    db::Cursor& lines = session.openTable(n(S::kTable), stuAlias, db::OpenSpec::byKey(n(S::stu_nartid), artnid));
    lines.requery(db::OpenSpec::byKey(n(S::stu_nartid), artnid));
    int zeilen = 0;
    try {
        KalkMasse masse{art.value(n(A::art_nbreit)).toDecimal(), art.value(n(A::art_nhoch)).toDecimal(),
                        art.value(n(A::art_ntief)).toDecimal(),
                        {art.value(n(A::art_nparam1)).toDecimal(), art.value(n(A::art_nparam2)).toDecimal(),
                         art.value(n(A::art_nparam3)).toDecimal(), art.value(n(A::art_nparam4)).toDecimal(),
                         art.value(n(A::art_nparam5)).toDecimal(), art.value(n(A::art_nparam6)).toDecimal()}};
        // Runs before the summing loop and works on the buffered rows under stuAlias, which the
        // loop then reads.
        if (lines.rowCount() > 0)
            bom::matKalkulieren(session, MatKalkAufruf{artnid, 0, true, masse, stuAlias});
        Decimal ek;
        for (int r = 0; r < lines.rowCount(); ++r) {
            // Lines with stu_nstuid2 above 0 are neither summed nor counted. With two top-level
            // lines and three such lines, the function returns 2.
            if (!lines.isVisible(r) || lines.value(r, lines.fieldIndex(n(S::stu_nstuid2))).toInt() > 0)
                continue;
            ++zeilen;
            ek = add(ek, zeilenMaterial(dez(lines, r, S::stu_nmenge), dez(lines, r, S::stu_npreis),
                                        dez(lines, r, S::stu_nkalk4), dez(lines, r, S::stu_nkalk1),
                                        dez(lines, r, S::stu_nbfaktor), dez(lines, r, S::stu_nbeschichtung))
                             .ekpreis);
        }
        pruefen(session.commit(lines));
        ek = runden(ek, 2);
        // Comparing with the rounded sum avoids a commit of the article when the price is the
        // same. A failed commit of the lines has already thrown by now, so art_nek is not touched
        // then.
        if (zeilen > 0 && art.value(n(A::art_nek)).toDecimal() != ek) {
            art.setValue(n(A::art_nek), db::Value::numeric(ek, 2));
            pruefen(session.commit(art));
        }
    } catch (...) {
        session.close(stuAlias);
        session.close(artAlias);
        throw;
    }
    session.close(stuAlias);
    session.close(artAlias);
    return zeilen;
}

}  // namespace mivo::articles::costing
