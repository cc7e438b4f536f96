/*
 * Turns a lookup configuration into queries, resolves typed text to a row and makes that row
 * current in a data session. Type-ahead lists from the search condition, while resolving and
 * finding by id use the offer condition, so the two can see different rows. Both go through one
 * list builder, which reads the column set fixed in the constructor. Resolving tries the number
 * field before the shown field and may end by creating an article. The outcome tells the caller
 * whether to keep, clear or replace the current id.
 */
#include "ui/base/LookupSearch.h"

#include "frame/data/RecordAccess.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/ListCursor.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::ui {

namespace F = mivo::fields;

namespace {

// An empty side adds nothing, so the other is returned unchanged. The brackets keep an OR inside
// one condition from reaching into the other: "a OR b" with "c" becomes "(a OR b) AND (c)".
// Parameters are joined in the same order as the text, which keeps each placeholder with its
// value.
db::SqlCondition both(const db::SqlCondition& a, const db::SqlCondition& b) {
    if (a.sql.isEmpty())
        return b;
    if (b.sql.isEmpty())
        return a;
    return {QStringLiteral("(%1) AND (%2)").arg(a.sql, b.sql), a.params + b.params};
}

const QString kNotUsed = QString::fromLatin1(F::artikel::art_lerledigt);
const QString kBlocked = QString::fromLatin1(F::adresse::adr_lsperre2);
const QString kBlockText = QString::fromLatin1(F::adresse::adr_msperre);

}  // namespace

// The parameter has been moved from, so the body reads config_. A field that fills two roles, such
// as number and shown field in one, is selected once whatever its letter case. The extra flag
// columns are the ones rowOf reads back under the same conditions.
LookupSearch::LookupSearch(db::Database& db, LookupConfig config) : db_(db), config_(std::move(config)) {
    for (const QString& c : {config_.idField, config_.numberField, config_.shownField})
        if (!columns_.contains(c, Qt::CaseInsensitive))
            columns_ << c;
    if (config_.articles())
        columns_ << kNotUsed;
    if (config_.addresses())
        columns_ << kBlocked << kBlockText;
}

// Needs a valid configuration: the table and its number field are looked up in the catalog and
// used directly. nullopt means the text cannot be a number of this table, and callers then go on
// to the shown field or report no match.
std::optional<db::SqlCondition> LookupSearch::numberCondition(const QString& text, bool prefix) const {
    const db::TableMeta* meta = db_.catalog()->table(config_.table);
    const db::FieldMeta& f = *meta->field(config_.numberField);
    const QString t = db::rightTrimmed(text).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (f.type == db::FieldType::Character || f.type == db::FieldType::Memo) {
        // A typed beginning of a number matches in any letter case ("a-0" finds "A-00001").
        if (prefix)
            return db::beginsWithFolded(db_.engine(), f.name, t);
        return db::SqlCondition{db::Database::quote(f.name) + QStringLiteral(" = ?"), {t}};
    }
    // A number field takes only numbers, matched exactly.
    bool ok = false;
    // The prefix flag has no effect here: "12" finds 12 but not 120, and "12a" gives no condition
    // at all.
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return db::SqlCondition{db::Database::quote(f.name) + QStringLiteral(" = ?"), {n}};
}

std::unique_ptr<db::ListCursor> LookupSearch::list(const db::SqlCondition& base, const db::SqlCondition& match,
                                                   const QString& orderField, int pageSize) const {
    const db::SqlCondition where = both(base, match);
    db::ListSpec spec;
    spec.table = config_.table;
    spec.columns = columns_;
    spec.where = where.sql;
    spec.params = where.params;
    spec.order = {{orderField, false}};
    spec.pageSize = pageSize;
    return std::make_unique<db::ListCursor>(db_, spec);
}

// One hit in the number field is enough to leave out the shown field, so the two kinds of match
// are never mixed in one list. The number search trims the text; the shown search takes it as
// passed.
std::unique_ptr<db::ListCursor> LookupSearch::typeAhead(const QString& text, int pageSize) const {
    if (const auto byNumber = numberCondition(text, true)) {
        auto rows = list(config_.search, *byNumber, config_.numberField, pageSize);
        if (rows->rowCount() > 0)
            return rows;
    }
    return list(config_.search, db::beginsWithFolded(db_.engine(), config_.shownField, text), config_.shownField, pageSize);
}

