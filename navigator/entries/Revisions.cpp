/*
 * Turns a finished copy of a sales document, drawing or article into the next revision of its
 * source. reviseEntry picks the routine by table; each one derives the next mark from the live
 * rows bearing the source's number, flags the source as replaced and writes the mark into the
 * copy. The copy must therefore exist beforehand. Reads and writes use the database and session of
 * the EntryContext, so they belong to the transaction of the copy.
 */
#include "frame/core/AppContext.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/entries/CopyContext.h"
#include "navigator/entries/CopyServices.h"

#include <QSqlQuery>

namespace mivo::navigator::entries {

namespace F = mivo::fields;

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// The revision is derived from the rows present while the source is held (holdRow at the
// start of the entry's transaction), so two users revising one entry get distinct revisions.
void reviseSalesDocument(EntryContext& e, const QString& number) {
    namespace A = F::auftrag;
    namespace N = F::notizen;
    // The status limits the search for the highest revision: documents of another kind with the
    // same number are counted separately.
    const int kind = e.db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_nstatus, A::kTable, A::auf_nid), {e.source}).toInt();
    // COALESCE turns "no row" into 0, so the first revision is 1; with 0, 1 and 2 present the
    // result is 3.
    const int revision = e.db.scalar(db::sqlText(u"SELECT COALESCE(MAX({}), 0) FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1",
                                                 A::auf_nrev, A::kTable, A::auf_nstatus, A::auf_cfaufnr)
                                         .arg(e.db.falseLiteral()),
                                     {kind, number})
                               .toInt() +
                           1;
    // The source's notes are copied before the revision note is added to the source. The other way
    // round, the copy would receive that note as well.
    copyRows(e.session, s(N::kTable), s(N::not_naufid), e.source, {}, {{s(N::not_naufid), e.copy}});
    const frame::UserSession& user = frame::appContext().user;
    const QDateTime now = e.session.serverTime();
    e.session.insertRow(s(N::kTable), {{s(N::not_naufid), e.source},
                                       {s(N::not_text), QStringLiteral("Revision %1 erstellt am %2 von %3")
                                                            .arg(revision)
                                                            .arg(now.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")), user.cusername.trimmed())},
                                       {s(N::not_cuserkz), user.cuserkz},
                                       {s(N::not_datum), now.date()}});
    // Successors written on the old revision (down-payment invoices) follow the new one.
    QSqlQuery q = e.db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} <> ? AND \"row_deleted\" = %1", A::auf_nid, A::kTable, A::auf_ndach,
                                        A::auf_nid)
                                .arg(e.db.falseLiteral()),
                            {e.source, e.copy});
    // The keys are collected first, so the result is not being read while its rows are updated.
    // The query leaves out the copy itself, which would otherwise be entered as its own
    // predecessor.
    std::vector<qint64> successors;
    while (q.next())
        successors.push_back(q.value(0).toLongLong());
    for (qint64 id : successors)
        updateRow(e.session, s(A::kTable), id, {{s(A::auf_ndach), e.copy}});
    // A source can be revised more than once. The flag and its journal entry are written the first
    // time only.
    const bool superseded = e.db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_lrev, A::kTable, A::auf_nid), {e.source}).toBool();
    if (!superseded) {
        updateRow(e.session, s(A::kTable), e.source, {{s(A::auf_lrev), true}});
        copyServices().journal(e.session, s(A::kTable), e.source, QStringLiteral("Neue Revision erstellt"), QStringLiteral("Haken gesetzt"));
    }
    // The revision counter is written in every case; the document number changes only when the
    // setting asks for a suffix.
    QVariantMap set{{s(A::auf_nrev), revision}};
    if (e.request.settings.revisionSuffix)
        set.insert(s(A::auf_cfaufnr), revisionNumber(number, revision));
    updateRow(e.session, s(A::kTable), e.copy, set);
}

