#pragma once

#include "ui/base/LookupConfig.h"

#include <QString>
#include <memory>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
class ListCursor;
}

namespace mivo::ui {

// One looked-up row as the box shows it.
struct LookupRow {
    qint64 id = 0;
    QString shown;
    QString number;
    bool notUsed = false;        // art_lerledigt
    bool supplierBlocked = false;  // adr_lsperre2
    QString blockText;           // adr_msperre
};

// What the box does on leaving, beside the typed text.
struct LookupRules {
    bool pflichtfeld = false;
    bool freeText = false;       // nosearch with a second control source: the text is kept as typed
    bool lchecklieferant = false;
    bool lautoanlegen = false;
    int user = 0;                // who creates an article
};

enum class LookupOutcome {
    Unchanged,  // the text is the shown text of the current id
    Cleared,    // empty text: no entry
    Found,
    Created,    // a new article from the text
    FreeText,   // kept as typed, no id
    NoMatch,    // "ungültige Eingabe": no id
    Refused,    // the id stays; the box keeps the focus
};

struct LookupResolution {
    LookupOutcome outcome = LookupOutcome::Unchanged;
    qint64 id = 0;
    QString shown;
    bool idChanged(qint64 before) const { return outcome != LookupOutcome::Refused && id != before; }
};

// The queries of one configured lookup box: type-ahead through the paging list cursor,
// resolution of typed text with the box's messages, and the looked-up row made current.
class LookupSearch {
public:
    LookupSearch(db::Database& db, LookupConfig config);

    const LookupConfig& config() const { return config_; }

    // The rows whose number field begins with the text; when there is none, those whose
    // shown field begins with it (both case folded). In the order of the field that matched.
    std::unique_ptr<db::ListCursor> typeAhead(const QString& text, int pageSize = 20) const;

    // The row of an id among the offered rows; nullopt for 0 or when it is not offered.
    std::optional<LookupRow> find(qint64 id) const;

    // Leaving the box with the typed text: the exact number first, then the one number it
    // begins, then the first shown value it begins (case folded). Messages and questions go
    // through the message service.
    LookupResolution resolve(const QString& typed, qint64 currentId, const LookupRules& rules) const;

    // Makes the row of the id current in the alias of the session (opened on that row when
    // the alias is not open; no row for 0). Returns the cursor; null without a valid set-up.
    db::Cursor* position(db::DataSession& session, qint64 id) const;

private:
    std::optional<LookupRow> first(const db::SqlCondition& where, const QString& orderField) const;
    std::optional<LookupRow> matchNumber(const QString& text) const;
    std::optional<LookupRow> matchNumberPrefix(const QString& text) const;
    std::optional<LookupRow> matchShown(const QString& text) const;
    std::unique_ptr<db::ListCursor> list(const db::SqlCondition& base, const db::SqlCondition& match,
                                         const QString& orderField, int pageSize) const;
    std::optional<db::SqlCondition> numberCondition(const QString& text, bool prefix) const;
    LookupRow rowOf(const db::ListCursor& list, int row) const;
    qint64 createArticle(const QString& text, int user) const;

    db::Database& db_;
    LookupConfig config_;
    QStringList columns_;
};

}  // namespace mivo::ui
