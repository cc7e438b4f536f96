// Data steps of the address tables: fills of new address fields and the search copy.
#include "platform/dbf/DbfTable.h"
#include "platform/dbf/ShippedData.h"
#include "schema/Introspection.h"
#include "schema/LastTurnover.h"
#include "schema/Migration.h"
#include "schema/PostalBlockFill.h"
#include "schema/migrations/FillSupport.h"
#include "schema/SchemaStamp.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

using mivo::db::Database;
using mivo::schema::MigrationContext;

using mivo::schema::fills::hasColumn;
using mivo::schema::fills::sql;

namespace {

bool has(Database& db, const char* table) { return db.tableExists(QString::fromUtf8(table)); }

// The standard number of one communication kind, cut to the address field's width.
void copyCommunication(Database& db, const char* fieldSql, int kind) {
    db.exec(sql(fieldSql), {kind, 1, false});
}

// The date of a future task of a kind: the address's own, replaced for a contact by one of
// its main address.
void fillTaskDate(Database& db, const char* setSql, int kind) {
    if (!has(db, "aufgaben"))
        return;
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    db.exec(sql(setSql), {kind, today, false, kind, today, false});
}

}  // namespace

MIVO_MIGRATION(adresse_fill_adr_cbland) {
    Database& db = ctx.db;
    if (!hasColumn(db, QStringLiteral("plz"), QStringLiteral("plz")) ||
        !hasColumn(db, QStringLiteral("plz"), QStringLiteral("bland")))
        return;
    db.exec(sql("UPDATE {adresse} SET {row_version} = {row_version} + 1, {adr_cbland} = COALESCE((SELECT SUBSTR(p.{bland}, 1, 20) FROM {plz} p "
                "WHERE TRIM(p.{plz}) = TRIM({adresse}.{adr_cplz}) ORDER BY p.{bland} LIMIT 1), '') "
                "WHERE UPPER(TRIM({adr_cland})) IN ('', 'D', 'DE')"));
}

MIVO_MIGRATION(adresse_fill_adr_nvsdid2) {
    ctx.db.exec(sql("UPDATE {adresse} SET {row_version} = {row_version} + 1, {adr_nvsdid2} = {adr_nvsdid}, {adr_nskoid2} = {adr_nskoid1}"));
}

MIVO_MIGRATION(adresse_fill_adr_nlbdid2) {
    ctx.db.exec(sql("UPDATE {adresse} SET {row_version} = {row_version} + 1, {adr_nlbdid2} = {adr_nlbdid}"));
}

// Own-firm addresses take the plant of the first address folder they are filed in.
MIVO_MIGRATION(adresse_fill_adr_nwerid) {
    Database& db = ctx.db;
    if (!has(db, "katzuordnung") || !hasColumn(db, QStringLiteral("kategorien"), QStringLiteral("kat_nwerid")))
        return;
    db.exec(sql("UPDATE {adresse} SET {row_version} = {row_version} + 1, {adr_nwerid} = COALESCE((SELECT k.{kat_nwerid} FROM {katzuordnung} z "
                "JOIN {kategorien} k ON k.{kat_nid} = z.{akt_nkatid} WHERE z.{akt_nzuord} = {adresse}.{adr_nid} "
                "AND z.{akt_nstatus} = 1 AND z.{row_deleted} = ? ORDER BY z.{akt_nid} LIMIT 1), {adr_nwerid}) "
                "WHERE {adr_leigen} = ?"),
            {false, true});
}

MIVO_MIGRATION(adresse_fill_adr_numsart) {
    ctx.db.exec(sql("UPDATE {adresse} SET {row_version} = {row_version} + 1, {adr_numsart} = CASE "
                    "WHEN UPPER(TRIM({adr_cland})) IN ('', 'D', 'DE') THEN 1 "
                    "WHEN UPPER(TRIM({adr_cland})) IN ('NL', 'B', 'L', 'F', 'DK', 'S', 'FIN', 'GB', 'EI', 'I', 'E', "
                    "'P', 'PL', 'A', 'GR', 'BG', 'LV', 'LT', 'RO', 'EST', 'M', 'SL', 'CZ', 'SLO', 'H', 'CY') THEN 3 "
                    "ELSE 4 END WHERE {adr_numsart} = 0"));
}

