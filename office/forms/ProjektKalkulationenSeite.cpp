/*
 * Shows the calculations of one revision of the project as a table with a tab for each revision,
 * and starts the actions on them. k_ holds the rows, the revisions and the sum; anzeigen rebuilds
 * the display from it, so each change goes to k_ first and is then shown. Actions that open
 * another form save the project before and call aktivieren afterwards to load the rows again.
 * Copying, deleting and making a revision let the user tick rows in a shared list, which hands
 * back indices into k_.zeilen().
 */
#include "office/forms/ProjektKalkulationenSeite.h"

#include "frame/forms/LoeschenDialogs.h"
#include "frame/nav/EntryForms.h"
#include "office/forms/ProjektSeitenHilfe.h"
#include "office/projects/ProjektSpeichern.h"
#include "office/projects/Projekt.h"
#include "output/PrintContext.h"
#include "output/Programmkontext.h"
#include "output/ReportRun.h"
#include "sales/print/DrucklaufDaten.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/report/Rows.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;

namespace {

constexpr int kAuswahlSpalte = 4;
const QColor kDunkelrot(139, 0, 0);

ProjektKalkulationenSeite::Ankreuzliste& liste() {
    // A function-local static, so there is one list for all pages, and setAnkreuzliste replaces it
    // for all of them. It returns true when the user cancelled.
    static ProjektKalkulationenSeite::Ankreuzliste l = [](db::DataSession& s, const QString& caption) {
        return frame::loeschen(s, caption, false, QApplication::activeWindow());
    };
    return l;
}

}  // namespace

void ProjektKalkulationenSeite::setAnkreuzliste(Ankreuzliste l) { liste() = std::move(l); }

// k_ is given the project's save as a function, so that it can trigger a save itself without
// knowing the page.
ProjektKalkulationenSeite::ProjektKalkulationenSeite(projects::Projekt& projekt, QWidget* parent)
    : ProjektSeite(projekt, parent), k_(projekt, [this] { return projects::projektSpeichern(projekt_); }) {
    setObjectName(QStringLiteral("kalkulationen"));
    auto* seite = new QVBoxLayout(this);
    revisionen = new QTabBar(this);
    revisionen->setObjectName(QStringLiteral("revisionen"));
    revisionen->addTab(QStringLiteral("aktuelle Kalkulation"));
    seite->addWidget(revisionen);
    auto* mitte = new QHBoxLayout;
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid1"));
    grid->setColumnCount(5);
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("Nr."), QStringLiteral("Rev."), QStringLiteral("Beschreibung"), QStringLiteral("Preis"), QStringLiteral("Auswahl")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Table row i must stay k_.zeilen()[i]: the click handlers and kopierenKlick use the table's
    // row number directly as index.
    grid->setSortingEnabled(false);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    mitte->addWidget(grid, 1);
    auto* knoepfe = new QVBoxLayout;
    auto knopf = [&](ui::BaseButton*& b, const QString& text, const QString& tipp = {}) {
        b = new ui::BaseButton(text, this);
        if (!tipp.isEmpty())
            b->setToolTip(tipp);
        knoepfe->addWidget(b);
    };
    knopf(hinzufuegen, QStringLiteral("Hinzufügen"), QStringLiteral("Aus anderen Aufträgen hinzufügen"));
    knopf(kopieren, QStringLiteral("Kopieren"));
    knopf(neu, QStringLiteral("Neue Kalkulation"));
    knopf(loeschen, QStringLiteral("Löschen"));
    knopf(drucken, QStringLiteral("Drucken"));
    knoepfe->addSpacing(12);
    knopf(neueRevision, QStringLiteral("Neue Revision"));
    knopf(aktuelleRevision, QStringLiteral("aktuelle Revision"));
    knoepfe->addStretch(1);
    mitte->addLayout(knoepfe);
    seite->addLayout(mitte, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(new QLabel(QStringLiteral("Summe"), this));
    summe = new QLineEdit(this);
    summe->setObjectName(QStringLiteral("summe"));
    summe->setReadOnly(true);
    summe->setAlignment(Qt::AlignRight);
    summe->setMaximumWidth(140);
    unten->addWidget(summe);
    unten->addSpacing(140);
    seite->addLayout(unten);

    connect(revisionen, &QTabBar::currentChanged, this, [this](int tab) {
        // baue_ keeps out the signals that anzeigen causes while it rebuilds the tabs; -1 is what
        // Qt reports once the last tab is removed.
        if (baue_ || tab < 0)
            return;
        k_.aktivieren(tab);
        anzeigen();
    });
    connect(grid, &QTableWidget::cellClicked, this, [this](int zeile, int spalte) {
        if (spalte != kAuswahlSpalte || projekt_.lreadonly)
            return;
        k_.auswahlUmschalten(zeile);
        anzeigen();
    });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int spalte) {
        // The selection column is left out, as its clicks already switch the row on or off.
        if (spalte != kAuswahlSpalte)
            oeffnen(zeile);
    });
    connect(hinzufuegen, &QPushButton::clicked, this, &ProjektKalkulationenSeite::hinzufuegenKlick);
    connect(neu, &QPushButton::clicked, this, &ProjektKalkulationenSeite::neuKlick);
    connect(kopieren, &QPushButton::clicked, this, &ProjektKalkulationenSeite::kopierenKlick);
    connect(loeschen, &QPushButton::clicked, this, &ProjektKalkulationenSeite::loeschenKlick);
    connect(neueRevision, &QPushButton::clicked, this, &ProjektKalkulationenSeite::neueRevisionKlick);
    connect(drucken, &QPushButton::clicked, this, &ProjektKalkulationenSeite::druckenKlick);
    connect(aktuelleRevision, &QPushButton::clicked, this, [this] {
        if (k_.zurAktuellenMachen())
            anzeigen();
    });
}

