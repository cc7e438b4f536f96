/*
 * Helpers for list queries: they run a select and copy its rows with computed quantities into a
 * new cursor, turn a cursor into report rows, check the period and customer chosen, and build a
 * plant filter for a WHERE clause. They keep no state of their own; cursors live in the session
 * passed in, and bound values go into the caller's list. Text and values of the filter belong
 * together, so the place of the fragment in the SQL must match the order of that list.
 */
#include "sales/receivables/OffeneListen.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::sales::offene {

namespace F = mivo::fields;

db::Cursor& cursorMitMengen(db::DataSession& session, const QString& alias, const QString& sql, const QVariantList& params,
                            const std::vector<Mengenspalte>& spalten) {
    // The select gets its own alias, so source and result exist side by side while rows are
    // copied: "liste" is read as "liste_gelesen".
    const QString roh = alias + QStringLiteral("_gelesen");
    const db::Cursor& gelesen = session.select(roh, sql, params);
    std::vector<db::FieldMeta> felder = gelesen.fields();
    db::FieldMeta menge;
    // Without a catalog or a matching field the default metadata stays, and the type is still set
    // to Numeric below.
    if (const db::FieldMeta* m = session.catalog() ? session.catalog()->findField(QString::fromUtf8(F::auftragdetail::adt_nmenge)) : nullptr)
        menge = *m;
    menge.type = db::FieldType::Numeric;
    menge.caption.clear();
    menge.defaultValue = QVariant();
    for (const Mengenspalte& s : spalten) {
        menge.name = s.first;
        felder.push_back(menge);
    }
    db::Cursor& cur = session.createCursor(alias, std::move(felder));
    // Computed columns start at this index: after 5 selected fields, the second one is written to
    // index 6.
    const int eigene = gelesen.fieldCount();
    for (int r = 0; r < gelesen.rowCount(); ++r) {
        cur.append();
        const int row = cur.rowCount() - 1;
        for (int i = 0; i < eigene; ++i)
            cur.setValue(row, i, gelesen.value(r, i));
        for (std::size_t k = 0; k < spalten.size(); ++k)
            cur.setValue(row, eigene + int(k), db::Value(spalten[k].second(gelesen, r)));
    }
    // Close only after the loop, because `gelesen` is a reference into this cursor and the
    // quantity functions read from it.
    session.close(roh);
    cur.first();
    return cur;
}

report::Rows berichtsZeilen(const db::Cursor& cursor) {
    QStringList spalten;
    for (const db::FieldMeta& m : cursor.fields())
        spalten << m.name;
    report::Rows rows(cursor.alias(), spalten);
    for (int r = 0; r < cursor.rowCount(); ++r) {
        std::vector<expr::Value> zeile;
        zeile.reserve(std::size_t(cursor.fieldCount()));
        for (int i = 0; i < cursor.fieldCount(); ++i)
            zeile.push_back(expr::Value::fromDb(cursor.value(r, i)));
        rows.addRow(std::move(zeile));
    }
    return rows;
}

std::optional<QString> zeitraumKundeFehler(db::Database& database, bool datumFiltern, const QDate& von, const QDate& bis, qint64 kunde) {
    if (datumFiltern) {
        if (!von.isValid() || !bis.isValid())
            return QStringLiteral("Bitte geben Sie den Zeitraum vollständig ein.");
        // Equal dates pass, so a period of one day is valid.
        if (bis < von)
            return QStringLiteral("Das Datum \"bis\" liegt vor dem Datum \"von\". Bitte korrigieren Sie den Zeitraum.");
    }
    // 0 means no customer was chosen, and the query is skipped.
    if (kunde != 0) {
        namespace Ad = F::adresse;
        const QVariant da = database.scalar(
            db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND \"row_deleted\" = %1", Ad::kTable, Ad::adr_nid).arg(database.falseLiteral()),
            {kunde});
        if (!da.isValid())
            return QStringLiteral("Der gewählte Kunde ist nicht mehr vorhanden. Bitte wählen Sie einen anderen Kunden.");
    }
    return std::nullopt;
}

QString werkBedingung(db::Database& database, const QString& eintragSpalte, int typ, qint64 werk, QVariantList& params) {
    namespace K = F::kategorien;
    namespace KZ = F::katzuordnung;
    // The type goes in before the plant, in the order of the two question marks below.
    params << typ << werk;
    return db::sqlText(u" AND EXISTS (SELECT 1 FROM {} z JOIN {} f ON f.{} = z.{} AND f.\"row_deleted\" = %1"
                       u" WHERE z.{} = %2 AND z.{} = ? AND f.{} = ? AND z.\"row_deleted\" = %1)",
                       KZ::kTable, K::kTable, K::kat_nid, KZ::akt_nkatid, KZ::akt_nzuord, KZ::akt_nstatus, K::kat_nwerid)
        .arg(database.falseLiteral(), eintragSpalte);
}

}  // namespace mivo::sales::offene
