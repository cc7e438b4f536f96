/*
 * Turns the settings of a lookup box into a table, its fields and two SQL conditions.
 * configureLookup() finds the table through the type registry or the settings, checks the fields
 * against the catalog and then joins the conditions with add(): `offer` limits what the box lists,
 * `search` is the same or narrower. Conditions written as expressions pass through rendered(), the
 * built-in ones come from articleFilter() and addressFolders(). Failures are reported in the
 * result's `error`, so a caller must test it before using the conditions.
 */
#include "ui/base/LookupConfig.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableMeta.h"
#include "platform/expr/Expression.h"
#include "schema/Fields.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <exception>

namespace mivo::ui {

namespace F = mivo::fields;

namespace {

// A setting that was never saved counts as off.
bool globalOn(const char* name) {
    return frame::getglobsetting(QString::fromLatin1(name), QStringLiteral("0")).trimmed() == QLatin1String("1");
}

// Joining A, B and C gives ((A) AND (B)) AND (C); the brackets keep an OR inside a part from
// reaching beyond it. The values are appended in the same order as the texts, because placeholders
// are matched by position. An empty part restricts nothing and is skipped.
void add(db::SqlCondition& into, const db::SqlCondition& part) {
    if (part.sql.isEmpty())
        return;
    into.sql = into.sql.isEmpty() ? part.sql : QStringLiteral("(%1) AND (%2)").arg(into.sql, part.sql);
    into.params += part.params;
}

db::SqlCondition inList(const QString& column, const QVariantList& values) {
    return {QStringLiteral("%1 IN (%2)").arg(column, db::placeholders(values.size())), values};
}

// The fixed offers of the article codes.
// A box whose own condition names the kind (the material box of the article search, kind 0
// under 6002) offers that kind instead of the code's fixed kinds, which would leave nothing.
db::SqlCondition articleFilter(const db::Database& db, int baseType, int ntype, bool ownKind) {
    const QString kind = db::Database::quote(QString::fromLatin1(F::artikel::art_nfert));
    const db::SqlCondition notForPosition{db::sqlText(u"{} = 0", F::artikel::art_nadtid), {}};
    db::SqlCondition c;
    // Must come before the test for base type 2, as lookupBaseType() maps 6002 to 2 as well.
    if (ntype == 6002) {
        add(c, notForPosition);
        if (!ownKind)
            add(c, {kind + QStringLiteral(" = 2"), {}});
        // Only articles with cutting data whose parameter set still exists.
        add(c, {db::sqlText(u"{} IN (SELECT {} FROM {} WHERE {} IN (SELECT {} FROM {} WHERE {} = ", F::artikel::art_nid,
                            F::artschneid::asc_nartid, F::artschneid::kTable, F::artschneid::asc_nma2id,
                            F::martikel::ma2_nid, F::martikel::kTable, "row_deleted") +
                    db.falseLiteral() + db::sqlText(u") AND {} = ", "row_deleted") + db.falseLiteral() + QLatin1Char(')'),
                {}});
    } else if (baseType == 2) {
        add(c, notForPosition);
        QVariantList kinds{0, 2, 3, 5};
        if (globalOn("produkte"))
            kinds << 1;
        if (!ownKind)
            add(c, inList(kind, kinds));
    } else if (baseType == 62 && !ownKind) {
        // With a kind of its own, a box under base type 62 gets an empty condition from here;
        // configureLookup() has to allow for that.
        QVariantList kinds{1, 2, 5};
        if (globalOn("rohmaterial"))
            kinds << 0;
        add(c, inList(kind, kinds));
    }
    return c;
}

// Addresses filed in folders of the kind (1 = the customer kinds 1, 5 and 6) or in folders
// visible to every lookup.
db::SqlCondition addressFolders(db::Database& db, int subtype) {
    // The folder query takes only the text of inList(); its values are returned with the finished
    // condition at the end. They fit because these are the only placeholders in it.
    const QVariantList kinds = subtype == 1 ? QVariantList{1, 5, 6} : QVariantList{subtype};
    const QString live = QStringLiteral("\"row_deleted\" = ") + db.falseLiteral();
    const QString folders = db::sqlText(u"SELECT {} FROM {} WHERE ", F::kategorien::kat_nid, F::kategorien::kTable) + live +
                            QStringLiteral(" AND (") +
                            inList(db::Database::quote(QString::fromLatin1(F::kategorien::kat_nart)), kinds).sql +
                            db::sqlText(u" OR {} = ", F::kategorien::kat_lsichtbar) + db.trueLiteral() + QLatin1Char(')');
    const QString filed = db::sqlText(u"SELECT {} FROM {} WHERE {} = 1 AND ", F::katzuordnung::akt_nzuord,
                                      F::katzuordnung::kTable, F::katzuordnung::akt_nstatus) +
                          live + db::sqlText(u" AND {} IN (", F::katzuordnung::akt_nkatid) + folders + QLatin1Char(')');
    if (subtype == 3) {
        // Representatives: every address while no representative folder holds one.
        const QString held =
            db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = 1 AND ", F::katzuordnung::kTable, F::katzuordnung::akt_nstatus) +
            live + db::sqlText(u" AND {} IN (SELECT {} FROM {} WHERE {} = 3 AND ", F::katzuordnung::akt_nkatid,
                               F::kategorien::kat_nid, F::kategorien::kTable, F::kategorien::kat_nart) +
            live + QLatin1Char(')');
        // An empty condition means no restriction. The count writes kind 3 into its text, since
        // scalar() is called without values.
        if (db.scalar(held).toLongLong() == 0)
            return {};
    }
    return {db::sqlText(u"{} IN (", F::adresse::adr_nid) + filed + QLatin1Char(')'), kinds};
}

// The first failure is kept: once `error` is set, later texts are not compiled and give an empty
// condition. Exceptions from compiling or translating a text end here as a message for the user.
db::SqlCondition rendered(const db::Database& db, const db::TableMeta& table, const QString& text, QString& error) {
    if (text.trimmed().isEmpty() || !error.isEmpty())
        return {};
    try {
        expr::SqlTarget target;
        target.engine = db.engine();
        target.table = &table;
        const expr::SqlCondition c = expr::Expression::compile(text).toSql(target);
        return {c.sql, c.params};
    } catch (const std::exception& e) {
        error = QStringLiteral("Die Bedingung \"%1\" der Auswahl kann nicht verwendet werden: %2")
                    .arg(text, QString::fromUtf8(e.what()));
        return {};
    }
}

// Looks for the code's own row, then that of its base type, then that of a member kind. Code 992
// without a row takes the row of 12, but without its filter, which would narrow the composite code
// to that one kind.
std::optional<LookupTypeRow> registryRow(int ntype, int baseType) {
    if (auto row = lookupTypeRow(ntype))
        return row;
    if (baseType != ntype)
        if (auto row = lookupTypeRow(baseType))
            return row;
    // Composite codes without a row of their own list the table of their first kind.
    const int member = ntype == 988 ? 8 : (ntype == 999 || ntype == 998) ? 9 : ntype == 992 ? 12 : ntype == 9911 ? 10 : 0;
    if (member == 0)
        return std::nullopt;
    auto row = lookupTypeRow(member);
    if (row)
        row->filter.clear();
    return row;
}

}  // namespace

bool LookupConfig::articles() const { return table.compare(QLatin1String(F::artikel::kTable), Qt::CaseInsensitive) == 0; }
bool LookupConfig::addresses() const { return table.compare(QLatin1String(F::adresse::kTable), Qt::CaseInsensitive) == 0; }

int lookupBaseType(int ntype) {
    if (ntype == 9062)
        return 62;
    if (ntype == 6002 || ntype == 2002)
        return 2;
    return ntype;
}

LookupConfig configureLookup(db::Database& db, const LookupSettings& s) {
    LookupConfig c;
    c.ntype = s.ntype;
    c.baseType = lookupBaseType(s.ntype);
    const auto row = registryRow(s.ntype, c.baseType);
    const db::Catalog* catalog = db.catalog();
    // A ctable unknown to the catalog is not an error by itself: the registry row's table is used,
    // while the alias below keeps the given name.
    const db::TableMeta* ctableMeta = catalog && !s.ctable.isEmpty() ? catalog->table(s.ctable) : nullptr;
    c.table = ctableMeta ? ctableMeta->name : row ? row->table : QString();
    const db::TableMeta* meta = catalog && !c.table.isEmpty() ? catalog->table(c.table) : nullptr;
    if (!meta) {
        c.error = c.table.isEmpty() ? QStringLiteral("Für den Typ %1 ist keine Tabelle eingetragen.").arg(s.ntype)
                                    : QStringLiteral("Die Tabelle %1 gibt es nicht.").arg(c.table);
        return c;
    }
    c.table = meta->name;
    c.alias = s.ctable.isEmpty() ? c.table : s.ctable;
    c.registryKey = row ? row->key : QString();
    c.idField = !s.idfeld.isEmpty() ? s.idfeld : row && !row->idField.isEmpty() ? row->idField : meta->keyField;
    c.numberField = s.cnummerfeld.isEmpty() ? c.idField : s.cnummerfeld;
    c.shownField = s.canzeigefeld;
    // Without a given field, the first character field in the table's order is shown.
    if (c.shownField.isEmpty())
        for (const db::FieldMeta& f : meta->fields)
            if (f.type == db::FieldType::Character) {
                c.shownField = f.name;
                break;
            }
    for (const QString& name : {c.idField, c.numberField, c.shownField})
        if (name.isEmpty() || !meta->field(name)) {
            c.error = QStringLiteral("Das Feld %1 gibt es in der Tabelle %2 nicht.").arg(name, c.table);
            return c;
        }
    // The names are taken over as the catalog spells them, after the loop has made sure that each
    // one exists.
    c.idField = meta->field(c.idField)->name;
    c.numberField = meta->field(c.numberField)->name;
    c.shownField = meta->field(c.shownField)->name;

    // The article codes offer their own kinds: the registry row's condition is its list's (62
    // lists products only, its boxes products, assemblies and laser parts) and does not apply.
    bool ownKind = false;
    // The mere mention of the kind field in one of the three texts counts as an own kind, in
    // whatever case it is written.
    for (const QString* text : {&s.filter, &s.filter2, &s.filter3})
        ownKind = ownKind || text->contains(QLatin1String(F::artikel::art_nfert), Qt::CaseInsensitive);
    const db::SqlCondition kinds = c.articles() ? articleFilter(db, c.baseType, c.ntype, ownKind) : db::SqlCondition{};
    // The second test is for base type 62 with an own kind: `kinds` is empty there, yet the
    // registry's condition must still stay out. For base type 2 `kinds` is never empty, so its
    // registry condition never applies.
    const bool registryApplies = kinds.sql.isEmpty() && !(ownKind && c.articles() && c.baseType == 62);
    const QString* listFilter = row && registryApplies ? &row->filter : nullptr;
    for (const QString* text : {listFilter, &s.filter, &s.filter2, &s.filter3})
        if (text)
            add(c.offer, rendered(db, *meta, *text, c.error));
    // A failed text ends the work before addressFolders() may query the database.
    if (!c.valid())
        return c;
    add(c.offer, kinds);
    if (c.addresses() && s.subtype > 0)
        add(c.offer, addressFolders(db, s.subtype));
    if (c.addresses() && c.baseType == 1 && !s.lansprech)
        add(c.offer, {db::sqlText(u"{} = 0", F::adresse::adr_nadrid), {}});
    if (c.table.compare(QLatin1String(F::person::kTable), Qt::CaseInsensitive) == 0 && s.subtype == 1)
        add(c.offer, inList(db::Database::quote(QString::fromLatin1(F::person::per_nart)), {0, 1, 3}));
    // Copied only when `offer` is complete, so that `search` carries every restriction of it. For
    // base type 2 it also leaves out articles marked in art_lerledigt, which the offer still
    // holds.
    c.search = c.offer;
    if (c.articles() && c.baseType == 2)
        add(c.search, {db::sqlText(u"{} = ", F::artikel::art_lerledigt) + db.falseLiteral(), {}});
    return c;
}

}  // namespace mivo::ui
