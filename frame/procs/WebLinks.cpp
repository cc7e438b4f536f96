/*
 * Builds links for the map, the web search and the online help from configurable base addresses,
 * and opens them. Opening goes through openUrl, which uses the function set with setUrlOpener or
 * else the desktop. helpTopic only searches the index it is given; its result can serve as the
 * topic for onlinehilfe.
 */
#include "frame/procs/WebLinks.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/hooks/HookCatalog.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace mivo::frame {
namespace {

UrlOpenerFn& opener() {
    static UrlOpenerFn fn;
    return fn;
}
// Without an opener of its own the desktop opens the link, so the hook is never empty.
const hooks::Declaration kHooks("frame", {{"urlOpener", [] { return true; }}});

// Accepts a base with or without a trailing slash. Only values are encoded, so path and keys must
// already be fit for a URL.
QUrl withQuery(const QString& base, const QString& path, const QList<QPair<QString, QString>>& items) {
    QUrl url(base.endsWith(QLatin1Char('/')) ? base + path : base + QLatin1Char('/') + path);
    QStringList parts;
    // Encoding each value before joining keeps its own "&" or "=" from splitting the query: "A &
    // B" becomes "A%20%26%20B".
    for (const auto& [k, v] : items)
        parts << k + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(v));
    // The parts are already percent-encoded, so the query is handed over as finished text.
    url.setQuery(parts.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

}  // namespace

QString mapServiceBase() { return getglobsetting(QStringLiteral("Kartendienst"), QStringLiteral("https://maps.google.de")); }
QString webSearchBase() { return getglobsetting(QStringLiteral("Websuche"), QStringLiteral("https://www.google.de")); }
QString onlineHelpBase() { return getglobsetting(QStringLiteral("Onlinehilfe"), QStringLiteral("https://hilfe.mivo.de")); }

QUrl googlemapsUrl(const QString& street, const QString& postcode, const QString& town) {
    // "Hauptstr. 1", "50667" and "Köln" give "Hauptstr. 1,50667 Köln"; the comma and the blank
    // stay even when a part is empty.
    const QString q = street.trimmed() + QLatin1Char(',') + postcode.trimmed() + QLatin1Char(' ') + town.trimmed();
    return withQuery(mapServiceBase(), QStringLiteral("maps"),
                     {{QStringLiteral("f"), QStringLiteral("q")}, {QStringLiteral("source"), QStringLiteral("s_q")},
                      {QStringLiteral("hl"), QStringLiteral("de")}, {QStringLiteral("geocode"), QString()},
                      {QStringLiteral("q"), q}});
}

QUrl googleSearchUrl(const QString& text) {
    return withQuery(webSearchBase(), QStringLiteral("search"), {{QStringLiteral("q"), text.trimmed()}});
}

QUrl onlineHelpUrl(const QString& topic) {
    const QString base = onlineHelpBase();
    // The topic "Auftrag Neu" becomes "auftrag%20neu.htm". A slash inside a topic is encoded too,
    // so it does not add a folder level.
    const QString page = topic.trimmed().isEmpty() ? QStringLiteral("index.html")
                                                   : QString::fromLatin1(QUrl::toPercentEncoding(topic.trimmed().toLower())) +
                                                         QStringLiteral(".htm");
    return QUrl(base.endsWith(QLatin1Char('/')) ? base + page : base + QLatin1Char('/') + page);
}

void setUrlOpener(UrlOpenerFn fn) { opener() = std::move(fn); }

// Setting an empty function brings back opening through the desktop.
bool openUrl(const QUrl& url) { return opener() ? opener()(url) : QDesktopServices::openUrl(url); }

void googlemaps(const QString& street, const QString& postcode, const QString& town) {
    openUrl(googlemapsUrl(street, postcode, town));
}

void GoogleSearch(const QString& text) { openUrl(googleSearchUrl(text)); }

void hilfe(const QString& file) {
    const QString folder = QDir(appContext().paths.cdefpath).filePath(QStringLiteral("Hilfe"));
    // Only the file name is kept, so a path passed in still leads to the folder "Hilfe".
    openUrl(QUrl::fromLocalFile(QDir(folder).filePath(QFileInfo(file).fileName())));
}

QString helpTopic(const std::vector<HelpIndexRow>& index, const QString& form, int type, const QString& key, int page) {
    const QString f = form.trimmed().toLower();
    if (f.isEmpty())
        return {};
    // The first matching row in index order wins, and its page name comes back trimmed and in
    // lower case.
    auto find = [&](auto match) -> QString {
        for (const HelpIndexRow& r : index)
            if (match(r))
                return r.html.trimmed().toLower();
        return QString();
    };
    // Type 0 ignores the page. The key is compared with its case, unlike the form.
    if (type == 0)
        return find([&](const HelpIndexRow& r) {
            return r.form.trimmed().toLower() == f && r.key.trimmed() == key.trimmed() && r.type == 0;
        });
    QString t = find([&](const HelpIndexRow& r) { return r.form.trimmed().toLower() == f && r.type == type && r.page == page; });
    // Also reached when the exact row exists but has no page name. A request for page 3 without a
    // result then tries the row for page 0.
    if (t.isEmpty())
        t = find([&](const HelpIndexRow& r) { return r.form.trimmed().toLower() == f && r.type == type && r.page == 0; });
    return t;
}

void onlinehilfe(const QString& topic) {
    if (!openUrl(onlineHelpUrl(topic)))
        basemsgbox(QStringLiteral("Onlinehilfe konnte nicht aufgerufen werden!\n\n%1").arg(onlineHelpUrl(topic).toString()),
                   IconExclamation, QStringLiteral("mivo"));
}

}  // namespace mivo::frame
