/*
 * Runs a select into a helper cursor and copies its rows into a new cursor that has the computed
 * columns at the end. The helper cursor lives only during the copying; the caller gets the new
 * one, placed on its first row.
 */
#include "sales/receivables/Mengenspalten.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"

namespace mivo::sales::offene {

namespace F = mivo::fields;

db::Cursor& cursorMitMengen(db::DataSession& session, const QString& alias, const QString& sql, const QVariantList& params,
                            const std::vector<Mengenspalte>& spalten) {
    const QString roh = alias + QStringLiteral("_gelesen");
    const db::Cursor& gelesen = session.select(roh, sql, params);
    std::vector<db::FieldMeta> felder = gelesen.fields();
    db::FieldMeta menge;
    if (const db::FieldMeta* m = session.catalog() ? session.catalog()->findField(QString::fromUtf8(F::auftragdetail::adt_nmenge)) : nullptr)
        menge = *m;
    // The catalogue entry, where there is one, supplies the remaining properties; type, caption
    // and default are set here in either case.
    menge.type = db::FieldType::Numeric;
    menge.caption.clear();
    menge.defaultValue = QVariant();
    for (const Mengenspalte& s : spalten) {
        menge.name = s.first;
        felder.push_back(menge);
    }
    db::Cursor& cur = session.createCursor(alias, std::move(felder));
    const int eigene = gelesen.fieldCount();
    for (int r = 0; r < gelesen.rowCount(); ++r) {
        cur.append();
        const int row = cur.rowCount() - 1;
        for (int i = 0; i < eigene; ++i)
            cur.setValue(row, i, gelesen.value(r, i));
        // The computed columns start right behind the selected ones: with 20 selected fields the
        // first has index 20. Each function sees the row as read, not the other computed values.
        for (std::size_t k = 0; k < spalten.size(); ++k)
            cur.setValue(row, eigene + int(k), db::Value(spalten[k].second(gelesen, r)));
    }
    // Closed only now, because the loop reads through the reference to this cursor.
    session.close(roh);
    cur.first();
    return cur;
}

}  // namespace mivo::sales::offene
