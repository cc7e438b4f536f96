/*
 * Shows an address's sales and purchase documents by kind and year, on two sides built from the
 * same HistorieSeite class. auffrischen loads the active side's documents into a session cursor,
 * curUmsatz or curEinkaufAll, from which the overview counts; a document tab fetches its own list
 * through pageumsatz when it is selected. A click in a list loads the positions, and a
 * double-click opens the document or article. Both sides share njahr and lalle. laden_ must be set
 * around a tab change made by code, or the currentChanged handlers load a second time.
 */
#include "masters/forms/AdrHistorie.h"

#include "frame/errors/UserError.h"
#include "masters/AdressHistorie.h"
#include "masters/AdresseFormStand.h"
#include "masters/forms/AdresseForm.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BasePageFrame.h"
#include "ui/base/CursorTableModel.h"
#include "frame/nav/EntryForms.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::masters {

namespace AU = mivo::fields::auftrag;
namespace BE = mivo::fields::bestell;
namespace ER = mivo::fields::eingangsrg;
namespace AD = mivo::fields::adresse;

namespace {

// UTF-8, since column titles pass through here as well as field names.
QString n(const char* name) { return QString::fromUtf8(name); }

ui::GridColumn spalte(const char* feld, const char* titel, bool tick = false) {
    return {n(feld), n(feld), n(titel), tick};
}

// nbrutto, zahldatum and nzahlbetrag are plain literals, so they must match the column names the
// cursor delivers. The three payment columns are appended only for the invoice kind, which
// pageumsatz recognises by kRechnungsArt.
std::vector<ui::GridColumn> vertriebSpalten(bool rechnungen) {
    std::vector<ui::GridColumn> s = {spalte(AU::auf_cfaufnr, "Nr."),          spalte(AU::auf_deing, "Datum"),
                                     spalte(AU::auf_derst, "Erstellt"),       spalte(AU::auf_cbetreff, "Betreff"),
                                     spalte(AU::auf_nwertv, "Wert"),          spalte("nbrutto", "Brutto"),
                                     spalte(AU::auf_nkalk2, "Kalk.Differenz"), spalte(AU::auf_lber, "Erledigt", true),
                                     spalte(AU::auf_lstorno, "Storniert", true)};
    if (rechnungen) {
        s.push_back(spalte(AU::auf_nrestwert, "Offen"));
        s.push_back(spalte("zahldatum", "Zahldatum"));
        s.push_back(spalte("nzahlbetrag", "Gezahlt"));
    }
    return s;
}

// Incoming invoices use the erg_ fields of another table, so their tab cannot share the order
// columns and gets two of its own.
std::vector<ui::GridColumn> einkaufSpalten(bool eingang) {
    if (eingang)
        return {spalte(ER::erg_nid, "Nr."), spalte(ER::erg_ddatum, "Datum")};
    return {spalte(BE::bes_nextid, "Nr."),    spalte(BE::bes_dbdate, "Datum"),  spalte(BE::bes_derst, "Erstellt"),
            spalte(BE::bes_cbetreff, "Betreff"), spalte(BE::bes_ngeswert, "Wert"),
            spalte(BE::bes_lerledigt, "Erledigt", true)};
}

const std::vector<ui::GridColumn> kPosSpalten = {
    {QStringLiteral("artikelnr"), QStringLiteral("artikelnr"), QStringLiteral("Artikel-Nr.")},
    {QStringLiteral("kurzbezeichnung"), QStringLiteral("kurzbezeichnung"), QStringLiteral("Kurzbezeichnung")},
    {QStringLiteral("langname"), QStringLiteral("langname"), QStringLiteral("Langbezeichnung")},
    {QStringLiteral("verkaufspreis"), QStringLiteral("verkaufspreis"), QStringLiteral("Verkaufspreis")},
    {QStringLiteral("menge"), QStringLiteral("menge"), QStringLiteral("Menge")},
    {QStringLiteral("gesamtpreis"), QStringLiteral("gesamtpreis"), QStringLiteral("Gesamtpreis")},
    {QStringLiteral("lieferdatum"), QStringLiteral("lieferdatum"), QStringLiteral("Lieferdatum")}};

ui::BaseGrid* kleinesGrid(QWidget* parent, const QString& name) {
    auto* g = new ui::BaseGrid(parent, true);
    g->setObjectName(name);
    QFont f = g->font();
    f.setPointSize(8);
    g->setFont(f);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

}  // namespace

// ---- HistorieSeite

HistorieSeite::HistorieSeite(bool einkauf_, QWidget* parent) : QWidget(parent), einkauf(einkauf_) {
    auto* layout = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    command3 = new QPushButton(QStringLiteral("<"), this);
    command3->setObjectName(QStringLiteral("command3"));
    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setMaximumWidth(60);
    command4 = new QPushButton(QStringLiteral(">"), this);
    command4->setObjectName(QStringLiteral("command4"));
    alle = new QCheckBox(QStringLiteral("alle Jahre"), this);
    alle->setObjectName(QStringLiteral("alle"));
    leiste->addWidget(new QLabel(QStringLiteral("Jahr:"), this));
    leiste->addWidget(command3);
    leiste->addWidget(text1);
    leiste->addWidget(command4);
    leiste->addWidget(alle);
    leiste->addStretch(1);
    layout->addLayout(leiste);

    auto* rahmen = new ui::BasePageFrame(this);
    rahmen->setTabBarInRows();  // up to eleven kinds: every caption in full
    basepageframe1 = rahmen;
    basepageframe1->setObjectName(QStringLiteral("basepageframe1"));
    uebersicht = new QTableWidget(0, 3, basepageframe1);
    uebersicht->setObjectName(einkauf ? QStringLiteral("page11") : QStringLiteral("page8"));
    uebersicht->setHorizontalHeaderLabels({QStringLiteral("Belegart"), QStringLiteral("Anzahl"), QStringLiteral("Wert")});
    uebersicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    uebersicht->verticalHeader()->hide();
    // The overview must be the first tab: elsewhere index 0 means the overview and index i the
    // kind at i - 1 of the Reiter list, so tab 3 is entry 2.
    basepageframe1->addTab(uebersicht, QStringLiteral("Übersicht"));
    // Document tabs start with an empty layout; listeAnlegen adds the grid on the first load, so a
    // kind nobody opens needs none.
    for (const HistorieReiter& r : einkauf ? einkaufReiter() : vertriebReiter()) {
        auto* tab = new QWidget(basepageframe1);
        tab->setProperty("Tag", r.tag);
        auto* l = new QVBoxLayout(tab);
        l->setContentsMargins(2, 2, 2, 2);
        basepageframe1->addTab(tab, r.titel);
    }
    layout->addWidget(basepageframe1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Positionen"), this));
    grid1 = kleinesGrid(this, QStringLiteral("grid1"));
    if (einkauf)
        grid1->setStyleSheet(QStringLiteral("QTableView { selection-background-color: rgb(253, 241, 154); "
                                            "selection-color: black; }"));
    layout->addWidget(grid1, 2);
}

// Finds the grid by its object name within the tab, so listeAnlegen must name it curGrid1 or each
// load would create another. An index without a tab gives null, as does the overview.
ui::BaseGrid* HistorieSeite::liste(int index) const {
    QWidget* tab = basepageframe1->widget(index);
    return tab ? tab->findChild<ui::BaseGrid*>(QStringLiteral("curGrid1")) : nullptr;
}

ui::BaseGrid* HistorieSeite::listeAnlegen(int index) {
    QWidget* tab = basepageframe1->widget(index);
    auto* g = kleinesGrid(tab, QStringLiteral("curGrid1"));
    tab->layout()->addWidget(g);
    g->show();  // the tab is on screen already
    return g;
}

// ---- AdrHistorie

AdrHistorie::AdrHistorie(AdresseForm& form, AdresseFormStand& stand, QWidget* parent)
    : AdrSeitenInhalt(parent), form_(form), stand_(stand) {
    setObjectName(QStringLiteral("Historie"));
    auto* layout = new QVBoxLayout(this);
    innen = new QTabWidget(this);
    innen->setObjectName(QStringLiteral("pageframe2"));
    Historie1 = new HistorieSeite(false, innen);
    Historie1->setObjectName(QStringLiteral("Historie1"));
    adresse_einkauf1 = new HistorieSeite(true, innen);
    adresse_einkauf1->setObjectName(QStringLiteral("adresse_einkauf1"));
    innen->addTab(Historie1, QStringLiteral("Vertrieb"));
    innen->addTab(adresse_einkauf1, QStringLiteral("Einkauf"));
    layout->addWidget(innen);
    // Connected after both addTab calls, since adding the first tab already emits currentChanged
    // and would start a load from within the constructor.
    connect(innen, &QTabWidget::currentChanged, this, [this] {
        if (!laden_)
            auffrischen();
    });
    for (HistorieSeite* s : {Historie1, adresse_einkauf1}) {
        // Selecting a tab reloads it each time, so a year change only has to refresh the active
        // one.
        connect(s->basepageframe1, &QTabWidget::currentChanged, this, [this, s](int i) {
            if (laden_)
                return;
            if (i > 0)
                pageumsatz(i, s->einkauf);
            else
                uebersichtFuellen(*s);
        });
        connect(s->command3, &QPushButton::clicked, this, [this, s] { jahrWechseln(*s, njahr - 1, lalle); });
        connect(s->command4, &QPushButton::clicked, this, [this, s] { jahrWechseln(*s, njahr + 1, lalle); });
        connect(s->text1, &QLineEdit::editingFinished, this, [this, s] {
            // editingFinished also fires when the box loses focus, so an unchanged year is
            // ignored. Empty or non-numeric text becomes 0 and is dropped too.
            const int j = s->text1->text().trimmed().toInt();
            if (j > 0 && j != njahr)
                jahrWechseln(*s, j, lalle);
        });
        // clicked comes from the user only, not from setChecked. The year is passed on unchanged,
        // so unticking returns to it.
        connect(s->alle, &QCheckBox::clicked, this, [this, s](bool an) { jahrWechseln(*s, njahr, an); });
        connect(s->grid1, &QAbstractItemView::doubleClicked, this, [this, s](const QModelIndex& i) {
            if (i.isValid() && s->grid1->cursorModel())
                artikelDerZeile(s->grid1->cursorModel()->cursorRow(i.row()));
        });
    }
}

void AdrHistorie::auffrischen() {
    if (innen->currentIndex() == 1)
        einkaufAktivieren();
    else
        vertriebAktivieren();
}

// Puts the year back to the current one on each load, while lalle survives; a year picked on one
// side is therefore gone after switching to the other. The year controls have no effect while all
// years are shown and are disabled.
void AdrHistorie::seiteVorbereiten(HistorieSeite& s) {
    njahr = QDate::currentDate().year();
    s.text1->setText(QString::number(njahr));
    for (QWidget* w : std::initializer_list<QWidget*>{s.command3, s.command4, s.text1})
        w->setEnabled(!lalle);
    const QSignalBlocker still(s.alle);
    s.alle->setChecked(lalle);
}

// Fills curUmsatz and then decides which tab to show. A supplier's first visit loads the purchase
// side too and leaves it in front; the sales side is still filled behind it.
void AdrHistorie::vertriebAktivieren() {
    const db::Cursor* adr = form_.session().cursor(n(AD::kTable));
    if (adr && !adr->eof() && !adr->value(n(AD::adr_ckred)).toString().trimmed().isEmpty() && !lvaluepageactive) {
        // A supplier's history opens on its purchases, once per form.
        lvaluepageactive = true;
        // setCurrentIndex emits currentChanged at once, which would run auffrischen and load the
        // purchases twice.
        laden_ = true;
        innen->setCurrentIndex(1);
        laden_ = false;
        einkaufAktivieren();
    }
    seiteVorbereiten(*Historie1);
    try {
        curUmsatzFuellen(form_.session(), stand_.nadrid);
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("HISTORIE"), std::current_exception(), QStringLiteral("historie"));
        return;
    }
    // nlastpage gets a value once a double-click in a list has gone through oeffnen. Until then a
    // load goes back to the overview; afterwards the document tab in use stays and its list is
    // fetched anew.
    if (!nlastpage) {
        laden_ = true;
        Historie1->basepageframe1->setCurrentIndex(0);
        laden_ = false;
        uebersichtFuellen(*Historie1);
    } else if (Historie1->basepageframe1->currentIndex() > 0) {
        pageumsatz({}, false);
    }
}

// The purchase counterpart of vertriebAktivieren, working on curEinkaufAll. A failed load is
// reported and ends the method before the tab or the overview is touched, so the previous figures
// stay on screen.
void AdrHistorie::einkaufAktivieren() {
    seiteVorbereiten(*adresse_einkauf1);
    try {
        curEinkaufAllFuellen(form_.session(), stand_.nadrid);
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("HISTORIE"), std::current_exception(), QStringLiteral("historie"));
        return;
    }
    if (!nlastpage) {
        laden_ = true;
        adresse_einkauf1->basepageframe1->setCurrentIndex(0);
        laden_ = false;
        uebersichtFuellen(*adresse_einkauf1);
    } else if (adresse_einkauf1->basepageframe1->currentIndex() > 0) {
        pageumsatz({}, true);
    }
}

