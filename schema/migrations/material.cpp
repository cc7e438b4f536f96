// Data steps of the material, grade and costing-rate tables.
#include "platform/dbf/DbfTable.h"
#include "platform/dbf/ShippedData.h"
#include "schema/Migration.h"
#include "schema/migrations/FillSupport.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

using mivo::db::Database;
using mivo::schema::MigrationContext;

using mivo::schema::fills::hasColumn;
using mivo::schema::fills::sql;

namespace {

QString cut(const QString& text, int width) {
    QString s = text.left(width);
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

struct Mapping {
    const char* source;  // field of the shipped file, as the old engine cut it to ten characters
    const char* target;
    int width;  // text width of the target; 0 for decimal numbers, -1 for integers
};

// Appends the live rows of a shipped rate file, each under its record number as key (rows
// marked deleted leave gaps). A missing file leaves the table empty.
void takeOverShippedRates(MigrationContext& ctx, const QString& fileName, const QString& table,
                          const std::vector<Mapping>& mapping) {
    const std::optional<mivo::dbf::DbfTable> file = mivo::dbf::DbfTable::read(mivo::dbf::shippedFile(fileName));
    if (!file)
        return;
    QStringList columns{QStringLiteral("\"sch_nid\"")};
    QStringList marks{QStringLiteral("?")};
    for (const Mapping& m : mapping) {
        columns << Database::quote(QString::fromUtf8(m.target));
        marks << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(Database::quote(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    for (int row = 0; row < file->count(); ++row) {
        if (file->deleted(row))
            continue;
        QVariantList values{row + 1};
        for (const Mapping& m : mapping) {
            const QVariant v = file->value(row, QString::fromUtf8(m.source));
            if (m.width > 0)
                values << cut(v.toString(), m.width);
            else if (m.width < 0)
                values << qRound64(v.toDouble());
            else
                values << v.toDouble();
        }
        ctx.db.exec(insert, values);
    }
}

// The machine text of a cutting price starts as its grade text.
void copyGradeToMachine(MigrationContext& ctx) {
    ctx.db.exec(sql("UPDATE {kalk_schneidpreise} SET {sch_canlage} = {sch_cwerks}, {row_version} = {row_version} + 1"));
}

}  // namespace

MIVO_MIGRATION(werkstoff_fill_wer_nwgpid) {
    // Older tables keep the grade group in wer_nwgrid, which the update drops: carry the
    // values over first so that no grade loses its group.
    if (!hasColumn(ctx.db, QStringLiteral("werkstoff"), QStringLiteral("wer_nwgrid")))
        return;
    ctx.db.exec(sql("UPDATE {werkstoff} SET {wer_nwgpid} = {wer_nwgrid}, {row_version} = {row_version} + 1 "
                    "WHERE {wer_nwgrid} <> 0"));
}

MIVO_MIGRATION(werkstoff_from_article_grades) {
    // One grade per distinct non-empty grade text of the live articles; texts that differ
    // only in trailing blanks are the same grade.
    const QList<QVariantList> rows = mivo::schema::fills::readRows(
        ctx.db.exec(sql("SELECT DISTINCT RTRIM({art_cwerks}) FROM {artikel} WHERE {row_deleted} = ? ORDER BY 1"), {false}));
    const QString insert = sql("INSERT INTO {werkstoff} ({wer_nid}, {wer_cbez}) VALUES (?, ?)");
    QSet<QString> seen;
    for (const QVariantList& row : rows) {
        const QString grade = cut(row[0].toString(), 50);
        if (grade.isEmpty() || seen.contains(grade))
            continue;
        seen.insert(grade);
        ctx.db.exec(insert, {ctx.db.nextId(QStringLiteral("werkstoff"), QStringLiteral("wer_nid")), grade});
    }
}

MIVO_MIGRATION(werkstoffgrp_from_kalk_choices) {
    // While there is no group at all (deleted ones count), one group per line of the choice
    // list of the costing field "werkstoff", upper case, each short name once.
    if (ctx.db.scalar(sql("SELECT COUNT(*) FROM {werkstoffgrp}")).toLongLong() > 0)
        return;
    if (!ctx.db.tableExists(QStringLiteral("kalk")) || !hasColumn(ctx.db, QStringLiteral("kalk"), QStringLiteral("kal_mauswa")))
        return;
    const QList<QVariantList> defs = mivo::schema::fills::readRows(
        ctx.db.exec(sql("SELECT {kal_cname}, {kal_mauswa} FROM {kalk} WHERE {row_deleted} = ? ORDER BY {kal_nid}"), {false}));
    const QString insert = sql("INSERT INTO {werkstoffgrp} ({wgp_nid}, {wgp_ckbez}, {wgp_cbez}) VALUES (?, ?, ?)");
    for (const QVariantList& def : defs) {
        if (def[0].toString().trimmed().toLower() != QLatin1String("werkstoff"))
            continue;
        QSet<QString> seen;
        const QStringList lines = def[1].toString().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        for (const QString& line : lines) {
            const QString name = line.trimmed().toUpper();
            const QString shortName = cut(name, 10);
            if (shortName.isEmpty() || seen.contains(shortName))
                continue;
            seen.insert(shortName);
            ctx.db.exec(insert, {ctx.db.nextId(QStringLiteral("werkstoffgrp"), QStringLiteral("wgp_nid")), shortName,
                                 cut(name, 100)});
        }
        break;  // the first field of that name
    }
}

MIVO_MIGRATION(kalk_schneidpreise_fill_sch_canlage) { copyGradeToMachine(ctx); }

MIVO_MIGRATION(kalk_schneidpreise_from_shipped_rates) {
    takeOverShippedRates(ctx, QStringLiteral("schneidpreise.dbf"), QStringLiteral("kalk_schneidpreise"),
                         {{"sch_nartid", "sch_nartid", -1},
                          {"sch_cwerks", "sch_cwerks", 50},
                          {"sch_nmprei", "sch_nmpreis", 0},
                          {"sch_nsprei", "sch_nspreis", 0},
                          {"sch_nsgew", "sch_ngew", 0},
                          {"sch_nstärk", "sch_nstärke", 0}});
    copyGradeToMachine(ctx);
}

MIVO_MIGRATION(kalk_schnittgesch_from_shipped_rates) {
    takeOverShippedRates(ctx, QStringLiteral("schnittgeschwindigkeiten.dbf"), QStringLiteral("kalk_schnittgesch"),
                         {{"sch_nartid", "sch_nartid", -1},
                          {"sch_canlag", "sch_canlage", 50},
                          {"sch_cwerks", "sch_cwerks", 25},
                          {"sch_ngesch", "sch_ngesch", 0},
                          {"sch_nstärk", "sch_nstärke", 0}});
}
