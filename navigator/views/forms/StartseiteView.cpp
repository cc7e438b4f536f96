/*
 * Merges a group's start page template with current values and shows the result in a text browser.
 * Each refresh writes the merged page into the temporary folder and loads that copy, so the
 * template itself is not what the browser opens. Clicks do not navigate; they reach followLink,
 * which parses links of one scheme and runs their action.
 */
#include "navigator/views/forms/StartseiteView.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "navigator/views/Startseite.h"

#include <QDir>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace mivo::navigator::views {

StartseiteView::StartseiteView(QWidget* parent) : ListView(parent), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("startseite"));
    browser_->setObjectName(QStringLiteral("start"));
    // With link opening off the browser only emits anchorClicked, so a click cannot replace the
    // page before followLink has judged it.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    connect(browser_, &QTextBrowser::anchorClicked, this, &StartseiteView::followLink);
}

QString startPageFolder() {
    const QString program = frame::appContext().paths.cdefpath;
    return QDir(program.isEmpty() ? QDir::currentPath() : program).filePath(QStringLiteral("html"));
}

void StartseiteView::refresh(const ViewRequest& request) {
    frame::setStatusText(QStringLiteral("Startseite wird geladen"));
    const lists::ListRequest& r = *request.list;
    const QHash<QString, QString> values =
        startPageValues(*r.db, r.userId, QDate::currentDate(), frame::getglobsetting(QStringLiteral("start_alltasks"), QStringLiteral("0")).trimmed() == QLatin1String("1"));
    QString temp = frame::appContext().paths.ctempdir;
    if (temp.isEmpty())
        temp = QDir(QDir::tempPath()).filePath(QStringLiteral("mivo"));
    const std::optional<QString> written = startseite(QDir(startPageFolder()).filePath(r.startPage), false, false, values, temp);
    page_ = written.value_or(QString());
    if (page_.isEmpty())
        browser_->clear();  // a missing template leaves the area empty
    else {
        // setSource does not load a URL again that it already shows, and the merged copy can keep
        // its path between refreshes, so the same URL needs reload.
        const QUrl url = QUrl::fromLocalFile(page_);
        if (browser_->source() == url)
            browser_->reload();  // the page was written anew
        else
            browser_->setSource(url);
    }
    frame::setStatusText(QString());
}

void StartseiteView::followLink(const QUrl& url) {
    // The page stays whatever the link; only the scheme's fixed actions run.
    if (url.scheme().compare(QLatin1String("tessavorn"), Qt::CaseInsensitive) != 0 || url.hasQuery() || url.hasFragment())
        return;
    // QUrl lower-cases the scheme, so the link is rebuilt with the constant's spelling before
    // parsing; a query or fragment was refused above, as the path alone would lose it silently.
    if (const std::optional<StartLink> link = parseLink(QString::fromLatin1(kLinkScheme) + url.path(QUrl::FullyDecoded)))
        runLink(*link);
}

void registerStartseiteView() {
    registerView({QStringLiteral("startseite"), [](const ViewRequest& r) { return !r.list->startPage.trimmed().isEmpty(); },
                  [](QWidget* parent) -> ListView* { return new StartseiteView(parent); }});
}

}  // namespace mivo::navigator::views