static const char* const kTaskDateSql =
    "UPDATE {adresse} SET {row_version} = {row_version} + 1, {%1} = COALESCE("
    "(SELECT t.{auf_ddate} FROM {aufgaben} t WHERE {adresse}.{adr_nadrid} > 0 AND t.{auf_nadrid} = {adresse}.{adr_nadrid} "
    "AND t.{auf_ntyp} = ? AND t.{auf_ddate} > ? AND t.{row_deleted} = ? ORDER BY t.{auf_nid} LIMIT 1), "
    "(SELECT t.{auf_ddate} FROM {aufgaben} t WHERE t.{auf_nadrid} = {adresse}.{adr_nid} "
    "AND t.{auf_ntyp} = ? AND t.{auf_ddate} > ? AND t.{row_deleted} = ? ORDER BY t.{auf_nid} LIMIT 1), {%1})";

MIVO_MIGRATION(adresse_fill_adr_dtermin) {
    const QByteArray text = QString::fromUtf8(kTaskDateSql).arg(QStringLiteral("adr_dtermin")).toUtf8();
    fillTaskDate(ctx.db, text.constData(), 1);
}

MIVO_MIGRATION(adresse_fill_adr_dwvl) {
    const QByteArray text = QString::fromUtf8(kTaskDateSql).arg(QStringLiteral("adr_dwvl")).toUtf8();
    fillTaskDate(ctx.db, text.constData(), 101);
}

MIVO_MIGRATION(adresse_fill_adr_lanfrage) {
    if (!has(ctx.db, "auftrag"))
        return;
    ctx.db.exec(sql("UPDATE {adresse} SET {row_version} = {row_version} + 1, {adr_lanfrage} = ? WHERE EXISTS (SELECT 1 FROM {auftrag} d "
                    "WHERE d.{auf_nadrid} = {adresse}.{adr_nid} AND d.{auf_nstatus} = 9 AND d.{row_deleted} = ?)"),
                {true, false});
}

namespace {
// Sets the flag of every address that has a live, not yet settled document of the kind.
void flagAddressesWithOpenDocuments(MigrationContext& ctx, const QString& flag, int kind) {
    if (!has(ctx.db, "auftrag"))
        return;
    const QByteArray text =
        QStringLiteral("UPDATE {adresse} SET {row_version} = {row_version} + 1, {%1} = ? WHERE EXISTS (SELECT 1 "
                       "FROM {auftrag} d WHERE d.{auf_nadrid} = {adresse}.{adr_nid} AND d.{auf_nstatus} = ? "
                       "AND d.{auf_lber} = ? AND d.{row_deleted} = ?)")
            .arg(flag)
            .toUtf8();
    ctx.db.exec(sql(text.constData()), {true, kind, false, false});
}
}  // namespace

MIVO_MIGRATION(adresse_fill_adr_lauftrag) { flagAddressesWithOpenDocuments(ctx, QStringLiteral("adr_lauftrag"), 11); }

MIVO_MIGRATION(adresse_fill_adr_langebot) { flagAddressesWithOpenDocuments(ctx, QStringLiteral("adr_langebot"), 10); }

MIVO_MIGRATION(adresse_fill_adr_lmahn) {
    ctx.db.exec(sql("UPDATE {adresse} SET {row_version} = {row_version} + 1, {adr_lmahn} = ?"), {true});
}

#define MIVO_COMM_SQL(field, width)                                                                          \
    "UPDATE {adresse} SET {row_version} = {row_version} + 1, {" field "} = COALESCE((SELECT SUBSTR(k.{kom_cwert}, 1, " #width ") FROM {kommunikation} k " \
    "WHERE k.{kom_nadrid} = {adresse}.{adr_nid} AND k.{kom_nart} = ? AND k.{kom_nstan} = ? AND k.{row_deleted} = ? " \
    "ORDER BY k.{kom_nid} LIMIT 1), '')"

