/*
 * Classifies article kinds, checks whether a number is taken, and creates or deletes the rows that
 * depend on an article. Checks read through the `Database` directly, while writes go through the
 * `DataSession`, by a committed cursor or by `deleteWhere`. Deletion removes the article row first
 * and then the rows of the listed tables, inside one transaction. Creating the extension row opens
 * no transaction here, so grouping it with other writes is up to the caller.
 */
#include "articles/ArtikelStamm.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"

#include <QVariantMap>

namespace mivo::articles {

namespace F = mivo::fields;
namespace art = mivo::fields::artikel;
namespace arz = mivo::fields::artzusatz;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

bool istGebunden(int art) { return art == ArtLaserKalkulation || art == ArtKalkulation || art == ArtZeitschaetzung; }
bool zaehltFuerNummer(int art) { return art != ArtLaserKalkulation && art != ArtKalkulation; }
// Builds on `zaehltFuerNummer`, so 3 and 4 drop out first. Kind 99 shows the difference: its
// number counts in the uniqueness check, yet none is drawn for it.
bool bekommtNummer(int art) { return zaehltFuerNummer(art) && art != ArtUnterart7 && art != ArtZeitschaetzung; }

// A table missing from this list keeps its rows when `artikelLoeschen` removes the article, so a
// new side table has to be entered here. The article's own table is left out because its deletion
// serves as the existence test.
const std::vector<Seitentabelle>& artikelZeilen() {
    static const std::vector<Seitentabelle> zeilen = {
        {F::artzusatz::kTable, F::artzusatz::arz_nartid},
        {F::artikellng::kTable, F::artikellng::ars_nartid},
        {F::artikel_vpe::kTable, F::artikel_vpe::avp_nartid},
        {F::artpreis::kTable, F::artpreis::apr_nartid},
        {F::postexte::kTable, F::postexte::pot_nartid},
        {F::kalkpara::kTable, F::kalkpara::kal_nartid},
        {F::artikel_aufgaben::kTable, F::artikel_aufgaben::ara_nartid},
        {F::stueckliste::kTable, F::stueckliste::stu_nartid},
        {F::sollzeit::kTable, F::sollzeit::sol_nartid},
    };
    return zeilen;
}

// Keeps a division by the unit from hitting zero: 0 gives 1, while 100 stays 100.
db::Decimal preiseinheit(const db::Decimal& vpe) { return vpe.isZero() ? db::Decimal(1) : vpe; }

// The values must follow the order of the question marks: number, revision, `ausser`, then kinds 3
// and 4. With no match the scalar converts to 0; among several matches the lowest id is returned.
qint64 nummerVergebenAn(db::Database& db, const QString& nnr, const QString& crev, qint64 ausser) {
    const db::SqlCondition nummer = db::equalsFolded(db.engine(), n(art::art_nnr), nnr);
    const db::SqlCondition revision = db::equalsFolded(db.engine(), n(art::art_crev), crev);
    const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE ", art::art_nid, art::kTable) + nummer.sql +
                        QStringLiteral(" AND ") + revision.sql +
                        db::sqlText(u" AND {} <> ? AND {} = ", art::art_nid, art::art_lerledigt) + db.falseLiteral() +
                        db::sqlText(u" AND {} NOT IN (?, ?) AND {} = ", art::art_nfert, "row_deleted") +
                        db.falseLiteral() + db::sqlText(u" ORDER BY {} LIMIT 1", art::art_nid);
    const QVariantList params = nummer.params + revision.params +
                                QVariantList{ausser, int(ArtLaserKalkulation), int(ArtKalkulation)};
    return db.scalar(sql, params).toLongLong();
}

qint64 artzusatzSichern(db::DataSession& session, qint64 artikel, qint64 neuInOrdner) {
    db::Database& db = session.database();
    const QString lebend = db::sqlText(u" AND {} = ", "row_deleted") + db.falseLiteral();
    if (!db.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ?", art::kTable, art::art_nid) + lebend, {artikel}).isValid())
        return 0;
    const QVariant vorhanden =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", arz::arz_nid, arz::kTable, arz::arz_nartid) + lebend +
                      db::sqlText(u" ORDER BY {} LIMIT 1", arz::arz_nid),
                  {artikel});
    // An existing row is returned unchanged, so `neuInOrdner` only matters on first creation.
    if (vorhanden.isValid())
        return vorhanden.toLongLong();
    // A cursor row, so that the declared defaults (the tour-planning state 3) apply.
    db::Cursor& zusatz = session.openTable(n(arz::kTable), QStringLiteral("artzusatz_neu"), db::OpenSpec::none());
    zusatz.appendWithDefaults(true);
    zusatz.setValue(n(arz::arz_nartid), artikel);
    if (neuInOrdner != 0) {
        namespace ka2 = mivo::fields::kategorie2;
        db::Cursor& ordner = session.select(
            QStringLiteral("artzusatz_ordner"),
            db::sqlText(u"SELECT * FROM {} WHERE {} = ?", ka2::kTable, ka2::ka2_nkatid) + lebend +
                db::sqlText(u" ORDER BY {} LIMIT 1", ka2::ka2_nid),
            {neuInOrdner});
        // Without a live folder row the six texts keep their defaults. The numbers are offset by
        // ten: `ka2_cparam11` goes to `arz_cparam1`, `ka2_cparam16` to `arz_cparam6`.
        if (ordner.rowCount() > 0) {
            const std::pair<const char*, const char*> paare[] = {
                {arz::arz_cparam1, ka2::ka2_cparam11}, {arz::arz_cparam2, ka2::ka2_cparam12},
                {arz::arz_cparam3, ka2::ka2_cparam13}, {arz::arz_cparam4, ka2::ka2_cparam14},
                {arz::arz_cparam5, ka2::ka2_cparam15}, {arz::arz_cparam6, ka2::ka2_cparam16}};
            for (const auto& [ziel, quelle] : paare)
                zusatz.setValue(n(ziel), ordner.value(0, ordner.fieldIndex(n(quelle))));
        }
        session.close(QStringLiteral("artzusatz_ordner"));
    }
    const qint64 id = zusatz.id();
    const db::CommitResult r = session.commit(zusatz);
    // Closing comes before the result is tested, so the work cursor is not left open when the
    // exception leaves the function.
    session.close(QStringLiteral("artzusatz_neu"));
    if (!r.ok)
        throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
    return id;
}

bool artikelLoeschen(db::DataSession& session, qint64 artikel) {
    db::Database& db = session.database();
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    // No article row deleted means no such article: the return skips the commit and the side
    // tables are not touched.
    if (session.deleteWhere(n(art::kTable), db::sqlText(u"{} = ?", art::art_nid), {artikel}) == 0)
        return false;
    for (const Seitentabelle& t : artikelZeilen())
        session.deleteWhere(n(t.tabelle), db::sqlText(u"{} = ?", t.artikelFeld), {artikel});
    tx.commit();
    return true;
}

}  // namespace mivo::articles
