// "Suche Notiz": the list restricted to the entries whose notes or remark hold a term.
#include "navigator/ToolbarMembersList.h"
#include "navigator/ToolbarMembersListParts.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"
#include "navigator/EntryCommands.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/lists/ResultSet.h"

#include <QSqlQuery>

namespace mivo::navigator {

namespace N = mivo::fields::notizen;
namespace A = mivo::fields::adresse;
namespace AU = mivo::fields::auftrag;
namespace B = mivo::fields::bestell;

// Returns the ids of undeleted entries whose remark or linked note contains the term. std::nullopt
// means that the type has no search, an empty vector that nothing matched; callers must keep the
// two apart.
std::optional<std::vector<qint64>> notizSuche(db::Database& db, int typeCode, const QString& term) {
    // The entry table, its remark and the note field that links a note to it.
    const char *table = nullptr, *id = nullptr, *remark = nullptr, *link = nullptr;
    bool addressNotesOnly = false;
    if (typeCode == 1) {
        table = A::kTable, id = A::adr_nid, remark = A::adr_mbem, link = N::not_nadrid;
        addressNotesOnly = true;  // a note with a document link belongs to the document
    } else if (among(typeCode, {9, 10, 11, 13, 14, 51})) {
        table = AU::kTable, id = AU::auf_nid, remark = AU::auf_mbem, link = N::not_naufid;
    } else if (among(typeCode, {12, 19, 112, 119, 2012, 3012, 4012, 5012})) {
        table = B::kTable, id = B::bes_nid, remark = B::bes_mbem, link = N::not_nbesid;
    } else {
        return std::nullopt;
    }
    const db::Engine engine = db.engine();
    // The term is folded and escaped before the outer percent signs are added, so that these two
    // stay wildcards. The column side is folded by foldedSql to match.
    const QString pattern = QStringLiteral("%") + db::escapeLike(db::foldCase(term)) + QStringLiteral("%");
    const auto contains = [&](const QString& ref) {
        // The two backslashes of the C++ literal are one in the SQL text, which names it as the
        // escape character of the pattern.
        return db::SqlCondition{db::foldedSql(engine, ref) + QStringLiteral(" LIKE ? ESCAPE '\\'"), {pattern}};
    };
    const db::SqlCondition inRemark = contains(db::sqlText(u"e.{}", remark));
    const db::SqlCondition inNote = contains(db::sqlText(u"n.{}", N::not_text));
    const QString live = db.falseLiteral();
    // arg() fills in the literal before the note condition is appended, so a percent sign in that
    // condition cannot be taken for a placeholder. Notes whose link is 0 belong to no entry and
    // stay out.
    QString notes = db::sqlText(u"SELECT n.{} FROM {} n WHERE n.\"row_deleted\" = %1 AND n.{} <> 0 AND ", link, N::kTable, link).arg(live) +
                    inNote.sql;
    if (addressNotesOnly)
        notes += db::sqlText(u" AND n.{} = 0", N::not_naufid);
    // The notes are matched through IN, not a join, so an entry with three matching notes still
    // comes back once.
    const QString sql = db::sqlText(u"SELECT e.{} FROM {} e WHERE e.\"row_deleted\" = %1 AND (", id, table).arg(live) + inRemark.sql +
                        db::sqlText(u" OR e.{} IN (", id) + notes + QStringLiteral(")) ORDER BY 1");
    // The values must follow the question marks in the statement: the remark condition stands
    // first, the note condition in the subquery after it.
    QVariantList params = inRemark.params;
    params += inNote.params;
    std::vector<qint64> out;
    QSqlQuery q = db.exec(sql, params);
    while (q.next())
        out.push_back(q.value(0).toLongLong());
    return out;
}

namespace {

void suchnotiz(EntryCommands& c) {
    ListArea& area = c.area();
    if (!area.rows()) {
        frame::basemsgbox(QStringLiteral("Suchen nicht möglich"));
        return;
    }
    // Trimming makes an input of blanks count as empty, which lifts the filter below.
    const QString term = frame::input(QStringLiteral("Suchen"), QStringLiteral("Suchen nach"), QString()).toString().trimmed();
    if (term.isEmpty()) {
        area.setNoteFilter(std::nullopt);
    } else {
        std::optional<std::vector<qint64>> found = notizSuche(c.window().haupt().database(), c.node().typeCode, term);
        // An unsupported type returns before setNoteFilter, so the list and an earlier filter stay
        // as they were.
        if (!found) {
            frame::basemsgbox(QStringLiteral("Funktion noch nicht unterstützt"));
            return;
        }
        // A search without matches sets an empty vector as the filter, which is not the same as
        // lifting it with std::nullopt.
        area.setNoteFilter(std::move(found));
    }
    c.window().haupt().Resize();
    fullRefresh(c);
}

}  // namespace

// Types 114 and 1111 show the button too, but notizSuche has no table for them, so a search there
// ends in the "noch nicht unterstützt" message.
std::vector<PlacedMember> noteMembers() {
    return {placed(1, "suchnotiz", "Suche Notiz",
                   onTypes({1, 9, 10, 11, 13, 14, 114, 51, 1111, 12, 19, 112, 119, 2012, 3012, 4012, 5012}, 50), false, suchnotiz)};
}

}  // namespace mivo::navigator