MIVO_MIGRATION(adresse_fill_adr_ctel1) {
    if (has(ctx.db, "kommunikation"))
        copyCommunication(ctx.db, MIVO_COMM_SQL("adr_ctel1", 20), 1);
}
MIVO_MIGRATION(adresse_fill_adr_ctel2) {
    if (has(ctx.db, "kommunikation"))
        copyCommunication(ctx.db, MIVO_COMM_SQL("adr_ctel2", 20), 2);
}
MIVO_MIGRATION(adresse_fill_adr_cfax) {
    if (has(ctx.db, "kommunikation"))
        copyCommunication(ctx.db, MIVO_COMM_SQL("adr_cfax", 20), 3);
}
MIVO_MIGRATION(adresse_fill_adr_ctel3) {
    if (has(ctx.db, "kommunikation"))
        copyCommunication(ctx.db, MIVO_COMM_SQL("adr_ctel3", 20), 4);
}

// The e-mail copy is the row marked for bulk mail, not the standard one.
MIVO_MIGRATION(adresse_fill_adr_cmail) {
    if (!has(ctx.db, "kommunikation"))
        return;
    ctx.db.exec(sql("UPDATE {adresse} SET {row_version} = {row_version} + 1, {adr_cmail} = COALESCE((SELECT SUBSTR(k.{kom_cwert}, 1, 50) FROM {kommunikation} k "
                    "WHERE k.{kom_nadrid} = {adresse}.{adr_nid} AND k.{kom_nart} = 5 AND k.{kom_lsemail} = ? "
                    "AND k.{row_deleted} = ? ORDER BY k.{kom_nid} LIMIT 1), '')"),
                {true, false});
}

// The firm name is the full name (name lines 1 and 2) of the main address; a contact takes
// that of its main address, empty when the main address is gone.
MIVO_MIGRATION(adresse_fill_adr_cfirma) {
    ctx.db.exec(sql("UPDATE {adresse} SET {row_version} = {row_version} + 1, {adr_cfirma} = CASE WHEN {adr_nadrid} = 0 "
                    "THEN SUBSTR(TRIM(TRIM({adr_cvname}) || ' ' || TRIM({adr_cname})), 1, 100) "
                    "ELSE COALESCE((SELECT SUBSTR(TRIM(TRIM(m.{adr_cvname}) || ' ' || TRIM(m.{adr_cname})), 1, 100) "
                    "FROM {adresse} m WHERE m.{adr_nid} = {adresse}.{adr_nadrid}), '') END "
                    "WHERE {row_deleted} = ?"),
                {false});
}

// Before the field step widens a narrower firm name, the fill is made due again, so that it
// rewrites the names once the field has its new width. Only a PostgreSQL column tells its
// width; a SQLite tenant made by this program has the full width from the start.
MIVO_MIGRATION(adresse_widen_adr_cfirma) {
    Database& db = ctx.db;
    const auto columns = mivo::schema::tableColumns(db, QStringLiteral("adresse"));
    const mivo::schema::ColumnInfo* firm = mivo::schema::findColumn(columns, QStringLiteral("adr_cfirma"));
    if (!firm || !firm->type.startsWith(QLatin1String("varchar(")))
        return;
    const int width = firm->type.mid(8).chopped(1).toInt();
    if (width <= 0 || width >= 100)
        return;
    const QString fill = QStringLiteral("adresse_fill_adr_cfirma");
    mivo::schema::stamp::forgetMigration(db, fill);  // also when it ran at an earlier addition
    mivo::schema::stamp::markMigrationPending(db, fill, QString());
}

MIVO_MIGRATION(adresse_fill_adr_lpersonal) {
    if (!has(ctx.db, "person"))
        return;
    ctx.db.exec(sql("UPDATE {adresse} SET {row_version} = {row_version} + 1, {adr_lpersonal} = ? WHERE EXISTS (SELECT 1 FROM {person} p "
                    "WHERE p.{per_nadrid} = {adresse}.{adr_nid} AND p.{row_deleted} = ?)"),
                {true, false});
}

// The search copy holds one row per address, deleted ones included, so that its row count
// tells whether it is complete.
static void rebuildMatchCodes(Database& db) {
    db.exec(sql("DELETE FROM {adrmatch}"));
    db.exec(sql("INSERT INTO {adrmatch} ({adr_nid}, {adr_cmatch}) "
                "SELECT {adr_nid}, SUBSTR({adr_cmatch}, 1, 80) FROM {adresse} ORDER BY {adr_nid}"));
}

MIVO_MIGRATION(adrmatch_from_adresse) {
    if (has(ctx.db, "adresse"))
        rebuildMatchCodes(ctx.db);
}

