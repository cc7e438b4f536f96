/*
 * Deletes rows whose parent row is gone and reattaches time bookings to their working day.
 * deleteLostReferences and korrektur do the database work, each in one transaction, and signal
 * failure by throwing. del_referenzen and zeitbuchungenKorrigieren wrap them for the user: they
 * run the work through runOperation and show the resulting counts in a message box. A parent row
 * counts as present only while its `row_deleted` is false.
 */
#include "frame/selection/DelReferenzen.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorHandler.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::frame {

namespace F = mivo::fields;

// The steps run from parent to child, since a deletion creates new orphans below it. If document 7
// is gone, its position 70 goes first, then the article whose art_nadtid is 70, then that
// article's bill-of-material lines and set times. In another order the lower rows would stay until
// the next run.
DelReferenzenCounts deleteLostReferences(db::DataSession& session, const std::function<void(const QString&)>& progress) {
    db::Database& db = session.database();
    // The engine's own spelling of false. sqlText fills the {} places with names, and arg() then
    // puts this literal in place of %1, at both places where a statement has it twice.
    const QString live = db.falseLiteral();
    auto step = [&](const char* message, const char* table, const QString& where) {
        if (progress)
            progress(QString::fromUtf8(message));
        return session.deleteWhere(QString::fromLatin1(table), where);
    };
    DelReferenzenCounts c;
    db::Transaction tx(db);
    // These articles are not orphans, as their position and document are both live. The third step
    // needs the position to be missing, so no article matches both and the report can add the two
    // counts.
    c.kalkulationenGeliefert = step(
        "Lösche überflüssige Kalkulationen ", F::artikel::kTable,
        db::sqlText(u"{} IN (3, 4) AND {} > 0 AND {} IN (SELECT d.{} FROM {} d JOIN {} a ON a.{} = d.{} "
                    "WHERE a.{} IN (14, 13, 51) AND d.row_deleted = %1 AND a.row_deleted = %1)",
                    F::artikel::art_nfert, F::artikel::art_nadtid, F::artikel::art_nadtid, F::auftragdetail::adt_nid,
                    F::auftragdetail::kTable, F::auftrag::kTable, F::auftrag::auf_nid, F::auftragdetail::adt_naufid,
                    F::auftrag::auf_nstatus)
            .arg(live));
    // NOT EXISTS also holds when the document id is NULL, so a position that names no document at
    // all is deleted as well.
    c.positionen = step("Lösche Positionen ", F::auftragdetail::kTable,
                        db::sqlText(u"NOT EXISTS (SELECT 1 FROM {} a WHERE a.{} = {}.{} AND a.row_deleted = %1)",
                                    F::auftrag::kTable, F::auftrag::auf_nid, F::auftragdetail::kTable,
                                    F::auftragdetail::adt_naufid)
                            .arg(live));
    // The test for > 0 protects articles that belong to no position. Without it, each article with
    // art_nadtid 0 would look like an orphan and be deleted.
    c.kalkulationen = step("Lösche Kalkulationen", F::artikel::kTable,
                           db::sqlText(u"{} > 0 AND NOT EXISTS (SELECT 1 FROM {} d WHERE d.{} = {}.{} AND "
                                       "d.row_deleted = %1)",
                                       F::artikel::art_nadtid, F::auftragdetail::kTable, F::auftragdetail::adt_nid,
                                       F::artikel::kTable, F::artikel::art_nadtid)
                               .arg(live));
    c.stuecklisten = step("Lösche Stücklisten", F::stueckliste::kTable,
                          db::sqlText(u"NOT EXISTS (SELECT 1 FROM {} x WHERE x.{} = {}.{} AND x.row_deleted = %1)",
                                      F::artikel::kTable, F::artikel::art_nid, F::stueckliste::kTable,
                                      F::stueckliste::stu_nartid)
                              .arg(live));
    c.zeiten = step("Lösche Zeiten", F::sollzeit::kTable,
                    db::sqlText(u"NOT EXISTS (SELECT 1 FROM {} x WHERE x.{} = {}.{} AND x.row_deleted = %1)",
                                F::artikel::kTable, F::artikel::art_nid, F::sollzeit::kTable, F::sollzeit::sol_nartid)
                        .arg(live));
    c.zuordnungen = step("Lösche Kategorie-Zuordnungen", F::katzuordnung::kTable,
                         db::sqlText(u"NOT EXISTS (SELECT 1 FROM {} k WHERE k.{} = {}.{} AND k.row_deleted = %1)",
                                     F::kategorien::kTable, F::kategorien::kat_nid, F::katzuordnung::kTable,
                                     F::katzuordnung::akt_nkatid)
                             .arg(live));
    // Reached only when all six steps succeeded; an exception from a step leaves the function
    // before the commit.
    tx.commit();
    return c;
}