void ProjektKalkulationenSeite::aktivieren() {
    // The first time the tab bar holds just the tab from the constructor, which says nothing about
    // a revision, so -1 leaves the choice to k_. Later the revision the user was looking at is
    // kept.
    k_.aktivieren(aktiviert_ ? revisionen->currentIndex() : -1);
    aktiviert_ = true;
    anzeigen();
}

void ProjektKalkulationenSeite::anzeigen() {
    // removeTab, addTab and setCurrentIndex can emit currentChanged, whose handler calls anzeigen
    // again; the flag stops that until the tabs are complete.
    baue_ = true;
    const QStringList tabs = k_.tabs();
    // The tabs are made anew only if their number or the first caption differs; otherwise just
    // selection and colours are set.
    if (revisionen->count() != tabs.size() || revisionen->tabText(0) != tabs.value(0)) {
        while (revisionen->count() > 0)
            revisionen->removeTab(0);
        for (const QString& t : tabs)
            revisionen->addTab(t);
    }
    revisionen->setCurrentIndex(k_.gezeigteRevision());
    // The current revision's tab in dark red (a tab bar has one font for all its tabs).
    for (int i = 0; i < revisionen->count(); ++i)
        revisionen->setTabTextColor(i, i == k_.aktuelleRevision() ? kDunkelrot : palette().color(QPalette::WindowText));
    baue_ = false;

    const std::vector<projects::Kalkulationszeile>& z = k_.zeilen();
    grid->setRowCount(int(z.size()));
    for (int i = 0; i < int(z.size()); ++i) {
        const projects::Kalkulationszeile& r = z[std::size_t(i)];
        const QString werte[] = {r.nummer, projects::revisionsbuchstabe(r.revision), r.beschreibung, betragText(r.preis()), QString()};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(werte[c]);
            QFont f = grid->font();
            // A row that is not selected is struck through, and one with angeboten above 0 is bold
            // and dark red. The two are independent, so a row can show both.
            f.setStrikeOut(!r.auswahl);
            if (r.angeboten > 0) {
                f.setBold(true);
                item->setForeground(kDunkelrot);
            }
            item->setFont(f);
            if (c == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == kAuswahlSpalte)
                item->setCheckState(r.auswahl ? Qt::Checked : Qt::Unchecked);
            grid->setItem(i, c, item);
        }
    }
    grid->resizeColumnToContents(0);
    summe->setText(betragText(k_.summe()));
    // Read-only disables the buttons that change something; "Drucken" is not in the list and stays
    // usable.
    const bool schreiben = !projekt_.lreadonly;
    for (ui::BaseButton* b : {hinzufuegen, kopieren, neu, loeschen, neueRevision, aktuelleRevision})
        b->setEnabled(schreiben);
}

std::vector<int> ProjektKalkulationenSeite::alleZeilen() const {
    std::vector<int> r;
    for (int i = 0; i < int(k_.zeilen().size()); ++i)
        r.push_back(i);
    return r;
}

// Offers the rows `zeilen` for ticking, with those in `an` ticked beforehand. The hidden column
// "zeile" carries each index through the list: with zeilen {0, 2, 3} and an {2} the second of
// three entries is ticked, and confirming it unchanged gives {2}. nullopt means cancelled, an
// empty vector means confirmed with nothing ticked.
std::optional<std::vector<int>> ProjektKalkulationenSeite::ankreuzen(const std::vector<int>& zeilen, const std::vector<int>& an) {
    db::DataSession& s = projekt_.session();
    const QString alias = QStringLiteral("curloeschen");
    // A cursor still open under this alias is closed first, so that the list starts with an empty
    // one.
    if (s.isOpen(alias))
        s.close(alias);
    db::Cursor& c = s.createCursor(alias, {{QStringLiteral("auswahl"), db::FieldType::Logical},
                                           {QString::fromUtf8(D::adt_npos), db::FieldType::Character, 30, 0, QStringLiteral("Nr.")},
                                           {QString::fromUtf8(D::adt_cprodukt), db::FieldType::Character, 80, 0, QStringLiteral("Beschreibung")},
                                           {QStringLiteral("zeile"), db::FieldType::Integer}});
    for (int i : zeilen) {
        const projects::Kalkulationszeile& r = k_.zeilen()[std::size_t(i)];
        c.append();
        // The values follow the order of the fields above; the reading below relies on it with
        // column 0 for the tick and column 3 for the index.
        c.rowAt(c.position()).values = {db::Value(std::find(an.begin(), an.end(), i) != an.end()), db::Value(r.nummer),
                                        db::Value(r.beschreibung), db::Value(i)};
    }
    c.first();
    const bool abbruch = liste()(s, QStringLiteral("Löschen"));
    std::vector<int> gewaehlt;
    if (!abbruch)
        for (int r = 0; r < c.rowCount(); ++r)
            if (c.isVisible(r) && c.value(r, 0).toBool())
                gewaehlt.push_back(int(c.value(r, 3).toInt()));
    // Closed on both ways out, and only after the ticks are copied, because `c` must not be used
    // from here on.
    s.close(alias);
    if (abbruch)
        return std::nullopt;
    return gewaehlt;
}

