// What the sales-position block shares with its kinds: production stages under names that serve
// as column names, their progress, the headers and the drawings of the positions.
#include "navigator/lists/DetailSalesParts.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
}

// For example "Zuschnitt / CNC" becomes "Zuschnitt_CNC", and "2. Lage" with id 7 becomes
// "stufe7_2_Lage".
QString stageColumnName(const QString& name, qint64 id) {
    QString out;
    bool gap = false;
    for (const QChar ch : name.trimmed()) {
        if (ch.isLetterOrNumber() || ch == u'_') {
            // The underscore for a gap is written only when another kept character follows, so
            // signs at the start or the end of the name leave none.
            if (gap && !out.isEmpty())
                out += u'_';
            gap = false;
            out += ch;
        } else {
            gap = true;
        }
    }
    if (out.isEmpty() || out.front().isDigit())
        out.prepend(QStringLiteral("stufe%1_").arg(id));
    // A name of signs only, such as "---" with id 7, has just become "stufe7_" and ends as
    // "stufe7"; a name that itself ends in an underscore loses that one too.
    if (out.endsWith(u'_'))
        out.chop(1);
    return out;
}

std::vector<Stage> trackedStages(db::Database& db) {
    namespace S = F::fertigungsstufe;
    // The order by id also settles who keeps the bare column name when two stages collide: the one
    // with the lower id.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ? ORDER BY {}", S::fer_nid, S::fer_cbez,
                                      S::fer_ckurz, S::kTable, S::fer_lnachverfolgen, S::fer_nid),
                          {true, false});
    std::vector<Stage> out;
    QSet<QString> taken;
    while (q.next()) {
        Stage s;
        s.id = q.value(0).toLongLong();
        s.name = q.value(1).toString().trimmed();
        s.shortName = q.value(2).toString().trimmed();
        s.column = stageColumnName(s.name, s.id);
        // Two stages whose names give one column name keep apart by their ids.
        if (taken.contains(s.column.toLower()))
            s.column += QStringLiteral("_%1").arg(s.id);
        // Names are compared in lower case, so columns that differ only in case count as equal:
        // "Lack" with id 3 stays, "LACK" with id 8 becomes "LACK_8".
        taken.insert(s.column.toLower());
        out.push_back(std::move(s));
    }
    return out;
}

StageProgress stageProgress(db::Database& db, const std::vector<qint64>& documents) {
    namespace P = F::fertstufe_pos;
    namespace D = F::auftragdetail;
    // The two flags come first because both row_deleted marks stand before the IN list in the
    // text; the document ids then fill its placeholders.
    QVariantList params{false, false};
    for (qint64 id : documents)
        params << id;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT p.{}, p.{}, p.{}, p.{}, p.{} FROM {} p JOIN {} d ON d.{} = p.{} AND d.\"row_deleted\" = ? "
                                      u"WHERE p.\"row_deleted\" = ? AND d.{} IN (",
                                      P::fep_nadtid, P::fep_nfertid, P::fep_lfertig, P::fep_nistfertig, P::fep_ninfert, P::kTable, D::kTable,
                                      D::adt_nid, P::fep_nadtid, D::adt_naufid) +
                              db::placeholders(qsizetype(documents.size())) + QLatin1Char(')'),
                          params);
    StageProgress out;
    while (q.next()) {
        const QPair<qint64, qint64> key{q.value(0).toLongLong(), q.value(1).toLongLong()};
        if (out.contains(key))
            continue;  // the first progress row of a position and stage counts
        // The values follow the field order of StageState: done, finished, inProduction. A change
        // of order there has to be made here and in the select list as well.
        out.insert(key, {db::fromVariant(q.value(2)).toBool(), q.value(3).toDouble(), q.value(4).toDouble()});
    }
    return out;
}

// Lowers the rest of each word, so "lack UV" becomes "Lack Uv", while stageCaption makes it "Lack
// UV". Empty parts survive the split and the join, so two underscores in a row stay two blanks.
QString properCaption(const QString& column) {
    QStringList words = QString(column).replace(u'_', u' ').split(u' ');
    for (QString& w : words)
        if (!w.isEmpty())
            w = w.left(1).toUpper() + w.mid(1).toLower();
    return words.join(u' ');
}

QString stageCaption(const QString& text) { return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1); }

std::optional<DrawingLook> drawingLook(const std::vector<std::vector<QVariant>>& rows, int fileColumn, int logiColumn,
                                       const QString& fallback) {
    // The first row with a drawing file decides for the whole column; the rows after it are not
    // looked at. Both column numbers must be valid indexes in the rows.
    for (const std::vector<QVariant>& r : rows) {
        if (r[std::size_t(fileColumn)].toString().trimmed().isEmpty())
            continue;
        if (r[std::size_t(logiColumn)].toString().trimmed().isEmpty())
            return std::nullopt;
        // A result with an empty fallback differs from no result: the column still shows pictures,
        // only positions without a drawing get none.
        return DrawingLook{!fallback.isEmpty() && QFileInfo::exists(fallback) ? fallback : QString()};
    }
    return std::nullopt;  // no drawing at all: a plain column
}

}  // namespace mivo::navigator::lists
