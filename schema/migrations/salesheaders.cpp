// Data steps of the sales document headers: fills of new header fields from the positions.
#include "schema/Migration.h"
#include "schema/migrations/FillSupport.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <cmath>

using mivo::db::Database;
using mivo::schema::MigrationContext;

using namespace mivo::schema::fills;

namespace {

// Guards the steps that read positions: their SQL names these columns, so a step returns with the
// headers untouched as soon as one of them is missing from auftragdetail.
bool positionsHave(Database& db, std::initializer_list<const char*> columns) {
    for (const char* c : columns)
        if (!hasColumn(db, QStringLiteral("auftragdetail"), QString::fromUtf8(c)))
            return false;
    return true;
}

// Progress of one quantity over the counted positions of each document: 0 nothing, 1 part,
// 2 every position complete. Documents without counted positions get 0.
QHash<qint64, int> progressByDocument(Database& db, const char* quantity, bool skipWithoutInvoice) {
    const QString q = QString::fromUtf8(quantity);
    // The quantity's name is put between braces before sql() sees the text, so it is resolved like
    // the fixed names. A position with quantity 0 is not below its quantity and therefore counts
    // as complete.
    const QString text =
        QStringLiteral("SELECT {adt_naufid}, SUM(CASE WHEN {%1} < {adt_nmenge} THEN 1 ELSE 0 END), "
                       "SUM(CASE WHEN {%1} > 0 THEN 1 ELSE 0 END) FROM {auftragdetail} "
                       "WHERE {adt_lstorno} = ? AND {adt_lintpos} = ? AND {row_deleted} = ?%2 GROUP BY {adt_naufid}")
            .arg(q, skipWithoutInvoice ? QStringLiteral(" AND {adt_lober} = ?") : QString());
    QVariantList params{false, false, false};
    // The fourth value belongs to the adt_lober mark, which is in the text only under the same
    // flag; both conditions must change together.
    if (skipWithoutInvoice)
        params << false;
    QSqlQuery r = db.exec(sql(text.toUtf8().constData()), params);
    QHash<qint64, int> out;
    while (r.next()) {
        const qint64 below = r.value(1).toLongLong();
        const qint64 some = r.value(2).toLongLong();
        // With quantities 10 and 5, delivered 10 and 2 gives below = 1 and some = 2, so 1;
        // delivered 0 and 0 gives below = 2 and some = 0, so 0; delivered 10 and 5 gives below =
        // 0, so 2.
        out.insert(r.value(0).toLongLong(), below == 0 ? 2 : (some > 0 ? 1 : 0));
    }
    return out;
}

// Writes the progress to every document whose status is in kinds, deleted ones included. kinds
// goes into the SQL text as it stands, so it must be a literal number list such as "11, 14";
// updateSql must take the progress, the complete flag and the document key in that order.
void storeProgress(Database& db, const char* updateSql, const char* kinds, const QHash<qint64, int>& progress) {
    QSqlQuery docs = db.exec(sql((QStringLiteral("SELECT {auf_nid} FROM {auftrag} WHERE {auf_nstatus} IN (") +
                                  QString::fromUtf8(kinds) + QStringLiteral(")"))
                                     .toUtf8()
                                     .constData()));
    // The keys are read to the end first, so that no update changes auftrag while the select on it
    // is still being read.
    QList<qint64> ids;
    while (docs.next())
        ids << docs.value(0).toLongLong();
    for (qint64 id : ids) {
        // A document missing from the hash had no counted position; it is still written, with 0
        // and false.
        const int p = progress.value(id, 0);
        db.exec(sql(updateSql), {p, p == 2, id});
    }
}

// Copies the first line of a memo into a text field of the same row.
void firstLineFill(Database& db, const char* selectSql, const char* updateSql, int width) {
    // The select must return the key and then the memo, the update must take the text and then the
    // key.
    QSqlQuery r = db.exec(sql(selectSql));
    QList<QVariantList> rows;
    while (r.next())
        rows.append({r.value(0), firstLine(r.value(1).toString(), width)});
    // Rows whose first line comes out empty are skipped, so their field and row version stay as
    // they are.
    for (const QVariantList& row : rows)
        if (!row.at(1).toString().isEmpty())
            db.exec(sql(updateSql), {row.at(1), row.at(0)});
}

}  // namespace

// Delivery progress of the documents with status 11: auf_nls gets the stage 0 to 2, and auf_lls is
// true only at stage 2.
MIVO_MIGRATION(auftrag_fill_auf_nls) {
    if (!positionsHave(ctx.db, {"adt_ngeliefert", "adt_lstorno", "adt_lintpos"}))
        return;
    storeProgress(ctx.db, "UPDATE {auftrag} SET {row_version} = {row_version} + 1, {auf_nls} = ?, {auf_lls} = ? WHERE {auf_nid} = ?", "11",
                  progressByDocument(ctx.db, "adt_ngeliefert", false));
}