// Counts over all live drawings with this number: highest zei_nrev 1 gives 2, and 1 if none was
// revised. The copy may be among them, since a value taken over from its source cannot raise the
// maximum.
void reviseDrawing(EntryContext& e, const QString& number) {
    namespace Z = F::zeichnungen;
    const int revision = e.db.scalar(db::sqlText(u"SELECT COALESCE(MAX({}), 0) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", Z::zei_nrev,
                                                 Z::kTable, Z::zei_cnr)
                                         .arg(e.db.falseLiteral()),
                                     {number})
                               .toInt() +
                           1;
    updateRow(e.session, s(Z::kTable), e.source, {{s(Z::zei_lerledigt), true}});
    updateRow(e.session, s(Z::kTable), e.copy, {{s(Z::zei_nrev), revision}});
}

void reviseArticle(EntryContext& e, const QString& number) {
    namespace R = F::artikel;
    namespace U = F::stueckliste;
    // The copy is excluded because the mark it holds at this point is not yet its own.
    QSqlQuery q = e.db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} <> ? AND \"row_deleted\" = %1", R::art_crev, R::kTable, R::art_nnr,
                                        R::art_nid)
                                .arg(e.db.falseLiteral()),
                            {number, e.copy});
    QStringList marks;
    while (q.next())
        marks << q.value(0).toString();
    const QString mark = nextArticleMark(marks, e.request.settings.revisionBuchstabe);
    // Thrown before the first write of this routine, so neither the source nor a bill-of-material
    // line has been changed by it.
    if (mark.size() > 2)
        throw CopyRefused(QStringLiteral("Die Revisionen des Artikels „%1“ sind ausgeschöpft (höchstens zwei Zeichen).").arg(number));
    // On request, lines that name the source in stu_nuartid are turned to the copy and flagged.
    // Lines whose stu_nartid article has art_nfert 4 stay with the source, as do those where
    // art_nfert is NULL, since <> does not hold for NULL.
    if (e.answers.bomExchange) {
        QSqlQuery lines = e.db.exec(db::sqlText(u"SELECT u.{} FROM {} u JOIN {} a ON a.{} = u.{} WHERE u.{} = ? AND a.{} <> 4 AND u.\"row_deleted\" = %1",
                                                U::stu_nid, U::kTable, R::kTable, R::art_nid, U::stu_nartid, U::stu_nuartid, R::art_nfert)
                                        .arg(e.db.falseLiteral()),
                                    {e.source});
        // Collected before the loop because the update changes stu_nuartid, the very column the
        // query filters on.
        std::vector<qint64> ids;
        while (lines.next())
            ids.push_back(lines.value(0).toLongLong());
        for (qint64 id : ids)
            updateRow(e.session, s(U::kTable), id, {{s(U::stu_nuartid), e.copy}, {s(U::stu_lneurev), true}});
    }
    // The source is closed and points to its successor through art_nersatz.
    updateRow(e.session, s(R::kTable), e.source, {{s(R::art_lerledigt), true}, {s(R::art_nersatz), e.copy}});
    QVariantMap set{{s(R::art_crev), mark}};
    // With a mark to tell the two apart, the copy loses the suffix: "Welle - Kopie" becomes
    // "Welle". Without a mark the text stays as it is.
    if (!mark.isEmpty()) {
        QString shortText = e.db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::art_ckbez, R::kTable, R::art_nid), {e.copy}).toString();
        set.insert(s(R::art_ckbez), shortText.replace(QStringLiteral(" - Kopie"), QString()));
    }
    updateRow(e.session, s(R::kTable), e.copy, set);
}

}  // namespace

// Tables other than these three are left unchanged without an error. The comparison is
// case-sensitive, so the request must carry the table name in lower case.
void reviseEntry(EntryContext& entry, const QString& sourceNumber) {
    const QString& table = entry.request.table;
    if (table == u"auftrag")
        reviseSalesDocument(entry, sourceNumber);
    else if (table == u"zeichnungen")
        reviseDrawing(entry, sourceNumber);
    else if (table == u"artikel")
        reviseArticle(entry, sourceNumber);
}

}  // namespace mivo::navigator::entries
