/*
 * Decides how the grid presents a result: the look and caption of each column, the sort arrows,
 * and which row is current and ticked after a rebuild. setupColumns runs first and yields one
 * ColumnSetup per result column, on which markSortColumns then sets the arrows. The two restore
 * functions work on the rows alone and return ids for ticks but a row index for the current row.
 */
#include "navigator/lists/GridSetup.h"

#include "frame/text/FieldCaption.h"
#include "schema/Fields.h"
#include "schema/Registry.h"

namespace F = mivo::fields;

namespace mivo::navigator::lists {

namespace {
// p0 to p19: marker columns, never check boxes.
bool marker(const QString& name) {
    // "p7" qualifies; "p20" is out of range, and "per_x" fails because the rest is no number.
    if (!name.startsWith(u'p', Qt::CaseInsensitive) || name.size() < 2)
        return false;
    bool ok = false;
    const int n = name.mid(1).toInt(&ok);
    return ok && n >= 0 && n <= 19;
}
}  // namespace

// Each path through the loop adds its entry, hidden columns included, so an index into the result
// is also the index of the result column. The type code affects only the caption of the order
// number.
std::vector<ColumnSetup> setupColumns(const ResultSet& rows, int typeCode) {
    std::vector<ColumnSetup> out;
    for (int c = 0; c < rows.names().size(); ++c) {
        const QString& name = rows.names()[c];
        ColumnSetup s;
        s.name = name;
        // Only the first column, in exactly this spelling, is the tick column; elsewhere the name
        // is treated like any other.
        if (c == 0 && name == QStringLiteral("auswahl")) {
            s.tick = true;
            s.caption = QStringLiteral("Auswahl");
            out.push_back(s);
            continue;
        }
        // The person list shows every field of its table; the password hash is never shown.
        if (name.startsWith(QStringLiteral("intern"), Qt::CaseInsensitive) || name.startsWith(u'_') ||
            name.compare(F::person::per_cpass, Qt::CaseInsensitive) == 0) {
            s.hidden = true;
            out.push_back(s);
            continue;
        }
        if (rows.kinds()[std::size_t(c)] == ColumnKind::Logical && !name.startsWith(u'x', Qt::CaseInsensitive) &&
            !marker(name)) {
            s.checkBox = true;
            s.readOnly = name.startsWith(QStringLiteral("erledigt"), Qt::CaseInsensitive);
        }
        s.marker = marker(name) || name.compare(QStringLiteral("f"), Qt::CaseInsensitive) == 0 ||
                   (name.size() == 2 && name.startsWith(u'x', Qt::CaseInsensitive));
        QString caption = frame::spaltenkopf(name);
        // An underscore as fourth character is taken as the sign of a table field, as in "per_…";
        // other names are aliases.
        bool fieldCaption = name.size() > 3 && name[3] == u'_';
        if (fieldCaption) {
            caption = frame::feldname(name);
            // A field the schema gives no caption (or its own name as one) is carried, never
            // headed by its bare name; a column set's own name of that shape has blanks for "_".
            if (caption == name.trimmed() && !name.startsWith(F::auftrag::auf_ckonr, Qt::CaseInsensitive)) {
                // feldname gave the name back unchanged. If the schema knows the field but has no
                // caption of its own for it, the column is hidden; otherwise the name is treated
                // as an alias and gets blanks below. The order number is exempt because its
                // caption is set further down.
                const db::FieldMeta* field = schema::Registry::instance().findField(name.trimmed().toLower());
                if (field && (field->caption.isEmpty() || field->caption.compare(field->name, Qt::CaseInsensitive) == 0)) {
                    s.hidden = true;
                    out.push_back(s);
                    continue;
                }
                fieldCaption = false;
            }
        }
        if (name.startsWith(F::auftrag::auf_ckonr, Qt::CaseInsensitive))
            caption = (typeCode == 0 || typeCode == 10) ? QStringLiteral("Anfrage-Nr. (Kunde)") : QStringLiteral("Bestell-Nr. (Kunde)");
        if (caption.startsWith(QStringLiteral("Zfp")))
            caption = QStringLiteral("ZfP") + caption.mid(3);
        if (name.startsWith(QStringLiteral("t_"), Qt::CaseInsensitive)) {
            caption = name.mid(2);
            s.fixedWidth = 30;
        }
        // The "t_" test is repeated because a name like "t_1_2" also has an underscore as fourth
        // character and would otherwise keep it; its heading is "1 2".
        if (!fieldCaption || name.startsWith(QStringLiteral("t_"), Qt::CaseInsensitive))
            caption.replace(u'_', u' ');
        s.caption = caption;
        out.push_back(s);
    }
    return out;
}

SelectionResult restoreSelection(const ResultSet& rows, const SelectionMemory& m) {
    SelectionResult out;
    if (rows.rowCount() == 0)
        return out;
    qint64 current = m.currentId;
    // With nothing remembered at all, the first row is taken as the current one and is therefore
    // ticked below.
    const bool noneRemembered = (m.ticked.empty() || (m.ticked.size() == 1 && m.ticked.front() == 0)) && current == 0;
    if (noneRemembered && m.recordNumber == 0)
        current = rows.id(0);
    // Ids no longer in the list are dropped.
    for (qint64 id : m.ticked)
        if (id != 0 && rows.rowOf(id) >= 0)
            out.ticked.push_back(id);
    auto tick = [&](qint64 id) {
        if (std::find(out.ticked.begin(), out.ticked.end(), id) == out.ticked.end())
            out.ticked.push_back(id);
    };
    if (current != 0) {
        if (const int r = rows.rowOf(current); r >= 0) {
            out.currentRow = r;
            tick(current);
        } else if (m.aboveId != 0 && rows.rowOf(m.aboveId) >= 0) {
            out.currentRow = rows.rowOf(m.aboveId);
            // The tick moves to the row above and replaces the other remembered ticks.
            out.ticked = {m.aboveId};
        } else {
            // Neither row is left: the first row becomes current, and the ticks that survived stay
            // as they are.
            out.currentRow = 0;
        }
    } else if (m.recordNumber > 0) {
        // Reached when no id was current but a position was. Record number 3 means row index 2; a
        // number beyond the last row leaves the first row current and adds no tick.
        if (m.recordNumber <= rows.rowCount()) {
            out.currentRow = m.recordNumber - 1;
            tick(rows.id(out.currentRow));
        }
    }
    return out;
}

SelectionResult restorePickerSelection(const ResultSet& rows, qint64 lastUsed) {
    SelectionResult out;
    if (rows.rowCount() == 0)
        return out;
    if (lastUsed != 0 && lastUsed != rows.id(0)) {
        // A last used entry that is gone, or a negative id, falls back to the first row, which is
        // then ticked. If the last used entry is itself the first row, this block is skipped and
        // nothing is ticked.
        const int r = lastUsed > 0 ? rows.rowOf(lastUsed) : -1;
        out.currentRow = r >= 0 ? r : 0;
        out.ticked = {rows.id(out.currentRow)};
    }
    return out;
}

// Arrows are only set, not cleared, so the columns should come with 0 as setupColumns leaves them.
// If a column is marked twice, the later mark stays; a key without a matching column is ignored.
void markSortColumns(std::vector<ColumnSetup>& columns, const std::vector<SortKey>& sort, int typeCode) {
    auto mark = [&](const QString& name, bool descending) {
        for (ColumnSetup& c : columns)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0) {
                c.sortArrow = descending ? -1 : 1;
                return;
            }
    };
    for (const SortKey& key : sort) {
        mark(key.column, key.descending);
        if (typeCode == 40 && !key.column.startsWith(QStringLiteral("gruppe"), Qt::CaseInsensitive))
            mark(QStringLiteral("gruppe"), true);
    }
}

}  // namespace mivo::navigator::lists
