#pragma once

#include "navigator/views/forms/ListView.h"

#include <QUrl>

class QTextBrowser;

namespace mivo::navigator::views {

// The start page of a group whose registry row names a template (`chtml`): the merged page in
// the browser control "start"; links of the scheme "Tessavorn:" run their action and the page
// stays, other links are not followed.
class StartseiteView : public ListView {
    Q_OBJECT
public:
    explicit StartseiteView(QWidget* parent = nullptr);
    void refresh(const ViewRequest& request) override;
    QTextBrowser* browser() const { return browser_; }
    // The page shown (the merged copy in the temporary folder), empty when the template is missing.
    QString page() const { return page_; }
    void followLink(const QUrl& url);

private:
    QTextBrowser* browser_;
    QString page_;
};

// The folder of the start page templates: "html" in the program folder.
QString startPageFolder();

// Registers the start page as the view of a group whose registry row names a template.
void registerStartseiteView();

}  // namespace mivo::navigator::views
