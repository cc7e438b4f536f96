/*
 * Extends a list's quick search to texts outside the list's own row, such as positions, supplier
 * prices, contacts and parts lists. For a few type codes joinPositions puts the positions into the
 * query as joined columns; otherwise wideningMatch tests them in an EXISTS subquery, which keeps
 * one row per entry. Both ways use the same aliases ("wp", "wz", "ws", "wd"), so one match text
 * serves either. joinPositions has to run before wideningMatch, which looks for the alias "wp" to
 * choose its way. Parameters are bound by position and must follow the order of the SQL text.
 */
#include "navigator/lists/SearchWidening.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/QuickSearch.h"
#include "navigator/lists/TypeCodes.h"

namespace mivo::navigator::lists {

namespace F = mivo::fields;

namespace {
namespace adt = F::auftragdetail;
namespace bdt = F::bestelldetails;

// Carries one placeholder: each use needs a `false` in the parameter list, at the place where the
// mark stands in the text.
const QString kLive = QStringLiteral("\"row_deleted\" = ?");

// The table is tested along with the type code, because the match refers to fields that belong to
// entries of this table.
bool salesWidened(const ListQuery& q, const Widening& w) {
    return w.view2 != 2 && w.positions && q.table() == QString::fromUtf8(F::auftrag::kTable) &&
           isOneOf(w.typeCode, {9, 10, 11, 13, 14, 51, 114, 2011});
}
bool purchaseWidened(const ListQuery& q, const Widening& w) {
    return w.view2 != 2 && w.positions && q.table() == QString::fromUtf8(F::bestell::kTable) &&
           isOneOf(w.typeCode, {12, 19, 112, 119, 4012, 5012, 1214});
}

QString col(const char* alias, const char* field) { return db::Database::quote(QString::fromUtf8(alias)) + u'.' + db::sqlText(u"{}", field); }

// The term contained in any of the columns (alias, field).
Sql containsAny(db::Engine engine, std::initializer_list<std::pair<const char*, const char*>> columns, const QString& term) {
    // Each column gets its own condition with its own bound term, so the parameters grow with the
    // number of columns.
    std::vector<Sql> alternatives;
    for (const auto& [alias, field] : columns)
        alternatives.push_back(containsTerm(engine, sql(col(alias, field)), term));
    return anyOf(alternatives);
}

// EXISTS (SELECT 1 FROM <from> WHERE <where> AND (<match>)); `from` and `where` carry their own
// values, the live marks included.
Sql exists(const Sql& from, const Sql& where, const Sql& match) {
    // The parts are appended in the order from, where, match, so their parameters line up with the
    // placeholders.
    Sql out = sql(QStringLiteral("EXISTS (SELECT 1 FROM "));
    append(out, from);
    out.text += QStringLiteral(" WHERE ");
    append(out, where);
    out.text += QStringLiteral(" AND (");
    append(out, match);
    out.text += QStringLiteral("))");
    return out;
}

// The texts of a sales position "wp": its own, its extension row "wz", the source position "ws"
// and its document "wd", and its flex values.
Sql salesPositionMatch(db::Engine engine, const QString& term) {
    // The aliases must already exist around this condition, either from salesPositionsFrom() or
    // from joinPositions().
    Sql own = containsAny(engine,
                          {{"wp", adt::adt_mpos}, {"wp", adt::adt_mvtext}, {"wp", adt::adt_cartnr}, {"wp", adt::adt_ckonr},
                           {"wp", adt::adt_crnr}, {"wp", adt::adt_cbeschichtung}, {"wp", adt::adt_cmaterial},
                           {"wp", adt::adt_cser}, {"wp", adt::adt_czgnr}, {"wz", F::adtzusatz::adz_cparam1},
                           {"wz", F::adtzusatz::adz_cparam2}, {"wz", F::adtzusatz::adz_cparam3},
                           {"wz", F::adtzusatz::adz_cparam4}, {"wz", F::adtzusatz::adz_cparam5},
                           {"wz", F::adtzusatz::adz_cparam6}, {"ws", adt::adt_crnr}, {"wd", F::auftrag::auf_cfaufnr}},
                          term);
    // Flex values of positions: fields of kind 120 or 121 with an export name.
    Sql flexFrom = sql(db::sqlText(u"{} \"wk\" INNER JOIN {} \"wf\" ON \"wf\".{} = \"wk\".{} AND \"wf\".", F::kdfelder::kTable,
                                   F::felder::kTable, F::felder::fel_nid, F::kdfelder::kdf_nfelid) + kLive,
                       {false});
    // Ties the flex values to the position "wp" of the surrounding query, so this subquery only
    // works where that alias is visible. Its one `false` belongs to the live mark of "wk"; that of
    // "wf" is bound in flexFrom.
    Sql flexWhere = sql(db::sqlText(u"\"wk\".{} = \"wp\".{} AND \"wk\".", F::kdfelder::kdf_nadtid, adt::adt_nid) + kLive +
                            db::sqlText(u" AND \"wf\".{} IN (120, 121) AND COALESCE(\"wf\".{}, '') <> ''", F::felder::fel_ntype,
                                        F::felder::fel_cname),
                        {false});
    Sql flex = exists(flexFrom, flexWhere, containsAny(engine, {{"wk", F::kdfelder::kdf_cvalue}}, term));
    return anyOf({own, flex});
}

// The live marks stand in the ON parts and not in the WHERE, so a position whose extension row or
// source is deleted or absent is still searched by its own texts. Three marks need three values;
// the mark of "wp" itself comes from ofEntry().
Sql salesPositionsFrom() {
    return sql(db::sqlText(u"{} \"wp\" LEFT JOIN {} \"wz\" ON \"wz\".{} = \"wp\".{} AND \"wz\".", adt::kTable, F::adtzusatz::kTable,
                           F::adtzusatz::adz_nadtid, adt::adt_nid) +
                   kLive +
                   db::sqlText(u" LEFT JOIN {} \"ws\" ON \"ws\".{} = \"wp\".{} AND \"ws\".", adt::kTable, adt::adt_nid, adt::adt_nadtid2) +
                   kLive +
                   db::sqlText(u" LEFT JOIN {} \"wd\" ON \"wd\".{} = \"ws\".{} AND \"wd\".", F::auftrag::kTable, F::auftrag::auf_nid,
                               adt::adt_naufid) +
                   kLive,
               {false, false, false});
}

// Needs "wp", "wa" and "wl" as purchasePositionsFrom() names them.
Sql purchasePositionMatch(db::Engine engine, const QString& term) {
    std::vector<Sql> alternatives{containsAny(engine,
                                              {{"wp", bdt::bdt_mpos}, {"wp", bdt::bdt_clsnr}, {"wp", bdt::bdt_crgnr},
                                               {"wp", bdt::bdt_caufnr}, {"wp", bdt::bdt_cartnr}, {"wp", bdt::bdt_cwerks},
                                               {"wp", bdt::bdt_cdin}, {"wa", F::artikel::art_nnr}, {"wl", F::lagerplatz::lpl_cbez},
                                               {"wp", bdt::bdt_czgnr}},
                                              term)};
    // Of the orders memo only its first 200 characters.
    alternatives.push_back(containsTerm(engine, sql(QStringLiteral("substr(%1, 1, 200)").arg(col("wp", bdt::bdt_mauftrag))), term));
    return anyOf(alternatives);
}

// Left joins, so that a position without an article or storage place can still match by its own
// columns. The two values are the live marks of "wa" and "wl".
Sql purchasePositionsFrom() {
    return sql(db::sqlText(u"{} \"wp\" LEFT JOIN {} \"wa\" ON \"wa\".{} = \"wp\".{} AND \"wa\".", bdt::kTable, F::artikel::kTable,
                           F::artikel::art_nid, bdt::bdt_nartid) +
                   kLive +
                   db::sqlText(u" LEFT JOIN {} \"wl\" ON \"wl\".{} = \"wp\".{} AND \"wl\".", F::lagerplatz::kTable,
                               F::lagerplatz::lpl_nid, bdt::bdt_nlplid) +
                   kLive,
               {false, false});
}

// Correlates the subquery with the entry of the outer list and skips deleted rows of `alias`;
// without the first part a hit in one entry would match all of them.
Sql ofEntry(const char* alias, const char* field, const QString& entryRef) {
    return sql(col(alias, field) + QStringLiteral(" = %1 AND ").arg(entryRef) + db::Database::quote(QString::fromUtf8(alias)) +
                   u'.' + kLive,
               {false});
}
}  // namespace

// The codes are a subset of those widened above: 114 from the sales list, 4012 and 5012 from the
// purchase list.
bool keepsPositions(const Widening& w) { return w.positions && w.view2 != 2 && isOneOf(w.typeCode, {114, 4012, 5012}); }

// Does nothing on a query without an id or one that already has "wp", so a second call adds no
// second join. An entry with three positions can then appear as three rows.
void joinPositions(ListQuery& q, const Widening& w) {
    if (!keepsPositions(w) || !q.hasId() || q.hasAlias(QStringLiteral("wp")))
        return;
    const QString entry = q.idRef();
    // Columns are named after their field unless a name is given, and a name already in the list
    // is left alone. The order of the calls below is therefore the order of the added columns, and
    // the first to use a name keeps it.
    auto add = [&](const char* alias, const char* field, const QString& name = {}) {
        const QString n = name.isEmpty() ? QString::fromUtf8(field) : name;
        if (!q.hasColumn(n))
            q.field(QString::fromUtf8(alias), QString::fromUtf8(field), n);
    };
    if (salesWidened(q, w)) {
        // The joins build on each other: "ws" is reached through "wp", and "wd" through "ws".
        q.join(false, QString::fromUtf8(adt::kTable), QStringLiteral("wp"), sql(col("wp", adt::adt_naufid) + QStringLiteral(" = ") + entry));
        q.join(false, QString::fromUtf8(F::adtzusatz::kTable), QStringLiteral("wz"),
               sql(col("wz", F::adtzusatz::adz_nadtid) + QStringLiteral(" = ") + col("wp", adt::adt_nid)));
        q.join(false, QString::fromUtf8(adt::kTable), QStringLiteral("ws"),
               sql(col("ws", adt::adt_nid) + QStringLiteral(" = ") + col("wp", adt::adt_nadtid2)));
        q.join(false, QString::fromUtf8(F::auftrag::kTable), QStringLiteral("wd"),
               sql(col("wd", F::auftrag::auf_nid) + QStringLiteral(" = ") + col("ws", adt::adt_naufid)));
        for (const char* f : {adt::adt_mpos, adt::adt_mvtext, adt::adt_cartnr, adt::adt_ckonr, adt::adt_crnr, adt::adt_cbeschichtung,
                              adt::adt_cmaterial, adt::adt_cser, adt::adt_czgnr, adt::adt_nparam1, adt::adt_nparam2, adt::adt_nparam3,
                              adt::adt_nparam4, adt::adt_nparam5, adt::adt_nparam6})
            add("wp", f);
        for (const char* f : {F::adtzusatz::adz_cparam1, F::adtzusatz::adz_cparam2, F::adtzusatz::adz_cparam3,
                              F::adtzusatz::adz_cparam4, F::adtzusatz::adz_cparam5, F::adtzusatz::adz_cparam6})
            add("wz", f);
        for (const char* f : {adt::adt_nadtid2, adt::adt_naufid, adt::adt_nartid2, adt::adt_nid})
            add("wp", f);
        // Needs its own name: "wp" has already added adt_crnr under the field name, so the source
        // position's value would be skipped as a duplicate.
        add("ws", adt::adt_crnr, QStringLiteral("aufpos"));
        add("wd", F::auftrag::auf_cfaufnr, QStringLiteral("Auftragnr"));
    } else if (purchaseWidened(q, w)) {
        q.join(false, QString::fromUtf8(bdt::kTable), QStringLiteral("wp"), sql(col("wp", bdt::bdt_nbesid) + QStringLiteral(" = ") + entry));
        q.join(false, QString::fromUtf8(F::artikel::kTable), QStringLiteral("wa"),
               sql(col("wa", F::artikel::art_nid) + QStringLiteral(" = ") + col("wp", bdt::bdt_nartid)));
        q.join(false, QString::fromUtf8(F::lagerplatz::kTable), QStringLiteral("wl"),
               sql(col("wl", F::lagerplatz::lpl_nid) + QStringLiteral(" = ") + col("wp", bdt::bdt_nlplid)));
        add("wp", bdt::bdt_nbesid);
        add("wp", bdt::bdt_nadtid);
        add("wp", bdt::bdt_mpos, QStringLiteral("produkt"));
        add("wp", bdt::bdt_clsnr, QStringLiteral("Lieferschein"));
        add("wp", bdt::bdt_crgnr, QStringLiteral("Rechnung"));
        add("wp", bdt::bdt_caufnr, QStringLiteral("auftrag"));
        add("wp", bdt::bdt_cartnr, QStringLiteral("artikel"));
        add("wp", bdt::bdt_cwerks, QStringLiteral("werkstoff"));
        add("wp", bdt::bdt_cdin, QStringLiteral("NORM"));
        // "artikel" is already used for the position's own bdt_cartnr, so the number from the
        // article table gets a second name.
        add("wa", F::artikel::art_nnr, QStringLiteral("artikel2"));
        // An expression and not a plain field, so `add` cannot be used and the name test is
        // repeated here. It is cut to 200 characters, as in purchasePositionMatch().
        if (!q.hasColumn(QStringLiteral("auftrag2")))
            q.column(QStringLiteral("auftrag2"), sql(QStringLiteral("substr(%1, 1, 200)").arg(col("wp", bdt::bdt_mauftrag))),
                     ColumnKind::Text);
        add("wl", F::lagerplatz::lpl_cbez, QStringLiteral("lagerort"));
        add("wp", bdt::bdt_czgnr, QStringLiteral("Zeichnung"));
    }
}

// Gives the extra alternative for one search term, or nothing when the list has no widening or
// needs none. Without an id there is no entry to tie a subquery to.
std::optional<Sql> wideningMatch(const ListQuery& q, const Widening& w, const QString& term) {
    if (!q.hasId())
        return std::nullopt;
    const db::Engine engine = q.engine();
    const QString entry = q.idRef();
    // Tells whether joinPositions() has put the positions into this query.
    const bool joined = q.hasAlias(QStringLiteral("wp"));
    if (salesWidened(q, w)) {
        if (joined)  // the position's own columns are list columns; its flex values are not
            return salesPositionMatch(engine, term);
        return exists(salesPositionsFrom(), ofEntry("wp", adt::adt_naufid, entry), salesPositionMatch(engine, term));
    }
    if (purchaseWidened(q, w)) {
        // The texts purchasePositionMatch() would search are list columns once the positions are
        // joined, and there are no flex values here, so nothing is left to add.
        if (joined)
            return std::nullopt;
        return exists(purchasePositionsFrom(), ofEntry("wp", bdt::bdt_nbesid, entry), purchasePositionMatch(engine, term));
    }
    if (q.table() == QString::fromUtf8(F::artikel::kTable) && isOneOf(w.typeCode, {2, 62, 63, 64})) {
        // Supplier prices whose supplier's matchcode or supplier article number holds the term.
        Sql from = sql(db::sqlText(u"{} \"wr\" LEFT JOIN {} \"wu\" ON \"wu\".{} = \"wr\".{} AND \"wu\".", F::artlief::kTable,
                                   F::adresse::kTable, F::adresse::adr_nid, F::artlief::arl_nadrid) +
                           kLive,
                       {false});
        // Three levels of parameters in text order: the live mark of "wu", that of "wr", then the
        // term once per column. The left join lets a price without a supplier address still match
        // by its article number.
        return exists(from, ofEntry("wr", F::artlief::arl_nartid, entry),
                      containsAny(engine, {{"wu", F::adresse::adr_cmatch}, {"wr", F::artlief::arl_cartnr}}, term));
    }
    if (q.table() == QString::fromUtf8(F::adresse::kTable) && w.typeCode == 1 && w.box1) {
        // Contacts are no rows of their own here: a main address is found through them, however many match.
        Sql from = sql(db::sqlText(u"{} \"wc\"", F::adresse::kTable));
        // "wc" is the address table again under a second alias; adr_nadrid of the contact points
        // to the main address in the list.
        return exists(from, ofEntry("wc", F::adresse::adr_nadrid, entry),
                      containsAny(engine, {{"wc", F::adresse::adr_cmatch}, {"wc", F::adresse::adr_ctel1}}, term));
    }
    // Chosen by type code and flags alone, without a test of the query's table as in the branches
    // above.
    if (w.typeCode == 9500 && w.bomDrawings && w.view2 != 2) {
        Sql from = sql(db::sqlText(u"{} \"wb\"", F::stueckliste::kTable));
        // A parts-list row belongs to the entry its stu_nst2id names; a hit in stu_cteil of one
        // live row is enough to keep the entry.
        return exists(from, ofEntry("wb", F::stueckliste::stu_nst2id, entry),
                      containsAny(engine, {{"wb", F::stueckliste::stu_cteil}}, term));
    }
    return std::nullopt;
}

}  // namespace mivo::navigator::lists