// Counts and sums the rows already in the side's cursor, so a change of year needs no new query
// here. The table is emptied first, and stays empty if the cursor is missing.
void AdrHistorie::uebersichtFuellen(HistorieSeite& s) {
    const db::Cursor* c = form_.session().cursor(s.einkauf ? QStringLiteral("curEinkaufAll") : QStringLiteral("curUmsatz"));
    const QVector<HistorieReiter>& reiter = s.einkauf ? einkaufReiter() : vertriebReiter();
    s.uebersicht->setRowCount(0);
    if (!c)
        return;
    const int fArt = c->fieldIndex(n(s.einkauf ? BE::bes_nstatus : AU::auf_nstatus));
    const int fErst = c->fieldIndex(n(s.einkauf ? BE::bes_derst : AU::auf_derst));
    const int fWert = c->fieldIndex(n(s.einkauf ? BE::bes_ngeswert : AU::auf_nwertv));
    const QLocale de(QLocale::German);
    for (const HistorieReiter& r : reiter) {
        if (s.einkauf && r.art < 0)
            continue;  // the incoming invoices have their own tab only
        int anzahl = 0;
        double summe = 0;
        for (int i = 0; i < c->rowCount(); ++i) {
            if (c->value(i, fArt).toInt() != r.art)
                continue;
            // The year is that of the creation date, derst. With njahr 2023, two rows created in
            // 2022 and 2023 and worth 50 and 1234.5 give the count 1 and "1.234,50"; with lalle
            // both count.
            if (!lalle && c->value(i, fErst).toDateTime().date().year() != njahr)
                continue;
            ++anzahl;
            summe += c->value(i, fWert).toDouble();
        }
        const int zeile = s.uebersicht->rowCount();
        s.uebersicht->insertRow(zeile);
        s.uebersicht->setItem(zeile, 0, new QTableWidgetItem(r.titel));
        s.uebersicht->setItem(zeile, 1, new QTableWidgetItem(QString::number(anzahl)));
        s.uebersicht->setItem(zeile, 2, new QTableWidgetItem(de.toString(summe, 'f', 2)));
    }
    s.uebersicht->resizeColumnsToContents();
}

