/*
 * Turns a drop of list rows on a tree node into a decision and then carries it out. dropDecision
 * has no database access of its own: it reads numbers out of the node's tag and asks the
 * folderType callback for a folder's type. runDrop switches on the resulting kind and must get the
 * same listType the decision was made with, because the move request carries it on.
 */
#include "navigator/services/TreeDrop.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/services/NodeTag.h"
#include "frame/nav/Subsystems.h"

namespace mivo::navigator {

namespace K = mivo::fields::kategorien;

// Takes the first match, ignoring case, and the run of digits directly behind it: "pla_nkw=12 AND"
// with marker "pla_nkw=" gives 12. A blank, quote or minus sign right after the marker leaves an
// empty run, which converts to 0 like a missing marker.
int numberAfter(const QString& tag, const QString& marker) {
    const qsizetype at = tag.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0)
        return 0;
    qsizetype end = at + marker.size();
    while (end < tag.size() && tag.at(end).isDigit())
        ++end;
    return tag.mid(at + marker.size(), end - at - marker.size()).toInt();
}

DropDecision dropDecision(int listType, bool hasNode, const QString& nodeTag, const std::function<int(qint64)>& folderType) {
    DropDecision d;
    if (!hasNode)
        return d;
    // The number the node's condition gives a field ("pla_nkw=12").
    auto valueOf = [&](const char* field) { return numberAfter(nodeTag, QLatin1String(field) + u'='); };
    // The planning types are settled before the folder lookup, so their nodes need no folder. A
    // field missing from the tag stays 0 and the decision is still made.
    if (listType == 9777 || listType == -9777) {
        d.kind = DropDecision::Grobplan;
        d.week = valueOf(mivo::fields::kapares::krs_nkw);
        d.year = valueOf(mivo::fields::kapares::krs_njahr);
        return d;
    }
    if (listType == 40) {
        d.kind = DropDecision::Plan;
        d.week = valueOf(mivo::fields::planung::pla_nkw);
        d.year = valueOf(mivo::fields::planung::pla_njahr);
        d.group = valueOf(mivo::fields::planung::pla_nfgrid);
        return d;
    }
    // The order of the tests matters: folderType is called only for a real folder id, and an empty
    // std::function would throw if called.
    const qint64 folder = NodeTag::parse(nodeTag).folderId;
    if (folder > 0 && folderType && folderType(folder) == listType) {
        d.kind = DropDecision::Move;
        d.folder = folder;
    } else {
        d.kind = DropDecision::Refuse;
    }
    return d;
}

int folderTypeOf(db::Database& db, qint64 folderId) {
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", K::kat_ntyp, K::kTable, K::kat_nid)
                         .arg(db.falseLiteral()),
                     {folderId})
        .toInt();
}

bool runDrop(db::Database& db, const std::vector<nav::MenuBaumRow>& registry, const DropDecision& decision, int listType,
             qint64 shownFolder, const std::vector<MoveEntry>& entries, int userId) {
    // The subsystem call needs a map for its answer; nothing here reads it.
    QVariantMap answer;
    switch (decision.kind) {
    case DropDecision::Nothing: return false;
    case DropDecision::Grobplan:
        nav::runSubsystem(QStringLiteral("grobplan"), {{QStringLiteral("kw"), decision.week}, {QStringLiteral("jahr"), decision.year}}, answer);
        return false;
    case DropDecision::Plan:
        nav::runSubsystem(QStringLiteral("plan"),
                     {{QStringLiteral("fgrid"), decision.group}, {QStringLiteral("kw"), decision.week}, {QStringLiteral("jahr"), decision.year}},
                     answer);
        return false;
    case DropDecision::Refuse:
        frame::basemsgbox(QStringLiteral("Hierhin verschieben nicht möglich"), frame::IconInformation, QStringLiteral("Nicht möglich"));
        return false;
    case DropDecision::Move: {
        MoveRequest request;
        request.listType = listType;
        request.shownFolder = shownFolder;
        request.entries = entries;
        request.target = decision.folder;
        request.allOrNothing = true;
        return eintragVerschieben(db, registry, request, userId).moved > 0;
    }
    }
    return false;
}

}  // namespace mivo::navigator