void ProjektKalkulationenSeite::oeffnen(int zeile) {
    // Guards the index, since the table's row number comes in unchecked.
    if (zeile < 0 || zeile >= int(k_.zeilen().size()))
        return;
    nav::openEntryForm({QStringLiteral("positionk"), {k_.zeilen()[std::size_t(zeile)].id}, true, projekt_.lreadonly});
}

void ProjektKalkulationenSeite::hinzufuegenKlick() {
    // The save comes before the arguments are put together, so the other form gets the customer
    // and aufnid as they are after it; if it fails, no form opens.
    if (!projects::projektSpeichern(projekt_))
        return;
    const qint64 kunde = projekt_.auftrag().value(QString::fromUtf8(A::auf_nadrid)).toInt();
    nav::openEntryForm({QStringLiteral("allepos"), {kunde, projekt_.aufnid, projects::kProjekt, k_.gezeigteRevision()}, true});
    aktivieren();
}

void ProjektKalkulationenSeite::neuKlick() {
    if (!projects::projektSpeichern(projekt_))
        return;
    // The leading 0 stands where oeffnen passes the id of an existing calculation; the revision
    // shown goes along.
    nav::openEntryForm({QStringLiteral("positionk"), {0, projekt_.aufnid, 0, k_.gezeigteRevision()}, true});
    // Activates again instead of only displaying, so that k_ takes in what was done in the form.
    aktivieren();
}

void ProjektKalkulationenSeite::kopierenKlick() {
    if (!projects::projektSpeichern(projekt_))
        return;
    // Only rows marked `eigen` are offered, but with their index in the full list, which is what
    // k_.kopieren is given.
    std::vector<int> eigene;
    for (int i : alleZeilen())
        if (k_.zeilen()[std::size_t(i)].eigen)
            eigene.push_back(i);
    // The current table row is ticked beforehand. Without a current row this is -1, which matches
    // no entry, and neither does a row that is not `eigen`.
    const auto gewaehlt = ankreuzen(eigene, {grid->currentRow()});
    if (!gewaehlt || gewaehlt->empty())
        return;
    k_.kopieren(*gewaehlt, k_.gezeigteRevision());
    aktivieren();
}

void ProjektKalkulationenSeite::loeschenKlick() {
    // Offers all rows with none ticked, so that only what the user picks is deleted; the project
    // is not saved before.
    const auto gewaehlt = ankreuzen(alleZeilen(), {});
    if (!gewaehlt)
        return;
    k_.loeschen(*gewaehlt);
    anzeigen();
}

void ProjektKalkulationenSeite::neueRevisionKlick() {
    if (!projects::projektSpeichern(projekt_))
        return;
    // All rows are ticked beforehand: the user takes out what the new revision is not to contain.
    // Cancelling and ticking nothing both end here.
    const auto gewaehlt = ankreuzen(alleZeilen(), alleZeilen());
    if (!gewaehlt || gewaehlt->empty())
        return;
    const int r = k_.neueRevision(*gewaehlt);
    // A negative number means that no revision was made, and the display stays as it is; otherwise
    // the page changes to the new one.
    if (r >= 0) {
        k_.aktivieren(r);
        anzeigen();
    }
}

void ProjektKalkulationenSeite::druckenKlick() {
    // Prints from the project's detail cursor, not from the table; if the cursor is not there,
    // nothing is printed.
    db::Cursor* c = projekt_.findCursor(projects::Projekt::kCurAuftragdetail);
    if (!c)
        return;
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    const report::Rows zeilen = sales::print::cursorZeilen(*c, c->alias());
    output::ReportData data;
    // Only a pointer is handed over, so `zeilen` has to live until prg_report returns.
    data.rows = &zeilen;
    output::ReportArgs args;
    args.creport = QStringLiteral("reports\\uebersicht_kalkulationen");
    output::prg_report(druck, data, args);
}

}  // namespace mivo::office::forms
