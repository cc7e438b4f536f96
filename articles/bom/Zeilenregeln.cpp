/*
 * Holds the arithmetic rules of a line, keeps sub-lines in step with their top-level line, and
 * checks stored data against such rules. The small functions depend on their arguments alone.
 * `unterzeilenMengeSetzen` works on a session buffer, whereas `pruefen` queries the database, so
 * changes not yet written there do not show in its result. Both rest on the same link:
 * `stu_nstuid2` above 0 names the top-level line, and `stu_nmenge2` repeats that line's quantity.
 */
#include "articles/bom/Zeilenregeln.h"

#include "articles/ArtikelArt.h"
#include "articles/Rechnen.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace sol = mivo::fields::sollzeit;
namespace art = mivo::fields::artikel;
using namespace rechnen;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

// A sub-line with quantity 2 under a top-level line with quantity 3 needs 6; with `nstuid2` 0 the
// second quantity is ignored.
Decimal bedarf(const Decimal& nmenge, const Decimal& nmenge2, qint64 nstuid2) {
    return nstuid2 > 0 ? mul(nmenge, nmenge2) : nmenge;
}

Decimal gewicht(const Decimal& ngew, const Decimal& ngew2) { return ngew2.isZero() ? ngew : ngew2; }

// 10 over a divisor of 4 gives 2.5. With a divisor of 0 the weight is returned as it is, without
// rounding.
Decimal einzelgewicht(const Decimal& ngew, const Decimal& nteiler) {
    return nteiler.isZero() ? ngew : runden(div(ngew, nteiler), 3);
}

// A rate of 25 gives 1.25, a rate of 0 the neutral factor 1.
Decimal zuschlagFaktor(const Decimal& satz) { return add(Decimal(1), div(satz, Decimal(100))); }

Decimal faktorOderEins(const Decimal& faktor) { return faktor.isZero() ? Decimal(1) : faktor; }

// `stuid` must be the id of a real line: 0 would match the rows that name no top-level line. Rows
// are addressed by index and only differing ones are written, so the others are not touched.
void unterzeilenMengeSetzen(db::DataSession& session, const QString& alias, qint64 stuid, const Decimal& menge) {
    db::Cursor* puffer = session.cursor(alias);
    if (!puffer)
        return;
    const int unterFeld = puffer->fieldIndex(n(stu::stu_nstuid2)), mengeFeld = puffer->fieldIndex(n(stu::stu_nmenge2));
    for (int r = 0; r < puffer->rowCount(); ++r)
        if (puffer->value(r, unterFeld).toInt() == stuid && puffer->value(r, mengeFeld).toDecimal() != menge)
            puffer->setValue(r, mengeFeld, db::Value::numeric(menge, 3));
}

// Each check counts rows with one query and adds a text only when the count is above 0. In the
// SQL, `%1` is the database's own literal for false, so deleted rows are left out of the line and
// set time counts.
QStringList pruefen(db::Database& db, qint64 artnid) {
    QStringList fehler;
    const QString f = db.falseLiteral();
    const auto zahl = [&](const QString& sql, const QVariantList& p) { return db.scalar(sql, p).toInt(); };
    // The top-level line must exist undeleted and have the same owner; if either fails, the
    // sub-line counts as orphaned.
    const int verwaist = zahl(
        db::sqlText(u"SELECT COUNT(*) FROM {} u WHERE u.{} = ? AND u.{} > 0 AND u.\"row_deleted\" = %1 AND NOT EXISTS "
                    u"(SELECT 1 FROM {} o WHERE o.{} = u.{} AND o.{} = u.{} AND o.\"row_deleted\" = %1)",
                    stu::kTable, stu::stu_nartid, stu::stu_nstuid2, stu::kTable, stu::stu_nid, stu::stu_nstuid2,
                    stu::stu_nartid, stu::stu_nartid)
            .arg(f),
        {artnid});
    if (verwaist > 0)
        fehler << QStringLiteral("%1 Unterzeile(n) ohne ihre Hauptzeile in dieser Stückliste").arg(verwaist);
    const int unter = zahl(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} > 0 AND \"row_deleted\" = %1", stu::kTable,
                                       stu::stu_nartid, stu::stu_nstuid2)
                               .arg(f),
                           {artnid});
    // Sub-lines are a fault only when the article is of another kind than a calculation, so the
    // count alone is not enough.
    const int artikelArt = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", art::art_nfert, art::kTable, art::art_nid),
                                     {artnid})
                               .toInt();
    if (unter > 0 && artikelArt != kArtKalkulation)
        fehler << QStringLiteral("%1 Unterzeile(n) in einem Artikel, der keine Kalkulation ist").arg(unter);
    // The inner join leaves out sub-lines whose top-level line is gone, since the first check
    // reports them. The top-level line's owner is not compared here, so a sub-line hanging on
    // another article's line can appear in both counts.
    const int menge2 = zahl(
        db::sqlText(u"SELECT COUNT(*) FROM {} u JOIN {} o ON o.{} = u.{} WHERE u.{} = ? AND u.{} > 0 AND u.\"row_deleted\" = %1 "
                    u"AND o.\"row_deleted\" = %1 AND u.{} <> o.{}",
                    stu::kTable, stu::kTable, stu::stu_nid, stu::stu_nstuid2, stu::stu_nartid, stu::stu_nstuid2,
                    stu::stu_nmenge2, stu::stu_nmenge)
            .arg(f),
        {artnid});
    if (menge2 > 0)
        fehler << QStringLiteral("%1 Unterzeile(n) mit einer anderen Menge2 als der Menge ihrer Hauptzeile").arg(menge2);
    // Set times with line id 0 or below name no line and are not looked at.
    const int zeiten = zahl(
        db::sqlText(u"SELECT COUNT(*) FROM {} t WHERE t.{} = ? AND t.{} > 0 AND t.\"row_deleted\" = %1 AND NOT EXISTS "
                    u"(SELECT 1 FROM {} s WHERE s.{} = t.{} AND s.{} = t.{} AND s.\"row_deleted\" = %1)",
                    sol::kTable, sol::sol_nartid, sol::sol_nstuid, stu::kTable, stu::stu_nid, sol::sol_nstuid,
                    stu::stu_nartid, sol::sol_nartid)
            .arg(f),
        {artnid});
    if (zeiten > 0)
        fehler << QStringLiteral("%1 Sollzeit(en) zu einer Zeile, die nicht in dieser Stückliste steht").arg(zeiten);
    return fehler;
}

}  // namespace mivo::articles::bom
