#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace mivo::frame {

// Addresses of the web map, the web search and the online help: global settings with these
// defaults ("Kartendienst", "Websuche", "Onlinehilfe").
QString mapServiceBase();
QString webSearchBase();
QString onlineHelpBase();

// The texts go in as encoded query values, never as raw URL text.
QUrl googlemapsUrl(const QString& street, const QString& postcode, const QString& town);
QUrl googleSearchUrl(const QString& text);
// The topic page (topic + ".htm") of the help site, or its "index.html" without a topic.
QUrl onlineHelpUrl(const QString& topic);

// Opens a URL in the default browser; replaceable for tests. False when it could not be opened.
using UrlOpenerFn = std::function<bool(const QUrl&)>;
void setUrlOpener(UrlOpenerFn fn);
bool openUrl(const QUrl& url);

void googlemaps(const QString& street, const QString& postcode, const QString& town);
void GoogleSearch(const QString& text);

// `hilfe`: opens the help document (default "mivo-Hilfe.pdf") of the folder "Hilfe" below the
// program folder with its associated program.
void hilfe(const QString& file = QStringLiteral("mivo-Hilfe.pdf"));

// One row of the help index `documentation`.
struct HelpIndexRow {
    QString form;
    int type = 0;
    int page = 0;
    QString key;
    QString html;
};
// The topic for the active form: type 0 by form and key; other types by form, type and page,
// falling back to page 0. Empty when none.
QString helpTopic(const std::vector<HelpIndexRow>& index, const QString& form, int type, const QString& key, int page);
// Opens the topic page; shows "Onlinehilfe konnte nicht aufgerufen werden!" when that fails.
void onlinehilfe(const QString& topic);

}  // namespace mivo::frame