// The counts are padded to six places, so 12 is printed with four blanks before it. Both article
// counts share one line: 2 and 3 show as 5.
QString delReferenzenReport(const DelReferenzenCounts& c) {
    auto line = [](int n, const char* text) {
        return QStringLiteral("%1").arg(n, 6) + QString::fromUtf8(text) + QLatin1Char('\r');
    };
    return line(c.positionen, " Positionen wurden gelöscht") +
           line(c.kalkulationenGeliefert + c.kalkulationen, " Kalkulationen wurden gelöscht") +
           line(c.stuecklisten, " Stücklisteneinträge wurden gelöscht") +
           line(c.zeiten, " Vorgabezeiten wurden gelöscht") + line(c.zuordnungen, " Zuordnungen wurden gelöscht") +
           QStringLiteral("Fertig");
}

bool del_referenzen(db::DataSession& session) {
    if (basemsgbox(QStringLiteral("Möchten Sie wirklich löschen ?"), ButtonsYesNo | IconQuestion,
                   QStringLiteral("Verlorene Referenzen")) != ResultYes)
        return false;
    // Declared outside the lambda so that the report can read it afterwards. The progress object
    // lives inside the lambda and is gone before the report box opens.
    DelReferenzenCounts counts;
    const bool ok = runOperation(QStringLiteral("del_referenzen"), [&] {
        auto progress = abbruch(QStringLiteral("Verlorene Referenzen"), QString());
        counts = deleteLostReferences(session, [&](const QString& m) {
            if (progress)
                progress->setMeldung(m);
        });
    });
    if (ok)
        basemsgbox(delReferenzenReport(counts), IconInformation, QStringLiteral("Fertig"));
    return ok;
}

bool zeitbuchungenKorrigieren(db::DataSession& session) {
    int changed = 0;
    if (!runOperation(QStringLiteral("korrektur"), [&] { changed = korrektur(session); }))
        return false;
    const QString text = changed == 0   ? QStringLiteral("Es mussten keine Zeitbuchungen korrigiert werden.")
                         : changed == 1 ? QStringLiteral("Es wurde 1 Zeitbuchung korrigiert.")
                                        : QStringLiteral("Es wurden %1 Zeitbuchungen korrigiert.").arg(changed);
    basemsgbox(text, IconInformation, QStringLiteral("Zeitbuchungen korrigieren"));
    return true;
}

int korrektur(db::DataSession& session) {
    db::Database& db = session.database();
    const QString live = db.falseLiteral();
    // The column's description is needed to turn the date into the form this engine stores, so
    // that the comparison in the query below matches.
    const db::FieldMeta* dayField = session.tableMeta(F::arbeitszeitist::kTable).field(F::arbeitszeitist::azi_ddatum);
    db::Transaction tx(db);
    db::Cursor& bookings = session.openTable(
        F::istzeit::kTable, QStringLiteral("korrektur_istzeit"),
        {db::sqlText(u"{} = 11 AND NOT EXISTS (SELECT 1 FROM {} z WHERE z.{} = {}.{} AND z.row_deleted = %1)",
                     F::istzeit::ist_nart, F::arbeitszeitist::kTable, F::arbeitszeitist::azi_nid, F::istzeit::kTable,
                     F::istzeit::ist_naziid)
             .arg(live)});
    int changed = 0;
    for (bool ok = bookings.first(); ok && !bookings.eof(); ok = bookings.next()) {
        const QDate day = bookings.value(F::istzeit::ist_ddatum).toDateTime().date();
        const qint64 person = bookings.value(F::istzeit::ist_nperid).toInt();
        // Asked afresh for each booking, because restoring a day in an earlier pass can change
        // what is found here.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND row_deleted = %1",
                                          F::arbeitszeitist::azi_nid, F::arbeitszeitist::kTable,
                                          F::arbeitszeitist::azi_nperid, F::arbeitszeitist::azi_ddatum)
                                  .arg(live),
                              {person, db::toStorage(db.engine(), *dayField, db::Value(day))});
        std::vector<qint64> days;
        while (q.next())
            days.push_back(q.value(0).toLongLong());
        // One live day: the booking is pointed to it. None: the day it still names is restored,
        // and counted only if a row really came back. Two or more: the right one cannot be told,
        // so the booking stays as it is.
        if (days.size() == 1) {
            bookings.setValue(F::istzeit::ist_naziid, days.front());
            ++changed;
        } else if (days.empty()) {
            if (session.restoreWhere(F::arbeitszeitist::kTable, db::sqlText(u"{} = ?", F::arbeitszeitist::azi_nid),
                                     {bookings.value(F::istzeit::ist_naziid).toInt()}) > 0)
                ++changed;
        }
    }
    // The new day ids are so far set only in the cursor; this writes them. A conflict comes back
    // as a result and not as an exception, so it is thrown here to keep tx.commit() from being
    // reached.
    const db::CommitResult r = session.commit(bookings);
    if (!r.ok)
        throw db::DbError(r.errorKind, r.error.isEmpty() ? r.conflictText() : r.error);
    tx.commit();
    session.close(QStringLiteral("korrektur_istzeit"));
    return changed;
}

}  // namespace mivo::frame