// The same for invoiced quantities, also for status 14. Positions with adt_lober set are left out
// here, which is why that column is checked as well.
MIVO_MIGRATION(auftrag_fill_auf_nreg) {
    if (!positionsHave(ctx.db, {"adt_nberechnet", "adt_lstorno", "adt_lintpos", "adt_lober"}))
        return;
    storeProgress(ctx.db, "UPDATE {auftrag} SET {row_version} = {row_version} + 1, {auf_nreg} = ?, {auf_lreg} = ? WHERE {auf_nid} = ?", "11, 14",
                  progressByDocument(ctx.db, "adt_nberechnet", true));
}

// Orders whose positions with a quantity are all delivered (invoiced) in full.
MIVO_MIGRATION(auftrag_fill_auf_lls) {
    Database& db = ctx.db;
    if (!positionsHave(db, {"adt_ngeliefert", "adt_nberechnet"}))
        return;
    // Both counts are of unfinished positions, so 0 means finished. One position of 10, invoiced
    // 10 and delivered 4, gives 0 and 1: auf_lreg becomes true, auf_lls false. Documents without a
    // live position above quantity 0 are not in the result and keep their flags, unlike in
    // storeProgress.
    QSqlQuery r = db.exec(sql("SELECT p.{adt_naufid}, "
                              "SUM(CASE WHEN p.{adt_nberechnet} = 0 OR p.{adt_nberechnet} < p.{adt_nmenge} THEN 1 ELSE 0 END), "
                              "SUM(CASE WHEN p.{adt_ngeliefert} = 0 OR p.{adt_ngeliefert} < p.{adt_nmenge} THEN 1 ELSE 0 END) "
                              "FROM {auftragdetail} p JOIN {auftrag} d ON d.{auf_nid} = p.{adt_naufid} "
                              "WHERE d.{auf_nstatus} = 11 AND p.{adt_nmenge} > 0 AND p.{row_deleted} = ? "
                              "GROUP BY p.{adt_naufid}"),
                          {false});
    QList<QVariantList> rows;
    while (r.next())
        rows.append({r.value(0), r.value(1).toLongLong() == 0, r.value(2).toLongLong() == 0});
    for (const QVariantList& row : rows)
        db.exec(sql("UPDATE {auftrag} SET {row_version} = {row_version} + 1, {auf_lreg} = ?, {auf_lls} = ? WHERE {auf_nid} = ?"), {row.at(1), row.at(2), row.at(0)});
}

MIVO_MIGRATION(auftrag_fill_auf_cbem) {
    firstLineFill(ctx.db, "SELECT {auf_nid}, {auf_mbem} FROM {auftrag} WHERE {auf_mbem} <> ''",
                  "UPDATE {auftrag} SET {row_version} = {row_version} + 1, {auf_cbem} = ? WHERE {auf_nid} = ?", 80);
}

// Documents with an empty auf_manhang are not touched and keep the flag value they have.
MIVO_MIGRATION(auftrag_fill_auf_lanhang) {
    ctx.db.exec(sql("UPDATE {auftrag} SET {row_version} = {row_version} + 1, {auf_lanhang} = ? WHERE {auf_manhang} <> ''"), {true});
}

MIVO_MIGRATION(auftrag_fill_auf_dbudat) {
    ctx.db.exec(sql("UPDATE {auftrag} SET {row_version} = {row_version} + 1, {auf_dbudat} = {auf_deing}"));
}

// The field written is auf_dadatum, not one of the step's own name: documents of status 11 get the
// fixed date, all others keep theirs.
MIVO_MIGRATION(auftrag_fill_auf_lkonst) {
    ctx.db.exec(sql("UPDATE {auftrag} SET {row_version} = {row_version} + 1, {auf_dadatum} = ? WHERE {auf_nstatus} = 11"), {QStringLiteral("0001-01-01")});
}

// Planned time of a document: unit time times quantity plus set-up time over its positions
// that are not alternatives, each rounded to two decimals before summing.
MIVO_MIGRATION(auftrag_fill_auf_nzeit) {
    Database& db = ctx.db;
    if (!positionsHave(db, {"adt_nsoll_te", "adt_nsoll_tr", "adt_laktiv"}))
        return;
    QSqlQuery r = db.exec(sql("SELECT {adt_naufid}, {adt_nsoll_te}, {adt_nmenge}, {adt_nsoll_tr} FROM {auftragdetail} "
                              "WHERE {adt_laktiv} = ? AND {row_deleted} = ?"),
                          {false, false});
    QHash<qint64, double> sums;
    while (r.next()) {
        const double v = r.value(1).toDouble() * r.value(2).toDouble() + r.value(3).toDouble();
        // Rounding each position matters: 0.125 times 3 plus 0.5 is 0.875 and counts as 0.88, so
        // two such positions give 1.76, where rounding only the total would give 1.75.
        sums[r.value(0).toLongLong()] += std::round(v * 100.0) / 100.0;
    }
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        // Adding doubles can leave tiny binary remainders, so the sum is rounded again before it
        // is compared with 0 and stored. A sum of 0 is not written.
        const double sum = std::round(it.value() * 100.0) / 100.0;
        if (sum != 0.0)
            db.exec(sql("UPDATE {auftrag} SET {row_version} = {row_version} + 1, {auf_nzeit} = ? WHERE {auf_nid} = ?"), {sum, it.key()});
    }
}