// Runs inside the step's transaction: a failure leaves the old copy, never an empty one.
MIVO_MIGRATION(adrmatch_rebuild) {
    Database& db = ctx.db;
    if (!has(db, "adresse"))
        return;
    const qint64 addresses = db.scalar(sql("SELECT COUNT(*) FROM {adresse}")).toLongLong();
    const qint64 copies = db.scalar(sql("SELECT COUNT(*) FROM {adrmatch}")).toLongLong();
    if (addresses != copies)
        rebuildMatchCodes(db);
}

// While no address has a last-turnover date, every address with an invoice takes the date
// of its last one (the rule of the address form's refresh).
MIVO_MIGRATION(adresse_fill_adr_dlumsatz) {
    Database& db = ctx.db;
    if (!has(db, "auftrag"))
        return;
    const QString emptyDate = QStringLiteral("0001-01-01");
    if (db.scalar(sql("SELECT 1 FROM {adresse} WHERE {adr_dlumsatz} > ? AND {row_deleted} = ?"), {emptyDate, false})
            .isValid())
        return;
    const QString last = mivo::schema::lastTurnoverSql(sql("{adresse}.{adr_nid}"));
    db.exec(sql("UPDATE {adresse} SET {row_version} = {row_version} + 1, {adr_dlumsatz} = (%1) "
                "WHERE {row_deleted} = ? AND {adr_nid} IN (SELECT {auf_nadrid} FROM {auftrag} "
                "WHERE {auf_nstatus} = 13 AND {auf_lstorno} = ? AND {row_deleted} = ?)")
                .arg(last),
            {false, false, false, false, false});
}

// Far fewer postal blocks than addresses (under half): the address subsystem offers to build
// the missing standard blocks.
MIVO_MIGRATION(anschrift_fill_postal_blocks) {
    Database& db = ctx.db;
    if (!has(db, "adresse"))
        return;
    const qint64 addresses = db.scalar(sql("SELECT COUNT(*) FROM {adresse} WHERE {row_deleted} = ?"), {false}).toLongLong();
    const qint64 blocks = db.scalar(sql("SELECT COUNT(*) FROM {anschrift} WHERE {row_deleted} = ?"), {false}).toLongLong();
    if (addresses == 0 || blocks * 2 >= addresses)
        return;
    if (const mivo::schema::PostalBlockFill& fill = mivo::schema::postalBlockFill())
        fill(db);
}

// The postcodes of the shipped file, when there is one; without it the table stays empty.
MIVO_MIGRATION(plz_from_shipped_file) {
    const std::optional<mivo::dbf::DbfTable> file = mivo::dbf::DbfTable::read(mivo::dbf::shippedFile(QStringLiteral("plz.dbf")));
    if (!file)
        return;
    struct Column {
        const char* name;
        int width;
    };
    static const Column columns[] = {{"plz", 10}, {"ort", 50}, {"vorwahl", 10}, {"bland", 20}, {"land", 5}};
    const QString insert = sql("INSERT INTO {plz} ({plz}, {ort}, {vorwahl}, {bland}, {land}) VALUES (?, ?, ?, ?, ?)");
    for (int row = 0; row < file->count(); ++row) {
        if (file->deleted(row))
            continue;
        QVariantList values;
        for (const Column& c : columns) {
            // A column the file lacks stays empty, never NULL.
            const QString v = file->value(row, QString::fromUtf8(c.name)).toString().left(c.width).trimmed();
            values << (v.isNull() ? QString(QLatin1String("")) : v);
        }
        ctx.db.exec(insert, values);
    }
}

// A dispatch to a contact is also listed at its firm: every row gets the main address of its
// address, where that address exists; a main address has none (0).
MIVO_MIGRATION(matzuordnung_fill_mzu_nadrid2) {
    if (!hasColumn(ctx.db, QStringLiteral("adresse"), QStringLiteral("adr_nadrid")))
        return;
    ctx.db.exec(sql("UPDATE {matzuordnung} SET {row_version} = {row_version} + 1, {mzu_nadrid2} = (SELECT a.{adr_nadrid} FROM {adresse} a "
                    "WHERE a.{adr_nid} = {matzuordnung}.{mzu_nadrid}) "
                    "WHERE EXISTS (SELECT 1 FROM {adresse} a WHERE a.{adr_nid} = {matzuordnung}.{mzu_nadrid})"));
}
