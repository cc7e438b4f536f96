/*
 * Draws one week of capacity data as an HTML page below two arrow buttons. refresh and the arrows
 * set the Monday shown, a link on the page may change the fold state, and these paths end in
 * zeichnen, which rebuilds the whole page from the database. The database pointer is set in
 * refresh alone, so before that the week label can move but no page appears. The fold state
 * belongs to the view and outlives week steps and further refreshes.
 */
#include "navigator/views/forms/KapazitaetView.h"

#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "navigator/views/KapazitaetDaten.h"
#include "navigator/views/KapazitaetSeite.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo::navigator::views {

KapazitaetView::KapazitaetView(QWidget* parent) : ListView(parent) {
    setObjectName(QStringLiteral("kapazitaet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    auto* links = new QPushButton(QStringLiteral("<"), this);
    links->setObjectName(QStringLiteral("links"));
    links->setToolTip(QStringLiteral("Vorherige Woche"));
    auto* rechts = new QPushButton(QStringLiteral(">"), this);
    rechts->setObjectName(QStringLiteral("rechts"));
    rechts->setToolTip(QStringLiteral("Nächste Woche"));
    for (QPushButton* b : {links, rechts})
        b->setFixedWidth(28);
    wochenText_ = new QLabel(this);
    wochenText_->setObjectName(QStringLiteral("jahr"));
    row->addWidget(links);
    row->addWidget(wochenText_);
    row->addWidget(rechts);
    row->addStretch(1);
    column->addLayout(row);
    hinweis_ = new QLabel(this);
    hinweis_->setObjectName(QStringLiteral("hinweis"));
    hinweis_->hide();
    column->addWidget(hinweis_);
    web_ = new QTextBrowser(this);
    web_->setObjectName(QStringLiteral("web"));
    // With link opening off, the browser stays on its page but still emits anchorClicked, which is
    // how folgen gets the click. Left on, it would try to load the link's target as a new
    // document.
    web_->setOpenLinks(false);
    web_->setOpenExternalLinks(false);
    column->addWidget(web_, 1);
    connect(links, &QPushButton::clicked, this, [this] { woche(-1); });
    connect(rechts, &QPushButton::clicked, this, [this] { woche(1); });
    connect(web_, &QTextBrowser::anchorClicked, this, &KapazitaetView::folgen);
}

// Needs request.list. Each day of a week leads to the same Monday: Qt counts Monday as 1, so a
// Wednesday (3) moves by 1 - 3 = -2 days and a Sunday (7) by -6. An invalid date falls back to
// today.
void KapazitaetView::refresh(const ViewRequest& request) {
    db_ = request.list->db;
    const QDate d = request.list->date.isValid() ? request.list->date : QDate::currentDate();
    montag_ = d.addDays(1 - d.dayOfWeek());
    zeichnen();
}

void KapazitaetView::woche(int wochen) {
    montag_ = montag_.addDays(7 * wochen);
    zeichnen();
}

void KapazitaetView::folgen(const QUrl& ziel) {
    const std::optional<Seitenaktion> a = seitenaktion(ziel.toString());
    if (!a)
        return;
    switch (a->art) {
    case Seitenaktion::Gruppe:
        falten_.kapadetails(a->a);
        zeichnen();
        break;
    case Seitenaktion::Werker:
        falten_.kapadetails2(a->a, a->b);
        zeichnen();
        break;
    case Seitenaktion::Position:
        nav::openEntryForm({QStringLiteral("position"), {a->a}, false, false});
        break;
    }
}

void KapazitaetView::zeichnen() {
    // The week's year can differ from the year of its Monday, so it is taken from weekNumber:
    // Monday 30 December 2024 gives week 1 of 2025, shown as "KW 01/2025".
    kw_ = montag_.weekNumber(&jahr_);
    wochenText_->setText(QStringLiteral("KW %1/%2").arg(kw_, 2, 10, QLatin1Char('0')).arg(jahr_));
    if (!db_)
        return;
    const Kapazitaetswoche w = kapazitaetLaden(*db_, kw_, jahr_);
    hinweis_->setText(w.routineFehlt ? nav::notAvailableText(QStringLiteral("Kapazitätsberechnung")) : QString());
    hinweis_->setVisible(w.routineFehlt);
    const frame::Paths& paths = frame::appContext().paths;
    const QString ordner = kapazitaetsvorlagen(paths.cdefpath);
    const std::optional<QString> html = kapazitaetsseite(w, falten_, vorlageLesen(QDir(ordner).filePath(QStringLiteral("table.htm"))),
                                                         vorlageLesen(QDir(ordner).filePath(QStringLiteral("index.htm"))));
    // Without a template the page stays as it was.
    if (!html)
        return;
    const QString temp = paths.ctempdir.isEmpty() ? QDir(QDir::tempPath()).filePath(QStringLiteral("mivo")) : paths.ctempdir;
    seiteAblegen(ordner, temp, *html);
    // setHtml puts the view back at the top, so the position is read before it and restored after
    // it. The search paths also have to be in place first, because relative resources of the page
    // are looked up there, in temp before ordner.
    const int oben = web_->verticalScrollBar() ? web_->verticalScrollBar()->value() : 0;
    web_->setSearchPaths({temp, ordner});
    web_->setHtml(*html);
    // Opening a line keeps the page where the user was.
    web_->verticalScrollBar()->setValue(oben);
}

void registerKapazitaetView() {
    registerView({QStringLiteral("kapazitaet"),
                  [](const ViewRequest& r) { return r.list->registryForm.startsWith(QLatin1String("kapazitaet"), Qt::CaseInsensitive); },
                  [](QWidget* parent) -> ListView* { return new KapazitaetView(parent); }, false});
}

}  // namespace mivo::navigator::views