// The technical contact's name, only while no document has one yet: salutation, first name
// and name of the contact named in auf_nadrid4, cut to 50.
MIVO_MIGRATION(auftrag_fill_auf_cansprech2) {
    Database& db = ctx.db;
    if (!hasColumn(db, QStringLiteral("auftrag"), QStringLiteral("auf_nadrid4")) || !db.tableExists(QStringLiteral("adresse")))
        return;
    // One live document with a name ends the step, so names already entered are not overwritten;
    // names on deleted documents do not count.
    if (db.scalar(sql("SELECT 1 FROM {auftrag} WHERE {auf_cansprech2} <> '' AND {row_deleted} = ?"), {false}).isValid())
        return;
    // The inner join drops documents whose contact row does not exist, so they keep their empty
    // field.
    QSqlQuery r = db.exec(sql("SELECT d.{auf_nid}, a.{adr_canrede}, a.{adr_cvname}, a.{adr_cname} FROM {auftrag} d "
                              "JOIN {adresse} a ON a.{adr_nid} = d.{auf_nadrid4} WHERE d.{auf_nadrid4} <> 0 AND a.{adr_nadrid} > 0"));
    QList<QVariantList> rows;
    while (r.next()) {
        QString s = (r.value(1).toString().trimmed() + QLatin1Char(' ') + r.value(2).toString().trimmed() + QLatin1Char(' ') +
                     r.value(3).toString())
                        .left(50);
        // The name itself is not trimmed, and the cut at 50 can fall right behind a blank, so
        // trailing blanks are removed only after the cut.
        while (!s.isEmpty() && s.back().isSpace())
            s.chop(1);
        rows.append({r.value(0), s});
    }
    for (const QVariantList& row : rows)
        db.exec(sql("UPDATE {auftrag} SET {row_version} = {row_version} + 1, {auf_cansprech2} = ? WHERE {auf_nid} = ?"), {row.at(1), row.at(0)});
}

// A position quota's quantity has two decimals. Quantities typed with a third one while the
// field held three are rounded (half away from zero) before the field step narrows it, which
// would otherwise refuse the update; each rounded quantity keeps its old value readable in the
// row's change history.
MIVO_MIGRATION(auftragquoten_round_auq_nmenge) {
    Database& db = ctx.db;
    if (!hasColumn(db, QStringLiteral("auftragquoten"), QStringLiteral("auq_nmenge")))
        return;
    // PostgreSQL has the two-argument round only for numeric, hence the cast there; the comparison
    // value is cast too, so that both sides have the same type.
    const bool pg = db.engine() == mivo::db::Engine::PostgreSQL;
    const char* rounded = pg ? "round({auq_nmenge}::numeric, 2)" : "round({auq_nmenge}, 2)";
    const char* stored = pg ? "{auq_nmenge}::numeric" : "{auq_nmenge}";
    // The select and the final update share this condition, so the history describes the same rows
    // that get rounded.
    const QString where = QStringLiteral(" WHERE %1 <> %2").arg(sql(rounded), sql(stored));
    // The database supplies the rounded value as well, so the history shows what its own round
    // yields rather than a second calculation in C++.
    const QList<QVariantList> rows = readRows(
        db.exec(sql("SELECT {auq_nid}, {auq_naufid}, {auq_nmenge}, ") + sql(rounded) + sql(" FROM {auftragquoten}") + where));
    if (rows.isEmpty())
        return;
    // The history is optional: without its changes column the loop below ends at once, but the
    // quantities are still rounded.
    const bool history = hasColumn(db, QStringLiteral("histuser"), QStringLiteral("changes"));
    const QString now = dateTimeText(QDateTime::currentDateTime());
    for (const QVariantList& row : rows) {
        if (!history)
            break;
        const double old = row.at(2).toDouble();
        const double neu = row.at(3).toDouble();
        // A quantity of 2.346 is recorded as AUQ_NMENGE:2.346->2.35 followed by a carriage return.
        // All entries of one run carry the same time.
        db.exec(sql("INSERT INTO {histuser} ({nuser}, {dupdated}, {ctable}, {nid}, {aufnr}, {changes}, {crechner}, {programm}) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {0, now, QStringLiteral("auftragquoten"), row.at(0), row.at(1),
                 QStringLiteral("AUQ_NMENGE:%1->%2\r").arg(QString::number(old, 'f', 3), QString::number(neu, 'f', 2)),
                 QString(), QStringLiteral("Datenbankaktualisierung: Menge auf zwei Nachkommastellen gerundet")});
    }
    // This must come after the history entries: once it has run, the old values are gone and the
    // condition no longer finds the rows.
    db.exec(sql("UPDATE {auftragquoten} SET {row_version} = {row_version} + 1, {auq_nmenge} = ") + sql(rounded) + where);
}