// The rows must come from list(), which selects the columns asked for here. For other tables the
// flags keep their defaults, so resolve can test them without knowing the table.
LookupRow LookupSearch::rowOf(const db::ListCursor& rows, int row) const {
    LookupRow r;
    r.id = rows.value(row, rows.columnIndex(config_.idField)).toInt();
    r.shown = rows.value(row, rows.columnIndex(config_.shownField)).displayText();
    r.number = rows.value(row, rows.columnIndex(config_.numberField)).displayText();
    if (config_.articles())
        r.notUsed = rows.value(row, rows.columnIndex(kNotUsed)).toBool();
    if (config_.addresses()) {
        r.supplierBlocked = rows.value(row, rows.columnIndex(kBlocked)).toBool();
        r.blockText = rows.value(row, rows.columnIndex(kBlockText)).toString();
    }
    return r;
}

// Reads one row, so when several match, the order field decides which one wins. It searches the
// offer condition, which still includes articles no longer used; resolve depends on that to find
// them and warn.
std::optional<LookupRow> LookupSearch::first(const db::SqlCondition& where, const QString& orderField) const {
    const auto rows = list(config_.offer, where, orderField, 1);
    if (rows->rowCount() == 0)
        return std::nullopt;
    return rowOf(*rows, 0);
}

std::optional<LookupRow> LookupSearch::find(qint64 id) const {
    if (!config_.valid() || id == 0)
        return std::nullopt;
    return first({db::Database::quote(config_.idField) + QStringLiteral(" = ?"), {id}}, config_.idField);
}

std::optional<LookupRow> LookupSearch::matchNumber(const QString& text) const {
    const auto exact = numberCondition(text, false);
    return exact ? first(*exact, config_.numberField) : std::nullopt;
}

std::optional<LookupRow> LookupSearch::matchNumberPrefix(const QString& text) const {
    const auto prefix = numberCondition(text, true);
    if (!prefix)
        return std::nullopt;
    // Only a beginning that names one number: of several the user chooses in the list.
    const auto rows = list(config_.offer, *prefix, config_.numberField, 2);
    if (rows->rowCount() != 1)
        return std::nullopt;
    return rowOf(*rows, 0);
}

std::optional<LookupRow> LookupSearch::matchShown(const QString& text) const {
    return first(db::beginsWithFolded(db_.engine(), config_.shownField, text), config_.shownField);
}

// The order of the checks matters. Empty text is settled first, so a mandatory field refuses it
// even where free text is allowed. Free text comes before the validity check and therefore works
// without a usable configuration. Refused results carry the current id back, whereas Cleared,
// FreeText and NoMatch leave it at 0.
LookupResolution LookupSearch::resolve(const QString& typed, qint64 currentId, const LookupRules& rules) const {
    LookupResolution r;
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        if (rules.pflichtfeld) {
            frame::basemsgbox(QStringLiteral("Pflichtfelder müssen ausgefüllt werden"), frame::IconExclamation);
            r.outcome = LookupOutcome::Refused;
            r.id = currentId;
            return r;
        }
        r.outcome = LookupOutcome::Cleared;
        return r;
    }
    if (rules.freeText) {
        r.outcome = LookupOutcome::FreeText;
        r.shown = text;
        return r;
    }
    if (!config_.valid()) {
        frame::basemsgbox(config_.error, frame::IconExclamation);
        r.outcome = LookupOutcome::Refused;
        r.id = currentId;
        return r;
    }
    // Keeps the current entry when its shown text was not altered. Without this, two rows both
    // shown as "Meyer" with ids 5 and 9 could switch from 9 to 5 on leaving the box, since the
    // search takes the first match. It also spares the user the block and no-longer-used messages
    // for an unchanged entry.
    if (currentId != 0)
        if (const auto current = find(currentId); current && current->shown == text) {
            r.id = currentId;
            r.shown = current->shown;
            return r;
        }
    // From strictest to loosest: a later search runs only if the earlier ones found nothing, so an
    // exact number beats a longer number or a name beginning with the same text.
    auto row = matchNumber(text);
    if (!row)
        row = matchNumberPrefix(text);
    if (!row)
        row = matchShown(text);
    if (row) {
        if (rules.lchecklieferant && row->supplierBlocked) {
            frame::basemsgbox(QStringLiteral("Lieferant ist gesperrt") + QLatin1Char('\r') + row->blockText,
                              frame::IconStop, QStringLiteral("Sperre"));
            r.outcome = LookupOutcome::Refused;
            r.id = currentId;
            return r;
        }
        // A notice only: the article is still accepted as Found, unlike the blocked supplier
        // above.
        if (row->notUsed)
            frame::basemsgbox(QStringLiteral("Dieser Artikel soll nicht mehr verwendet werden!"), frame::IconExclamation,
                              QStringLiteral("Nicht mehr verwenden"));
        r.outcome = LookupOutcome::Found;
        r.id = row->id;
        r.shown = row->shown;
        return r;
    }
    if (rules.lautoanlegen && config_.articles()) {
        // Set before the question, so answering no or a failed creation ends as NoMatch with id 0
        // and without the invalid-input message below.
        r.outcome = LookupOutcome::NoMatch;
        if (frame::basemsgbox(QStringLiteral("Möchten Sie diesen Artikel neu anlegen"),
                              frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Anlegen")) == frame::ResultYes) {
            r.id = createArticle(text, rules.user);
            if (r.id != 0) {
                r.outcome = LookupOutcome::Created;
                r.shown = text;
            }
        }
        return r;
    }
    frame::basemsgbox(QStringLiteral("ungültige Eingabe"), frame::IconExclamation);
    r.outcome = LookupOutcome::NoMatch;
    return r;
}