// Stores the choice before loading, because pageumsatz and uebersichtFuellen read njahr and lalle
// from the members. Only the given side's controls are updated; the other side gets its own from
// seiteVorbereiten when it is next loaded.
void AdrHistorie::jahrWechseln(HistorieSeite& s, int jahr, bool alleJahre) {
    njahr = jahr;
    lalle = alleJahre;
    s.text1->setText(QString::number(njahr));
    for (QWidget* w : std::initializer_list<QWidget*>{s.command3, s.command4, s.text1})
        w->setEnabled(!lalle);
    if (s.basepageframe1->currentIndex() > 0)
        pageumsatz({}, s.einkauf);
    else
        uebersichtFuellen(s);
}

// Loads the list of one document tab and brings that tab to the front. Without nPage the active
// tab is meant; index 0, the overview, and positions outside the tab bar are ignored. The grid is
// made on the first call and reused afterwards, while the rows are fetched each time. If the fetch
// fails, the error is reported and the tab is not switched.
void AdrHistorie::pageumsatz(std::optional<int> nPage, bool lEinkauf) {
    HistorieSeite& s = lEinkauf ? *adresse_einkauf1 : *Historie1;
    const int index = nPage.value_or(s.basepageframe1->currentIndex());
    if (index <= 0 || index >= s.basepageframe1->count())
        return;
    const bool eingang = lEinkauf && index == kEingangsReiter;
    ui::BaseGrid* grid = s.liste(index);
    if (!grid) {
        grid = s.listeAnlegen(index);
        // Connected only when the grid is created, otherwise one double-click would open the
        // document once for each earlier load. The captured flags stay valid because the grid
        // belongs to this one tab.
        connect(grid, &QAbstractItemView::doubleClicked, this, [this, lEinkauf, eingang](const QModelIndex& i) {
            if (i.column() != 0)
                return;
            if (!lEinkauf)
                openauftrag();
            else if (eingang)
                openeingang();
            else
                openbestell();
        });
        if (!eingang)
            connect(grid, &QAbstractItemView::clicked, this, [this, lEinkauf] {
                if (lEinkauf)
                    posanzeigeneinkauf();
                else
                    posanzeigen();
            });
    }
    try {
        // masters:: is needed because the member function of the same name hides the free one. An
        // empty year asks for all years.
        const db::Cursor& c =
            masters::pageumsatz(form_.session(), stand_.nadrid, lEinkauf, index, lalle ? std::nullopt : std::optional(njahr));
        const int art = (lEinkauf ? einkaufReiter() : vertriebReiter()).at(index - 1).art;
        grid->setRecordSource(form_.session(), c.alias(),
                              lEinkauf ? einkaufSpalten(eingang) : vertriebSpalten(art == kRechnungsArt));
        grid->AutoFit();
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("HISTORIE"), std::current_exception(), QStringLiteral("pageumsatz"));
        return;
    }
    // Matters for a call with an index that is not yet in front: without the guard, currentChanged
    // would call pageumsatz again.
    laden_ = true;
    s.basepageframe1->setCurrentIndex(index);
    laden_ = false;
}

