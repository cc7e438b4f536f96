/*
 * Holds the table of list cases that maps a table name to the function filling its query, together
 * with text helpers the cases share. The map is filled on first access, so lookups and
 * registrations from any place see the built-in cases. Lookups lower-case the table name, so the
 * keys have to be lower case.
 */
#include "navigator/lists/ListCases.h"

#include "platform/hooks/HookCatalog.h"

#include <QHash>

namespace mivo::navigator::lists {

namespace {
QHash<QString, ListCase>& cases() {
    static QHash<QString, ListCase> all;
    static const bool filled = [] {
        all.insert(QStringLiteral("auftrag"), salesCase);
        all.insert(QStringLiteral("adresse"), addressCase);
        all.insert(QStringLiteral("aufgaben"), taskCase);
        all.insert(QStringLiteral("person"), personCase);
        all.insert(QStringLiteral("planung"), weekPlanCase);
        all.insert(QStringLiteral("artikel"), articleCase);
        // A table named twice keeps the case inserted last.
        for (auto* group : {catalogCases, workCases, stockMovementCases, planningCases, paymentCases, workOrderCases, qualityCases, purchaseCases})
            for (auto& [table, c] : group())
                all.insert(table, std::move(c));
        return true;
    }();
    (void)filled;
    return all;
}
}  // namespace

// The pointer leads into the map, so do not hold it across registerCase().
const ListCase* caseFor(const QString& table) {
    auto it = cases().constFind(table.toLower());
    return it == cases().constEnd() ? nullptr : &it.value();
}

// The built-in cases are inserted before this one, so registering a known table replaces its case.
void registerCase(const QString& table, ListCase listCase) { cases().insert(table.toLower(), std::move(listCase)); }

namespace {
const hooks::Declaration kCases("navigator::lists::listCase", [](const QString& table) { return caseFor(table) != nullptr; });
}  // namespace

// A bare parameter in a select list has no type of its own on PostgreSQL, hence the cast.
Sql textValue(const ListQuery& query, const QString& value) {
    return Sql{query.engine() == db::Engine::PostgreSQL ? QStringLiteral("CAST(? AS text)") : QStringLiteral("?"), {value}};
}

QString sanitizedLabel(const QString& caption, const QString& replaced, bool skipUnderscoreStart) {
    QString label = caption.trimmed();
    for (QChar& c : label)
        if (replaced.isEmpty() ? !(c.isLetterOrNumber() || c == u'_') : replaced.contains(c))
            c = u'_';
    if (label.isEmpty() || label == QStringLiteral("_") || (skipUnderscoreStart && label.startsWith(u'_')))
        return {};
    // A label that reads as a positive number gets an underscore, so it is a name.
    int digits = 0;
    // With an empty `replaced`, "12 mm" becomes "12_mm", and its leading 12 makes it "12_mm_". A
    // label "0" stays as it is.
    while (digits < label.size() && label[digits].isDigit())
        ++digits;
    if (digits > 0 && label.left(digits).toLongLong() > 0)
        label += u'_';
    return label;
}

}  // namespace mivo::navigator::lists