// Returns the new article's id, or 0 when the commit fails, after showing the error. The caller
// takes 0 as not created.
qint64 LookupSearch::createArticle(const QString& text, int user) const {
    const QString live = QStringLiteral(" AND \"row_deleted\" = ") + db_.falseLiteral();
    // The live unit of type 4 with the lowest id becomes the default for both unit fields. If
    // there is none, the value converts to 0.
    const qint64 unit = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 4", F::mengeneinheit::ein_nid,
                                               F::mengeneinheit::kTable, F::mengeneinheit::ein_ntyp) +
                                       live + db::sqlText(u" ORDER BY {} LIMIT 1", F::mengeneinheit::ein_nid))
                             .toLongLong();
    db::DataSession session(db_);
    // Attached before the record is created, so the hooks are in place for the creation as well as
    // the commit.
    frame::attachStandardHooks(session, user);
    const QString alias = QString::fromLatin1(F::artikel::kTable);
    const qint64 id = frame::neuer_datensatz(session, alias, QString::fromLatin1(F::artikel::art_nid));
    db::Cursor& c = *session.cursor(alias);
    // The typed text fills both fields, whichever of them the box searched.
    c.setValue(QString::fromLatin1(F::artikel::art_ckbez), text);
    c.setValue(QString::fromLatin1(F::artikel::art_cname), text);
    c.setValue(QString::fromLatin1(F::artikel::art_neinid), unit);
    c.setValue(QString::fromLatin1(F::artikel::art_neinid2), unit);
    c.setValue(QString::fromLatin1(F::artikel::art_ngewart), 1);
    const db::CommitResult result = session.commitAll();
    if (!result) {
        frame::basemsgbox(result.error, frame::IconExclamation, QStringLiteral("Anlegen"));
        return 0;
    }
    return id;
}

// Works in three stages: open the alias if it is missing, move within a cursor keyed by the id
// field, or else search and possibly reload a cursor with another key. When the id cannot be
// found, the cursor ends on no row, so that bound fields do not go on showing the previous entry.
db::Cursor* LookupSearch::position(db::DataSession& session, qint64 id) const {
    if (!config_.valid())
        return nullptr;
    const db::OpenSpec byId = db::OpenSpec::byKey(config_.idField, id);
    db::Cursor* c = session.cursor(config_.alias);
    if (!c) {
        // The table holds no row of key 0 (no entry chosen): the cursor is opened empty,
        // without asking the table.
        const bool keinEintrag =
            id == 0 && session.tableMeta(config_.table).keyField.compare(config_.idField, Qt::CaseInsensitive) == 0;
        c = &session.openTable(config_.table, config_.alias, keinEintrag ? db::OpenSpec::none() : byId);
        c->first();
        return c;
    }
    // A cursor without a table yields an empty key and so takes the general path below.
    const QString key = c->table() ? c->table()->keyField : QString();
    if (key.compare(config_.idField, Qt::CaseInsensitive) == 0) {
        // No entry (0) is looked for among the rows read only: the table holds no row of id 0,
        // and each refresh of an empty box would ask it again.
        if (id == 0)
            c->locate([&key](const db::Cursor& r) { return r.value(key).toInt() == 0; });
        else
            c->locateById(id);  // no row for an id that is gone
        return c;
    }
    const QString field = config_.idField;
    // Rows already loaded are tried first, which saves a query. Id 0 skips this scan.
    if (c->hasField(field) && id != 0 && c->locate([&](const db::Cursor& r) { return r.value(field).toInt() == id; }))
        return c;
    // A requery replaces the cursor's rows, so it is kept to table cursors without pending
    // changes. If it is not allowed or fails, control falls through to the last step.
    if (!c->hasPendingChanges() && c->kind() == db::CursorKind::Table && c->requery(byId)) {
        c->first();
        return c;
    }
    c->locate([](const db::Cursor&) { return false; });  // past the end: no row
    return c;
}

}  // namespace mivo::ui
