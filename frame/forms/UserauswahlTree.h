#pragma once

#include "frame/core/AppContext.h"

#include <QString>
#include <QVector>
#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::frame {

// One node of the user picker: a person ("P<id>"), a user group ("G<id>") or the root
// "Jeder" (empty tag).
struct UserNode {
    QString text;
    QString tag;
    QString shortCode;  // persons only
    QString login;
    bool checked = false;
    QVector<UserNode> children;
    int personId() const { return tag.startsWith(QLatin1Char('P')) ? tag.mid(1).toInt() : 0; }
    int groupId() const { return tag.startsWith(QLatin1Char('G')) ? tag.mid(1).toInt() : 0; }
};

struct UserauswahlRequest {
    int restrictToUser = 0;  // 0 = everybody
    bool noGroups = false;
    int kind = 0;            // 0 all, 3 kinds up to 3, other n kinds 0 and n
    bool multiple = false;
    bool shortCodeOptional = false;
    QString cseluser;        // short codes checked at the start (multiple choice)
};

struct UserauswahlAnswer {
    int nuser = 0;
    int nuserg = 0;
    QString cseluser;
    QString cseluser2;
    bool labort = true;
};

// The picker's roots; nullopt when the picker is restricted to a person that the filter
// leaves out (the picker does not open).
std::optional<QVector<UserNode>> buildUserTree(db::Database& db, const UserauswahlRequest& request,
                                               const UserSession& loggedIn);

// The answer for OK on the selected node (nullptr: none) with the tree's check marks.
UserauswahlAnswer userauswahlAnswer(const QVector<UserNode>& roots, const UserNode* selected,
                                    const UserauswahlRequest& request);

}  // namespace mivo::frame
