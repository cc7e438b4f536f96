#pragma once

#include "navigator/lists/DetailBlocks.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

// A tracked production stage and the column name its two number columns are formed from.
struct Stage {
    qint64 id = 0;
    QString name;       // fer_cbez, trimmed
    QString shortName;  // fer_ckurz
    QString column;     // a name that serves as a column name, unique among the stages
};
// The stages with fer_lnachverfolgen, in table order.
std::vector<Stage> trackedStages(db::Database& db);
// The column name of a stage: letters, digits and underscores of the stage's name, every run of
// other signs one underscore; a name left empty or starting with a digit "stufe<id>" in front.
QString stageColumnName(const QString& name, qint64 id);

struct StageState {
    bool done = false;         // fep_lfertig
    double finished = 0;       // fep_nistfertig
    double inProduction = 0;   // fep_ninfert
};
// (position, stage) -> its progress; a missing row is the empty state.
using StageProgress = QHash<QPair<qint64, qint64>, StageState>;
StageProgress stageProgress(db::Database& db, const std::vector<qint64>& documents);

// Headers: every word capitalised, underscores as blanks ("In_Fertigung" -> "In Fertigung");
// a stage column's header keeps the stage's text with its first letter in upper case.
QString properCaption(const QString& column);
QString stageCaption(const QString& text);

// The pictures of the drawing column: none when the first position with a drawing has no
// construction data (the column then stays plain); otherwise the fallback for positions
// without a drawing, when that file exists.
struct DrawingLook {
    QString fallback;
};
std::optional<DrawingLook> drawingLook(const std::vector<std::vector<QVariant>>& rows, int fileColumn, int logiColumn,
                                       const QString& fallback);

// The invoices made from a recurring-invoice template, oldest first.
DetailGrid templateInvoices(const DetailCall& call);
// The open order positions of an article (-3002), as the open-order count takes them.
DetailGrid articleOrderPositions(const DetailCall& call);

}  // namespace mivo::navigator::lists