// Opens the document of the list's current row in the entry form named by form, then fetches the
// list again, even if nothing was opened. nlastpage is set first, so from then on auffrischen
// keeps the active document tab instead of returning to the overview.
void AdrHistorie::oeffnen(HistorieSeite& s, const QString& form, bool summenZeilen) {
    const int index = s.basepageframe1->currentIndex();
    nlastpage = index + 1;
    ui::BaseGrid* grid = s.liste(index);
    const db::Cursor* c = grid && grid->cursorModel() ? grid->cursorModel()->cursor() : nullptr;
    const int zeile = grid && grid->currentIndex().isValid() ? grid->cursorModel()->cursorRow(grid->currentIndex().row()) : -1;
    if (c && zeile >= 0) {
        auto wert = [&](const char* feld) { return c->value(zeile, c->fieldIndex(n(feld))); };
        // lsumme marks total rows, which are no documents to open. The field is looked up before
        // it is read, because a list may lack the column.
        const bool summe = summenZeilen && c->fieldIndex(QStringLiteral("lsumme")) >= 0 && wert("lsumme").toBool();
        if (!summe) {
            nav::EntryFormCall call;
            call.form = form;
            // The arguments depend on the target form: auftrag and bestell also take the status
            // and the address, an incoming invoice just its id and 0.
            if (form == u"auftrag")
                call.args = {wert(AU::auf_nid).toInt(), 0, wert(AU::auf_nstatus).toInt(), stand_.nadrid};
            else if (form == u"bestell")
                call.args = {wert(BE::bes_nid).toInt(), 0, wert(BE::bes_nstatus).toInt(), stand_.nadrid};
            else
                call.args = {wert(ER::erg_nid).toInt(), 0};
            nav::openEntryForm(call);
        }
    }
    pageumsatz(index, s.einkauf);
}

