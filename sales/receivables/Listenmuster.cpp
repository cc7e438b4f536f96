/*
 * Gathers what list reports have in common: proposing and checking a period, restricting a query
 * to a plant, checking the chosen customer and copying a cursor into report rows. The functions
 * keep no state; the checks return a message for the user, and an empty text means there is no
 * objection.
 */
#include "sales/receivables/Listenmuster.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::sales::listen {

namespace F = mivo::fields;

// Proposes the last full month, where a month counts as full from three days before the next one
// begins. On 28 April, adding 3 days gives 1 May, so the result is 1 to 30 April; on 27 April it
// gives 30 April, and the result is 1 to 31 March.
Zeitraum vorschlag(const QDate& heute) {
    const QDate bald = heute.addDays(3);
    const QDate ende = QDate(bald.year(), bald.month(), 1).addDays(-1);
    return {QDate(ende.year(), ende.month(), 1), ende};
}

QDate monatsende(const QDate& von) {
    if (!von.isValid())
        return {};
    // daysInMonth takes leap years into account: 10 February 2024 gives 29 February.
    return QDate(von.year(), von.month(), von.daysInMonth());
}

QString zeitraumFehler(const Zeitraum& zeitraum) {
    if (!zeitraum.von.isValid() || !zeitraum.bis.isValid())
        return QStringLiteral("Bitte geben Sie den Zeitraum mit beiden Daten ein.");
    // Compared only after both dates proved valid. Equal dates pass, so a period of a single day
    // is allowed.
    if (zeitraum.bis < zeitraum.von)
        return QStringLiteral("Das Datum „bis“ liegt vor dem Datum „von“. Bitte korrigieren Sie den Zeitraum.");
    return {};
}

// Returns an empty condition for plant 0, which callers must test before adding an AND. EXISTS
// keeps a record filed in several folders of the plant from appearing more than once. `idSpalte`
// goes into the statement as text, so it must be a column expression of the outer query; the two
// placeholders take the type first, then the plant.
db::SqlCondition werkBedingung(db::Database& database, const QString& idSpalte, int typ, qint64 werk) {
    namespace Z = F::katzuordnung;
    namespace K = F::kategorien;
    if (werk == 0)
        return {};
    const QString nein = database.falseLiteral();
    // Aliases of their own, so that the caller's aliases stay visible to `idSpalte`.
    const QString sql = db::sqlText(u"EXISTS (SELECT 1 FROM {} lm_z JOIN {} lm_k ON lm_k.{} = lm_z.{} AND lm_k.\"row_deleted\" = %1"
                                    u" WHERE lm_z.{} = %2 AND lm_z.{} = ? AND lm_k.{} = ? AND lm_z.\"row_deleted\" = %1)",
                                    Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid, Z::akt_nzuord, Z::akt_nstatus,
                                    K::kat_nwerid)
                            .arg(nein, idSpalte);
    return {sql, {typ, werk}};
}

QString cwerk(db::Database& database, qint64 werk) {
    namespace W = F::werk;
    if (werk == 0)
        return {};
    return database
        .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", W::wer_ckbez, W::kTable, W::wer_nid)
                    .arg(database.falseLiteral()),
                {werk})
        .toString()
        .trimmed();
}

QString kundeFehler(db::Database& database, qint64 kunde, const QString& partner) {
    namespace Ad = F::adresse;
    if (kunde == 0)
        return {};
    // A customer marked as deleted is not counted and so is reported like one that does not exist.
    const QVariant da = database.scalar(
        db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", Ad::kTable, Ad::adr_nid)
            .arg(database.falseLiteral()),
        {kunde});
    if (da.toLongLong() > 0)
        return {};
    // "Kunde" and "Lieferant" decline alike: den Kunden, den Lieferanten.
    const QString wen = partner + (partner.endsWith(QLatin1Char('e')) ? QStringLiteral("n") : QStringLiteral("en"));
    return QStringLiteral("Der gewählte %1 ist nicht mehr vorhanden. Bitte wählen Sie den %2 neu.").arg(partner, wen);
}

output::ReportArgs ausgabe(const std::optional<output::ReportArgs>& vorgabe) { return vorgabe.value_or(output::ReportArgs{}); }

// Reads by row and column index, not through the current record. Columns keep the cursor's order,
// and an empty cursor gives rows that have column names but no content.
report::Rows berichtsdaten(const db::Cursor& cursor, const QString& alias) {
    QStringList spalten;
    for (const db::FieldMeta& m : cursor.fields())
        spalten << m.name;
    report::Rows rows(alias, spalten);
    for (int r = 0; r < cursor.rowCount(); ++r) {
        std::vector<expr::Value> zeile;
        zeile.reserve(std::size_t(cursor.fieldCount()));
        for (int i = 0; i < cursor.fieldCount(); ++i)
            zeile.push_back(expr::Value::fromDb(cursor.value(r, i)));
        rows.addRow(std::move(zeile));
    }
    return rows;
}

}  // namespace mivo::sales::listen
