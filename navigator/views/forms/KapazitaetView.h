#pragma once

#include "navigator/views/KapazitaetFalten.h"
#include "navigator/views/forms/ListView.h"

#include <QDate>

class QLabel;
class QTextBrowser;
class QUrl;

namespace mivo::navigator::views {

// The capacity overview of one ISO week as a page in place of the list: one line per capacity
// group, opened into its workers and a worker into his plan rows by the page's links. The
// links are handled here ("Tessavorn:"), never followed as addresses.
class KapazitaetView : public ListView {
    Q_OBJECT
public:
    explicit KapazitaetView(QWidget* parent = nullptr);
    void refresh(const ViewRequest& request) override;

    QTextBrowser* browser() const { return web_; }
    int kw() const { return kw_; }
    int jahr() const { return jahr_; }
    // Moves the week shown by `wochen` weeks.
    void woche(int wochen);
    // Follows a link of the page; anything but the page's own actions does nothing.
    void folgen(const QUrl& ziel);

private:
    void zeichnen();

    db::Database* db_ = nullptr;
    QDate montag_;
    int kw_ = 0, jahr_ = 0;
    Kapazitaetsfalten falten_;
    QTextBrowser* web_ = nullptr;
    QLabel* wochenText_ = nullptr;
    QLabel* hinweis_ = nullptr;
};

// The registry entry "kapazitaet": nodes whose registry form begins with "kapazitaet".
void registerKapazitaetView();

}  // namespace mivo::navigator::views
