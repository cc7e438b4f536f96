#pragma once

#include "platform/db/CommitPipeline.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace mivo::frame {

// The values the program writes into every row it saves, as a step of the commit (not on
// deletions): <prefix>_dlaen2 the commit's server time always; <prefix>_nuser (the saving
// user) and <prefix>_dlaen (local time) when the commit reports a real change by the user,
// except for aufgaben, aufuser, sperren and the prefixes bes and ber; <prefix>_derst and
// <prefix>_nerstuser when still empty; the first line of the memos kept in a character field
// for lists and searches (auf_mbem -> auf_cbem, zah_mbem -> zah_cbem, bes_mvermerk ->
// bes_cvermerk). They are not the user's changes: they never cause a conflict, and a merged
// row carries the saving side's values.
class SaveStamps : public db::CommitHook {
public:
    void beforeWrite(db::RowChange& change, db::CommitContext& context) override;

private:
    struct Layout {
        QString tableName;
        QStringList fieldNames;
        int dlaen2 = -1, nuser = -1, dlaen = -1, derst = -1, nerstuser = -1;
        std::vector<std::pair<int, int>> firstLines;  // memo, character field
    };
    const Layout& layoutOf(const db::TableMeta& table);
    static bool sameLayout(const Layout& layout, const db::TableMeta& table);

    QHash<const db::TableMeta*, Layout> layouts_;  // checked against the table on each use
};

// The stamp prefix of a table: the part of its first field name before the first underscore.
QString stampPrefix(const db::TableMeta& table);

// The stamps every session of the program registers in its pipeline.
SaveStamps& saveStamps();

}  // namespace mivo::frame