void AdrHistorie::openauftrag() { oeffnen(*Historie1, QStringLiteral("auftrag"), true); }
void AdrHistorie::openbestell() { oeffnen(*adresse_einkauf1, QStringLiteral("bestell"), true); }
void AdrHistorie::openeingang() { oeffnen(*adresse_einkauf1, QStringLiteral("eingangsrg"), false); }

namespace {

// The id of the current row of a side's active list, 0 when none.
qint64 aktuelleId(const HistorieSeite& s, const char* feld) {
    // Each missing link, be it the grid, its model or a current row, ends in 0 instead of an
    // access through null.
    const ui::BaseGrid* grid = s.liste(s.basepageframe1->currentIndex());
    if (!grid || !grid->cursorModel() || !grid->currentIndex().isValid())
        return 0;
    const db::Cursor* c = grid->cursorModel()->cursor();
    const int zeile = grid->cursorModel()->cursorRow(grid->currentIndex().row());
    return c && zeile >= 0 ? c->value(zeile, c->fieldIndex(QString::fromUtf8(feld))).toInt() : 0;
}

}  // namespace

void AdrHistorie::posanzeigen(std::optional<qint64> nAufid) {
    // value_or evaluates aktuelleId even if an id was passed, but the passed one wins. Without a
    // current row the id is 0, and the load still runs with it.
    const qint64 id = nAufid.value_or(aktuelleId(*Historie1, AU::auf_nid));
    try {
        masters::posanzeigen(form_.session(), id);
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("HISTORIE"), std::current_exception(), QStringLiteral("posanzeigen"));
        return;
    }
    Historie1->grid1->setRecordSource(form_.session(), QStringLiteral("curPOS"), kPosSpalten);
    Historie1->grid1->AutoFit();
}

