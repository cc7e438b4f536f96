#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::views {

// The start page of a group whose registry row names a template (`chtml`), without its widget.

// The link actions behind "Tessavorn:", each with one fixed wording: the action's name and its
// whole numbers in brackets, "Tessavorn:position(15)", "Tessavorn:kapadetails2(3,17)".
enum class LinkAction { Auftrag, Position, Aufgabe, Kapadetails, Kapadetails2 };
struct StartLink {
    LinkAction action = LinkAction::Auftrag;
    qint64 first = 0;
    qint64 second = 0;
};
inline constexpr const char* kLinkScheme = "Tessavorn:";

// The link target of an action.
QString linkTarget(const StartLink& link);
// One line of a page: the anchor with the escaped visible text, and a line break.
QString linkLine(const StartLink& link, const QString& text);
// The action a link target names: the scheme (in any case), blanks, then exactly one action
// with its count of positive whole numbers below 2^31; anything else is no action.
std::optional<StartLink> parseLink(const QString& target);

// What a followed link does besides opening the forms `auftrag`, `position` and `aufgab`: the
// capacity page's fold handlers (a page without them does nothing for those links).
struct LinkHandlers {
    std::function<void(qint64 group)> kapadetails;
    std::function<void(qint64 group, qint64 person)> kapadetails2;
};
void runLink(const StartLink& link, const LinkHandlers& handlers = {});

// The five values of the page with their titles and the date: `termine`, `termine_text`,
// `nachrichten`, `nachrichten_text`, `aufgaben`, `aufgaben_text`, `datum`. `allTasks` is the
// global setting "start_alltasks" "1": tasks of any date.
QHash<QString, QString> startPageValues(db::Database& db, qint64 userId, const QDate& today, bool allTasks);

// The template text with each "<<name>>" of `values` replaced by its value, in one pass (a
// value is never read as a template); a name that is not a value leaves nothing.
QString mergeTemplate(const QString& text, const QHash<QString, QString>& values);

// `startseite(cdatei, lsingle, lappend)`: merges the template into `tempFolder` (beside copies
// of the files of the template's folder unless `single`; appended to an existing page with
// `append`) and answers the written page; a template without a folder part is answered as it
// stands, unmerged. None when the template does not exist or the page cannot be written.
std::optional<QString> startseite(const QString& cdatei, bool single, bool append, const QHash<QString, QString>& values,
                                  const QString& tempFolder);

}  // namespace mivo::navigator::views
