/*
 * Brings an article's derived quantities up to date, determines its available quantity and
 * supplies a default place. kennzahlenAktualisieren runs its steps in sequence on one session; the
 * ordered and the nesting quantity are committed separately, so a failure in a later step leaves
 * them updated. Stored figures are read straight from the article row, with an empty value
 * counting as 0.
 */
#include "stock/levels/Kennzahlen.h"

#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "stock/Bestellmenge.h"
#include "stock/StockTotals.h"
#include "stock/Auftragsbestand.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"
#include "stock/StockSettings.h"
#include "schema/Fields.h"

namespace mivo::stock::levels {

namespace F = mivo::fields;
namespace R = F::artikel;
namespace N = F::schachtelpos;
namespace S = F::schachtel;
namespace D = F::auftragdetail;
using db::Decimal;

namespace {
Decimal zahl(const QVariant& v) { return v.isNull() || !v.isValid() ? Decimal() : toDecimal(v); }
// `feld` goes into the statement as text, so pass field constants here; the article id is bound.
Decimal gespeichert(db::Database& db, qint64 artikel, const char* feld) {
    return zahl(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", feld, R::kTable, R::art_nid), {artikel}));
}
}  // namespace

Decimal schachtelauftragsbestand(db::DataSession& session, qint64 artikel) {
    db::Database& db = session.database();
    // Positions finished beyond their quantity are left out by the WHERE, so they do not offset
    // others: 10 ordered with 4 finished and 5 ordered with 8 finished give 6, not 3.
    const QString sql =
        db::sqlText(u"SELECT SUM(p.{} - p.{}) FROM {} p JOIN {} d ON d.{} = p.{} AND d.\"row_deleted\" = %1 "
                    u"JOIN {} s ON s.{} = p.{} AND s.\"row_deleted\" = %1 AND s.{} = %1 "
                    u"WHERE p.\"row_deleted\" = %1 AND p.{} > p.{} AND ",
                    N::scp_nmenge, N::scp_ngefertigt, N::kTable, D::kTable, D::adt_nid, N::scp_nadtid, S::kTable, S::sch_nid,
                    N::scp_nschid, S::sch_lerledigt, N::scp_nmenge, N::scp_ngefertigt)
            .arg(db.falseLiteral()) +
        salesPositionStockArticle(QStringLiteral("d")) + QStringLiteral(" = ?");
    // SUM over no rows is NULL, which zahl turns into 0. Three places match the scale written
    // below, so the comparison does not react to digits that would not be stored.
    const Decimal offen = zahl(db.scalar(sql, {artikel})).rescaled(3).value_or(Decimal());
    if (offen != gespeichert(db, artikel, R::art_nschbedarf)) {
        db::Transaction tx(db);
        updateRow(session, R::kTable, R::art_nid, artikel, {{R::art_nschbedarf, db::Value::numeric(offen, 3)}});
        tx.commit();
    }
    return offen;
}

void kennzahlenAktualisieren(db::DataSession& session, qint64 artikel, const std::function<void(const QString&)>& status) {
    const auto melden = [&](const char* text) {
        if (status)
            status(QString::fromUtf8(text));
    };
    melden("Bestellungen addieren");
    {
        // bestellmengeAktualisieren gets its transaction from here, while schachtelauftragsbestand
        // opens its own when it has something to write.
        db::Transaction tx(session.database());
        stock::bestellmengeAktualisieren(session, artikel);
        tx.commit();
    }
    melden("Schachtelauftragsbestand ermitteln");
    schachtelauftragsbestand(session, artikel);
    melden("Auftragsbestand ermitteln");
    auftragsbestand(session, readOpenOrderSettings(), artikel);
    // A message without a step behind it: the value itself comes from verfuegbareMenge.
    melden("verfügbare Menge ermitteln");
}

qint64 ersterLagerplatz(db::DataSession& session) {
    namespace P = F::lagerplatz;
    db::Database& db = session.database();
    // Takes the lowest id among the live places. The insert below runs just when there is none,
    // and a later call then finds the place it made.
    const QVariant erster = db.scalar(
        db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {} LIMIT 1", P::lpl_nid, P::kTable, P::lpl_nid)
            .arg(db.falseLiteral()));
    if (erster.isValid() && !erster.isNull())
        return erster.toLongLong();
    db::Transaction tx(db);
    const qint64 id = insertRow(session, P::kTable, {{P::lpl_cbez, db::Value(QStringLiteral("Lager"))}});
    tx.commit();
    return id;
}

Decimal verfuegbareMenge(db::DataSession& session, qint64 artikel) {
    db::Database& db = session.database();
    const Decimal bestand = gespeichert(db, artikel, R::art_nbestand);
    const bool stueckliste =
        db::fromVariant(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::art_llager2, R::kTable, R::art_nid), {artikel}))
            .toBool();
    // With `art_llager2` set, the stored stock is ignored and the result of the check counts.
    return stueckliste ? bestandspruefung(db, artikel) : bestand;
}

}  // namespace mivo::stock::levels