// Counterpart of posanzeigen for supplier documents, taking bes_nid from the purchase side. The
// tab check comes first and applies even to an id passed in.
void AdrHistorie::posanzeigeneinkauf(std::optional<qint64> nBesID) {
    // The eleventh tab lists no supplier documents with positions of their own.
    if (adresse_einkauf1->basepageframe1->currentIndex() == 10)
        return;
    const qint64 id = nBesID.value_or(aktuelleId(*adresse_einkauf1, BE::bes_nid));
    try {
        masters::posanzeigeneinkauf(form_.session(), id);
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("HISTORIE"), std::current_exception(), QStringLiteral("posanzeigeneinkauf"));
        return;
    }
    adresse_einkauf1->grid1->setRecordSource(form_.session(), QStringLiteral("curPOS"), kPosSpalten);
    adresse_einkauf1->grid1->AutoFit();
}

void AdrHistorie::artikelDerZeile(int zeile) {
    // "curartikel" is filled with "curPOS", row for row.
    db::Cursor* artikel = form_.session().cursor(QStringLiteral("curartikel"));
    if (!artikel || zeile < 0 || zeile >= artikel->rowCount())
        return;
    // openartikel takes no row and reads whichever one is current, so the cursor has to be moved
    // first.
    artikel->go(zeile);
    openartikel();
}

bool AdrHistorie::openartikel() {
    const db::Cursor* c = form_.session().cursor(QStringLiteral("curartikel"));
    if (!c || c->rowCount() == 0 || c->eof())
        return false;
    const qint64 artid = c->value(QStringLiteral("artid")).toInt();
    // artid 0 is a position without an article: && then skips the form and gives false. Otherwise
    // the result is that of openEntryForm.
    return artid != 0 && nav::openEntryForm({QString::fromLatin1(mivo::fields::artikel::kTable), {artid}});
}

}  // namespace mivo::masters
