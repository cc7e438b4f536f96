/*
 * Copies the rows of a read cursor into a new session cursor with adjusted columns, and prints
 * such a cursor as a list. `zeilenLesen` runs the select itself and passes its result to
 * `zeilenUebernehmen`; the two column helpers describe columns for both. `listeDrucken` expects
 * the cursor to be filled already.
 */
#include "purchase/lists/Listenzeilen.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/receivables/Listenmuster.h"

namespace mivo::purchase::lists {

db::Cursor& zeilenUebernehmen(db::DataSession& session, const QString& alias, const db::Cursor& gelesen,
                              const std::vector<db::FieldMeta>& typen, const std::vector<int>* zeilen, const Ergaenzung& ergaenzen) {
    std::vector<db::FieldMeta> felder = gelesen.fields();
    for (const db::FieldMeta& t : typen) {
        bool da = false;
        for (db::FieldMeta& f : felder)
            if (f.name == t.name) {
                // Replaced in place, so the column keeps its position and an index looked up in
                // the read cursor still fits the row.
                f = t;
                da = true;
            }
        if (!da)
            felder.push_back(t);
    }
    // Values for the appended columns only: 20 read columns and 22 in the new cursor give two
    // empties.
    std::vector<db::Value> leer;
    for (std::size_t i = std::size_t(gelesen.fieldCount()); i < felder.size(); ++i)
        leer.push_back(db::Value::empty(felder[i].type));
    db::Cursor& cur = session.createCursor(alias, std::move(felder));
    // Rows go in as read: no edit state to keep for a list that is printed and dropped.
    std::vector<db::Value> zeile;
    // `r` is the row number in `gelesen`, also when `zeilen` picks or reorders rows; `ergaenzen`
    // gets that same number to look up source values.
    const auto kopieren = [&](int r) {
        zeile = gelesen.rowAt(r).values;
        zeile.insert(zeile.end(), leer.begin(), leer.end());
        if (ergaenzen)
            ergaenzen(r, zeile);
        cur.appendAsRead(zeile);
    };
    if (zeilen)
        for (int r : *zeilen)
            kopieren(r);
    else
        for (int r = 0; r < gelesen.rowCount(); ++r)
            kopieren(r);
    cur.first();
    return cur;
}

db::Cursor& zeilenLesen(db::DataSession& session, const QString& alias, const QString& sql, const QVariantList& params,
                        const std::vector<db::FieldMeta>& typen, const Ergaenzung& ergaenzen) {
    // Source and result are open at the same time, so they need different names.
    const QString roh = alias + QStringLiteral("_gelesen");
    db::Cursor& cur = zeilenUebernehmen(session, alias, session.select(roh, sql, params), typen, nullptr, ergaenzen);
    session.close(roh);
    return cur;
}

db::FieldMeta textspalte(const char* name, int breite) {
    db::FieldMeta m;
    m.name = QString::fromUtf8(name);
    m.type = db::FieldType::Character;
    m.width = breite;
    return m;
}

db::FieldMeta betragsspalte(const char* name, int stellen) {
    db::FieldMeta m;
    m.name = QString::fromUtf8(name);
    m.type = db::FieldType::Numeric;
    m.width = stellen;
    m.decimals = 2;
    return m;
}

bool listeDrucken(db::DataSession& session, const QString& alias, const char* report, output::PrintContext& context,
                  const output::ReportArgs& ausgabe) {
    // The cursor is dereferenced unchecked, so `alias` must be open.
    const report::Rows rows = sales::listen::berichtsdaten(*session.cursor(alias), alias);
    context.lkopf = false;
    context.lfuss = false;
    output::ReportData data;
    data.rows = &rows;
    data.database = &session.database();
    // Works on a copy, so the caller's fax and condition settings stay as they were.
    output::ReportArgs args = ausgabe;
    args.creport = QString::fromUtf8(report);
    args.cfor.clear();
    args.cfax.clear();
    return output::prg_report(context, data, args);
}

}  // namespace mivo::purchase::lists
