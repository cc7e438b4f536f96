/*
 * Builds the post-costing page and connects its widgets to a Nachkalkulation, which does all the
 * computing. User actions end in nk_aktualisieren, which copies the choices from the widgets,
 * recomputes, and on success fills the boxes and the grid. The flag rechnet_ is raised while code
 * changes widgets or a run is under way, so that the resulting signals start no second run. The
 * two page classes at the end embed the same panel in the document form and the position form, and
 * supply the host's save, refresh and read-only callbacks.
 */
#include "sales/postcosting/forms/NachkalkPanel.h"

#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/AppContext.h"
#include "output/PrintContext.h"
#include "output/Programmkontext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/forms/AuftragForm.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionSpeichern.h"
#include "sales/postcosting/Belegfamilie.h"
#include "sales/postcosting/Nachkalkdienste.h"
#include "sales/postcosting/Nachkalklisten.h"
#include "sales/postcosting/Preisuebernahme.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/CtlResize.h"
#include "ui/base/StandardForm2.h"

#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::sales::postcosting::forms {

namespace A = mivo::fields::auftrag;
namespace P = mivo::fields::auftragdetail;

namespace {

QString n(const char* t) { return QString::fromUtf8(t); }
const QString kAbschnitt = QStringLiteral("Nachkalkulation");
const QString kEinheitPfad = QStringLiteral("nachkalk");

// A caption an installation may rename in the global settings, section "Nachkalkulation".
QString umbenannt(const char* caption) { return frame::getglobsetting(n(caption), n(caption), kAbschnitt); }

// A command that only reads stays usable on a read-only document; one that writes does not.
ui::BaseButton* knopf(const QString& text, const char* name, QWidget* parent, bool schreibt = false) {
    auto* b = new ui::BaseButton(text, parent);
    b->setObjectName(n(name));
    b->setFocusPolicy(Qt::ClickFocus);  // no command takes the focus by tabbing
    b->setAlwaysEnabled(!schreibt);
    return b;
}

// The common format of the number boxes: numeric, width 14, 2 decimals.
db::FieldMeta zahltyp() {
    db::FieldMeta f;
    f.type = db::FieldType::Numeric;
    f.width = 14;
    f.decimals = 2;
    return f;
}

void wert(ui::BaseTextBox* b, const db::Decimal& d) { b->setValue(db::Value::numeric(d, 2)); }

}  // namespace

// Creates a display box and registers it under its name in boxen_. Later code reaches the box only
// by that name, so the names in the layout tables and in anzeigen must agree. The box starts out
// locked; auffrischen may unlock "erlös".
ui::BaseTextBox* NachkalkPanel::zahlbox(const QString& name) {
    auto* b = new ui::BaseTextBox(this);
    b->setObjectName(name);
    b->setFieldType(zahltyp());
    b->setLocked(true);
    b->setAlignment(Qt::AlignRight);
    b->setMinimumWidth(90);
    b->setFocusPolicy(Qt::ClickFocus);
    boxen_.insert(name, b);
    return b;
}

// nk_ takes the session from the member host_, since the parameter has already been moved from;
// host_ must therefore be declared before nk_. The builders come first because felderBinden,
// verbinden and auffrischen dereference the widgets they create. Connecting after building also
// means that the initial values set on the option groups start no computation.
NachkalkPanel::NachkalkPanel(NachkalkHost host, QWidget* parent) : QWidget(parent), host_(std::move(host)), nk_(host_.session) {
    setObjectName(QStringLiteral("nachkalk"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* oben = new QHBoxLayout;
    aussen->addLayout(oben);
    positionenAufbauen(oben);
    zahlenAufbauen(oben);
    werteAufbauen(oben);
    wahlAufbauen(oben);
    oben->addStretch(1);
    sucheAufbauen(aussen);
    felderBinden();
    verbinden();
    auffrischen();
}

// The position list.
void NachkalkPanel::positionenAufbauen(QHBoxLayout* oben) {
    auto* links = new QVBoxLayout;
    oben->addLayout(links);
    positionCaption = new QLabel(QStringLiteral("Position"), this);
    links->addWidget(positionCaption);
    // Starts without rows; setNaufid fills it once the document is known.
    positionen = new QTableWidget(0, 2, this);
    positionen->setObjectName(QStringLiteral("lstPositionen"));
    positionen->horizontalHeader()->hide();
    positionen->verticalHeader()->hide();
    positionen->setColumnWidth(0, 80);
    positionen->setColumnWidth(1, 400);
    positionen->setSelectionBehavior(QAbstractItemView::SelectRows);
    positionen->setSelectionMode(QAbstractItemView::SingleSelection);
    positionen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    positionen->setMinimumWidth(110);
    links->addWidget(positionen, 1);
}

// The figures: target, actual, actual before surcharges.
void NachkalkPanel::zahlenAufbauen(QHBoxLayout* oben) {
    auto* zahlen = new QGridLayout;
    oben->addLayout(zahlen);
    zahlen->addWidget(new QLabel(QStringLiteral("Soll"), this), 0, 1, Qt::AlignRight);
    zahlen->addWidget(new QLabel(QStringLiteral("Ist"), this), 0, 2, Qt::AlignRight);
    zahlen->addWidget(new QLabel(QStringLiteral("ohne Zuschläge"), this), 0, 3, Qt::AlignRight);
    // One line of the figures; a null name leaves that column empty.
    struct Reihe {
        QString caption;
        const char *soll, *ist, *netto;
    };
    const std::vector<Reihe> reihen = {
        {QStringLiteral("Gesamtzeit (Std)"), "sollzeit", "istzeit", nullptr},
        {umbenannt("Lohn"), "solllohn", "istlohn", nullptr},
        {umbenannt("Material"), "sollmat", "istmat", "istmatnet"},
        {QStringLiteral("Material geliefert"), nullptr, "istmatlief", nullptr},
        {umbenannt("Fremdleistungen"), "sollfremd", "istfremd", "istfremdnet"},
        {umbenannt("Maschinenkosten"), "sollmasch", "istmasch", "istmaschnet"},
        {umbenannt("Rückstellungen"), "sollrueck", "istrueck", "istruecknet"},
        {umbenannt("sonstige Kosten"), "sollsonst", "istsonst", "istsonstnet"},
        {QStringLiteral("Herstellkosten"), "sumsoll", "sumist", nullptr},
        {QStringLiteral("VK-Zuschlag"), "vkz1", "vkz2", nullptr},
        {QStringLiteral("Gesamtkosten"), "gesamt1", "gesamt2", nullptr},
    };
    int zeile = 1;
    for (const Reihe& r : reihen) {
        auto* l = new QLabel(r.caption, this);
        // The width is reserved for the wider caption from the start, so switching between hours
        // and minutes doesn't shift the layout.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("Gesamtzeit (Min)")) + 8);  // both time captions fit
        // Captions can be renamed to something longer, in which case the label's own size wins.
        l->setMinimumWidth(std::max(l->minimumWidth(), l->sizeHint().width()));
        zahlen->addWidget(l, zeile, 0);
        // The first line is the total time; captionsSetzen changes its unit later. Another line
        // put on top would need this test changed.
        if (zeile == 1)
            zeitSoll_ = l;
        const char* spalten[3] = {r.soll, r.ist, r.netto};
        for (int s = 0; s < 3; ++s)
            if (spalten[s]) {
                zahlen->addWidget(zahlbox(n(spalten[s])), zeile, s + 1);
                // The boxes of one line share its label, so hiding a caption by one box's name
                // hides it for the whole line.
                captions_.insert(n(spalten[s]), l);
            }
        ++zeile;
    }
    // The two time boxes show the plain number.
    for (const char* z : {"sollzeit", "istzeit"})
        box(n(z))->setFieldType([] {
            db::FieldMeta f = zahltyp();
            f.decimals = 2;
            return f;
        }());
}

// Values and margin, the surcharges and the costing date.
void NachkalkPanel::werteAufbauen(QHBoxLayout* oben) {
    auto* werte = new QGridLayout;
    oben->addLayout(werte);
    struct Wert {
        const char* name;
        const char* caption;
    };
    // The names are the keys for zahlbox and anzeigen. Those with an umlaut pass through n(),
    // which decodes UTF-8, and so match the literals used elsewhere for "erlös".
    const std::vector<Wert> wertboxen = {{"erlös", "Auftragswert"},   {"rechnungen", "Rechnungen"},
                                         {"gutschriften", "Gutschriften"}, {"offlief", "nicht berechnete Lieferscheine"},
                                         {"erlös2", "Auftragswert"},  {"rest", "Deckungsbeitrag"},
                                         {"restproz", "DB in Prozent"}};
    int zeile = 0;
    for (const Wert& w : wertboxen) {
        auto* l = new QLabel(n(w.caption), this);
        l->setMinimumWidth(l->sizeHint().width());
        werte->addWidget(l, zeile, 0);
        werte->addWidget(zahlbox(n(w.name)), zeile, 1);
        // Kept by name so that nk_aktualisieren can hide a caption together with its box.
        captions_.insert(n(w.name), l);
        ++zeile;
    }
    // This box and the next three inputs are not in boxen_: their contents come from the document
    // row through the binder, and anzeigen leaves them alone.
    matauf = new ui::BaseTextBox(this);
    matauf->setObjectName(QStringLiteral("txtMatauf"));
    matauf->setToolTip(QStringLiteral("Materialgemeinkosten"));
    auto* mataufCaption = new QLabel(QStringLiteral("MK-Zuschlag in %"), this);
    mataufCaption->setToolTip(matauf->toolTip());
    werte->addWidget(mataufCaption, zeile, 0);
    werte->addWidget(matauf, zeile++, 1);
    vkz = new ui::BaseTextBox(this);
    vkz->setObjectName(QStringLiteral("txtVkz"));
    werte->addWidget(new QLabel(QStringLiteral("VK-Zuschlag in %"), this), zeile, 0);
    werte->addWidget(vkz, zeile++, 1);
    dnk = new ui::BaseTextBox(this);
    dnk->setObjectName(QStringLiteral("txtDnk"));
    dnkCaption = new QLabel(umbenannt("Datum Nachkalkulation"), this);
    werte->addWidget(dnkCaption, zeile, 0);
    werte->addWidget(dnk, zeile++, 1);
    teil = new ui::BaseCheckBox(QStringLiteral("nicht teilfertig"), this);
    teil->setObjectName(QStringLiteral("chkTeil"));
    teil->setToolTip(QStringLiteral("Wenn dieser Haken gesetzt ist, wird dieser Datensatz nicht mehr bei den teilfertigen Arbeiten "
                                    "berücksichtigt."));
    werte->addWidget(teil, zeile++, 0, 1, 2);
    // The empty last row takes up the spare height and keeps the boxes together at the top.
    werte->setRowStretch(zeile, 1);
}

// The choices, and the commands below them: side by side they made the page wider than a
// document window on a 1366 wide screen.
void NachkalkPanel::wahlAufbauen(QHBoxLayout* oben) {
    auto* wahl = new QVBoxLayout;
    oben->addLayout(wahl);
    // Gets no initial value here, because felderBinden ties it to the document's field
    // auf_nnkstatus.
    berechnung = new ui::BaseOptGrp(QStringLiteral("Berechnung mit"), this);
    berechnung->setObjectName(QStringLiteral("optBerechnung"));
    for (const char* t : {"kalk. Lohn", "Verrechnungssatz", "Stundenlohn (intern)", "Verrechnungssatz (intern)"})
        berechnung->addOption(n(t));
    wahl->addWidget(berechnung);
    quelle = new ui::BaseOptGrp(QString(), this);
    quelle->setObjectName(QStringLiteral("optQuelle"));
    quelle->addOption(QStringLiteral("Fibu"));
    quelle->addOption(QStringLiteral("mivo"));
    // Stays at 1 when the group is hidden below, so the computation then runs with source 1.
    quelle->setValue(1);
    // The choice of source only where the accounting import file exists.
    quelle->setVisible(QFileInfo::exists(QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("import/import1.csv"))));
    wahl->addWidget(quelle);
    ansicht = new ui::BaseOptGrp(QString(), this);
    ansicht->setObjectName(QStringLiteral("optAnsicht"));
    for (const char* t : {"Detailansicht", "Summierung pro Arbeitsschritt", "Summierung pro Werker", "Summierung pro Kostenstelle"})
        ansicht->addOption(n(t));
    ansicht->setValue(1);
    wahl->addWidget(ansicht);
    einheit = new ui::BaseOptGrp(QString(), this);
    einheit->setObjectName(QStringLiteral("optEinheit"));
    einheit->addOption(QStringLiteral("Stunden"));
    einheit->addOption(QStringLiteral("Minuten"));
    // Only a stored "2" selects minutes; a missing or any other value falls back to hours.
    einheit->setValue(frame::getsetting(QStringLiteral("NachkalkTE"), QStringLiteral("1"), kEinheitPfad).toString().trimmed() == u"2" ? 2 : 1);
    wahl->addWidget(einheit);
    befehleAufbauen(wahl);
}

// Creates the command buttons. Those made with `true` write data and are switched off by
// auffrischen on a read-only document; the others stay usable there.
void NachkalkPanel::befehleAufbauen(QVBoxLayout* wahl) {
    auto* befehle = new QVBoxLayout;
    wahl->addLayout(befehle);
    aktualisieren = knopf(QStringLiteral("Aktualisieren"), "cmdAktualisieren", this);
    drucken = knopf(QStringLiteral("Drucken"), "cmdDrucken", this);
    excel = knopf(QStringLiteral("Excel-Export"), "cmdExcel", this);
    uebersicht = knopf(QStringLiteral("Übersicht"), "cmdUebersicht", this);
    manuellIst = knopf(QStringLiteral("manuell"), "cmdManuellIst", this, true);
    manuellIst->setToolTip(QStringLiteral("Istwerte"));
    manuellSoll = knopf(QStringLiteral("manuell"), "cmdManuellSoll", this, true);
    manuellSoll->setToolTip(QStringLiteral("Sollwerte"));
    preis = knopf(QStringLiteral("Preis aus Nachkalkulation in Pos. eintragen"), "cmdPreis", this, true);
    velmora = knopf(QStringLiteral("Velmora"), "cmdVelmora", this, true);
    // Shown only where the installation has set this option; a value of blanks counts as not set.
    // The next button follows the same rule.
    velmora->setVisible(!frame::getglobsetting(QStringLiteral("velmorawws")).trimmed().isEmpty());
    aze = knopf(QStringLiteral("AZE"), "cmdAze", this, true);
    aze->setVisible(!frame::getglobsetting(QStringLiteral("aze")).trimmed().isEmpty());
    detailsGeliefert = knopf(QStringLiteral("i"), "cmdDetailsGeliefert", this);
    detailsGeliefert->setToolTip(QStringLiteral("Details zur Nachkalkulation"));
    detailsIst = knopf(QStringLiteral("i"), "cmdDetailsIst", this);
    detailsIst->setToolTip(QStringLiteral("Details zur Nachkalkulation"));
    for (ui::BaseButton* b : {aktualisieren, drucken, excel, uebersicht, manuellIst, manuellSoll, preis, velmora, aze})
        befehle->addWidget(b);
    // The two small detail buttons share a line of their own below the commands.
    auto* info = new QHBoxLayout;
    info->addWidget(detailsGeliefert);
    info->addWidget(detailsIst);
    befehle->addLayout(info);
    befehle->addStretch(1);
}

// Search, message and the grid of booked times.
void NachkalkPanel::sucheAufbauen(QVBoxLayout* aussen) {
    auto* suche = new QHBoxLayout;
    aussen->addLayout(suche);
    suche->addWidget(new QLabel(QStringLiteral("Suchen"), this));
    suchen = new ui::BaseTextBox(this);
    suchen->setObjectName(QStringLiteral("txtSuchen"));
    suchen->setMinimumWidth(200);
    suche->addWidget(suchen);
    meldung = new QLabel(this);
    meldung->setObjectName(QStringLiteral("lblMeldung"));
    suche->addWidget(meldung, 1);
    grid = new ui::BaseGrid(this, true);
    grid->setObjectName(QStringLiteral("grdZeiten"));
    // The grid is for reading only, so its rows can't be selected.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->verticalHeader()->hide();
    QFont klein = grid->font();
    klein.setPointSize(8);
    grid->setFont(klein);
    aussen->addWidget(grid, 1);
}

// The document's fields the page edits (none in a session without the document header).
void NachkalkPanel::felderBinden() {
    ui::Binder& binder = host_.form.binder();
    const QString beleg = QStringLiteral("auftrag");
    // The field auf_nvkz stands for all five: when the session has no "auftrag" cursor, or one
    // without this field, no input is bound and the boxes stay without a source.
    if (db::Cursor* c = host_.session.cursor(beleg); c && c->hasField(n(A::auf_nvkz))) {
        binder.bind(*matauf, beleg, n(A::auf_nmatauf));
        binder.bind(*vkz, beleg, n(A::auf_nvkz));
        binder.bind(*dnk, beleg, n(A::auf_dnk));
        binder.bind(*teil, beleg, n(A::auf_lteil));
        binder.bind(*berechnung, beleg, n(A::auf_nnkstatus));
    }
}

// Connects the widgets to the commands. Inputs that change the result recompute at once, apart
// from the search text, which waits for the Return key.
void NachkalkPanel::verbinden() {
    // Waits until control is back in the event loop, by which time the other handlers of
    // editingFinished have run and the binder can have stored the new percentage. With `this` as
    // context the call is dropped if the panel is destroyed first.
    const auto spaeter = [this] { QTimer::singleShot(0, this, [this] { nk_aktualisieren(); }); };
    connect(positionen, &QTableWidget::itemSelectionChanged, this, [this] {
        const QModelIndexList gewaehlt = positionen->selectionModel()->selectedRows();
        const int r = gewaehlt.isEmpty() ? -1 : gewaehlt.first().row();
        // Ignores selections made by code while rechnet_ is set, an empty selection, and the row
        // that is already chosen. The last case lets preisUebernehmen_ restore the selection
        // without another computation.
        if (rechnet_ || r < 0 || r == nk_.gewaehlt())
            return;
        nk_.waehlen(r);
        nk_aktualisieren();
    });
    connect(matauf, &QLineEdit::editingFinished, this, spaeter);
    connect(vkz, &QLineEdit::editingFinished, this, spaeter);
    connect(berechnung, &ui::BaseOptGrp::userChanged, this, [this] { nk_aktualisieren(); });
    connect(quelle, &ui::BaseOptGrp::userChanged, this, [this] { nk_aktualisieren(); });
    connect(ansicht, &ui::BaseOptGrp::userChanged, this, [this] { nk_aktualisieren(); });
    connect(einheit, &ui::BaseOptGrp::userChanged, this, [this] {
        // Remembered as the user's default and read again when the next panel is built.
        frame::savesetting(QStringLiteral("NachkalkTE"), QString::number(einheit->value()), kEinheitPfad);
        nk_aktualisieren();
    });
    connect(suchen, &QLineEdit::returnPressed, this, [this] { nk_aktualisieren(); });
    connect(aktualisieren, &QPushButton::clicked, this, [this] { nk_aktualisieren(); });
    connect(drucken, &QPushButton::clicked, this, [this] { drucken_(false); });
    connect(excel, &QPushButton::clicked, this, [this] { drucken_(true); });
    connect(uebersicht, &QPushButton::clicked, this, [this] { uebersicht_(); });
    connect(manuellIst, &QPushButton::clicked, this, [this] { manuell(1); });
    connect(manuellSoll, &QPushButton::clicked, this, [this] { manuell(2); });
    connect(preis, &QPushButton::clicked, this, [this] { preisUebernehmen_(); });
    connect(velmora, &QPushButton::clicked, this, [this] { importieren(true); });
    connect(aze, &QPushButton::clicked, this, [this] { importieren(false); });
    connect(detailsGeliefert, &QPushButton::clicked, this, [this] { details(true); });
    connect(detailsIst, &QPushButton::clicked, this, [this] { details(false); });
}

// Fills the visible list from the new position list without computing anything; the caller follows
// with nk_aktualisieren.
void NachkalkPanel::setNaufid(qint64 naufid) {
    nk_.setNaufid(naufid);
    // Filling the table and selecting a row emit selection signals, which must not start a
    // computation before the page is complete.
    rechnet_ = true;
    positionen->setRowCount(int(nk_.positionen().size()));
    for (int i = 0; i < int(nk_.positionen().size()); ++i) {
        const Listenposition& p = nk_.positionen()[std::size_t(i)];
        // The list holds fixed-width texts, so the padding is removed for display.
        positionen->setItem(i, 0, new QTableWidgetItem(p.npos.trimmed()));
        positionen->setItem(i, 1, new QTableWidgetItem(p.produkt.trimmed()));
    }
    // Matches the choice that Nachkalkulation::setNaufid has just reset to row 0.
    positionen->selectRow(0);
    rechnet_ = false;
}

// Ties the panel to one position: from now on npos() returns this id whatever row the list has.
// auffrischen then hides the commands that apply to a whole document.
void NachkalkPanel::setNposid(qint64 nposid) {
    nk_.setNposid(nposid);
    auffrischen();
}

// Stores the invoice figures for the next computation and shows them at once, so it has to run
// before nk_aktualisieren. A missing value empties its box, while 0 is shown as a number: "no
// figure" and "nothing invoiced" stay distinguishable.
void NachkalkPanel::setFamilie(const std::optional<db::Decimal>& rechnungen, const db::Decimal& gutschriften,
                               const std::optional<db::Decimal>& offlief, const db::Decimal& sumRg) {
    nk_.rechnungen = rechnungen;
    nk_.offlief = offlief;
    nk_.gutschriften = gutschriften;
    nk_.sumRg = sumRg;
    rechnungen ? wert(box(QStringLiteral("rechnungen")), *rechnungen) : box(QStringLiteral("rechnungen"))->setText(QString());
    offlief ? wert(box(QStringLiteral("offlief")), *offlief) : box(QStringLiteral("offlief"))->setText(QString());
    wert(box(QStringLiteral("gutschriften")), gutschriften);
}

// Swaps just the unit inside the caption, turning "Gesamtzeit (Std)" into "Gesamtzeit (Min)" and
// back. If the caption already shows the right unit, nothing is replaced.
void NachkalkPanel::captionsSetzen() {
    const bool minuten = einheit->value() == 2;
    QString t = zeitSoll_->text();
    zeitSoll_->setText(minuten ? t.replace(QStringLiteral("Std"), QStringLiteral("Min")) : t.replace(QStringLiteral("Min"), QStringLiteral("Std")));
}

// Runs one computation from the current state of the widgets and shows its result. With valid
// dates the run covers that period, and Nachkalkulation then leaves the stored margin alone.
void NachkalkPanel::nk_aktualisieren(const QDate& dvon, const QDate& dbis) {
    // A call that arrives during a run, for instance from a signal of a widget being refreshed, is
    // dropped and not queued.
    if (rechnet_)
        return;
    rechnet_ = true;
    captionsSetzen();
    nk_.minuten = einheit->value() == 2;
    nk_.quelle = quelle->value() == 2 ? 2 : 1;
    // Clamped to 1 to 4 so that the cast yields a real view: an unset 0 becomes the detail view.
    nk_.ansicht = Ansicht(std::clamp(ansicht->value(), 1, 4));
    nk_.suchtext = suchen->text();
    const bool einePosition = nk_.nposid().has_value();
    // With a fixed position there is nothing to choose, so the list and its caption disappear.
    positionen->setVisible(!einePosition);
    positionCaption->setVisible(!einePosition);
    // Invoices and open delivery notes belong to the whole document, so both boxes are hidden
    // while a single position is shown.
    const bool ganz = nk_.npos() == 0;
    for (const char* b : {"offlief", "rechnungen"}) {
        box(n(b))->setVisible(ganz);
        caption(n(b))->setVisible(ganz);
    }
    meldung->setText(QStringLiteral("Nachkalkulation wird berechnet"));
    setUpdatesEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = nk_.aktualisieren(dvon, dbis);
    QApplication::restoreOverrideCursor();
    // After a failure the reason is shown and the boxes keep the figures of the last good run, as
    // anzeigen is skipped.
    meldung->setText(ok ? QString() : nk_.meldung());
    if (ok)
        anzeigen();
    setUpdatesEnabled(true);
    // The computation may have written into the buffered document row, so the bound controls have
    // to read it again.
    host_.form.binder().refresh();
    auffrischen();
    // Released last, after the refreshes, because these can change widgets too.
    rechnet_ = false;
}

// Copies the last computed figures into the boxes without recomputing, so it can be called after
// any run that went through nk_. Each name must have been registered by zahlbox, or box() has
// nothing to find.
void NachkalkPanel::anzeigen() {
    const Zahlen& z = nk_.zahlen();
    const std::pair<const char*, const db::Decimal*> werte[] = {
        {"sollzeit", &z.sollzeit},   {"solllohn", &z.solllohn},     {"sollmat", &z.sollmat},       {"sollfremd", &z.sollfremd},
        {"sollmasch", &z.sollmasch}, {"sollrueck", &z.sollrueck},   {"sollsonst", &z.sollsonst},   {"istzeit", &z.istzeit},
        {"istlohn", &z.istlohn},     {"istmat", &z.istmat},         {"istmatlief", &z.istmatlief}, {"istfremd", &z.istfremd},
        {"istmasch", &z.istmasch},   {"istrueck", &z.istrueck},     {"istsonst", &z.istsonst},     {"istmatnet", &z.istmatnet},
        {"istfremdnet", &z.istfremdnet}, {"istmaschnet", &z.istmaschnet}, {"istruecknet", &z.istruecknet},
        {"istsonstnet", &z.istsonstnet}, {"sumsoll", &z.sumsoll}, {"sumist", &z.sumist}, {"vkz1", &z.vkz1}, {"vkz2", &z.vkz2},
        {"gesamt1", &z.gesamt1},     {"gesamt2", &z.gesamt2},       {"erlös", &z.erloes},          {"erlös2", &z.erloes2},
        {"rest", &z.rest},           {"restproz", &z.restproz}};
    for (const auto& [name, d] : werte)
        wert(box(n(name)), *d);
    gridAnzeigen();
}

// The source is set anew each time because tabelleAblegen replaces the cursor and the columns
// depend on the view: 18 in the detail view, 7 in the summed ones.
void NachkalkPanel::gridAnzeigen() {
    std::vector<ui::GridColumn> spalten;
    for (const db::FieldMeta& f : nk_.tabelle().spalten)
        spalten.push_back({f.name, f.name, f.caption, false});
    grid->setRecordSource(host_.session, n(kCurplanungx), spalten);
    grid->resizeColumnsToContents();
}

// Adjusts visibility, locks and enabled state to the document, without computing. It is therefore
// cheap enough to run whenever the page is shown again.
void NachkalkPanel::auffrischen() {
    db::Cursor* b = nk_.beleg();
    const bool festpreis = b && b->value(n(A::auf_lfestpreis)).toBool();
    // Only a fixed-price document lets the user type over the order value. uebersicht_ reads the
    // typed value; the next anzeigen overwrites it.
    box(QStringLiteral("erlös"))->setLocked(!festpreis);
    const bool datum = frame::getglobsetting(QStringLiteral("NachkalkDatumSpeichern"), QStringLiteral("0")).trimmed() == u"1";
    dnk->setVisible(datum);
    dnkCaption->setVisible(datum);
    const bool ohnePosition = !nk_.nposid().has_value();
    manuellIst->setVisible(ohnePosition);
    manuellSoll->setVisible(ohnePosition);
    // The price transfer needs the whole document, so it is offered only without a fixed position,
    // and only for documents with status 11.
    preis->setVisible(ohnePosition && b && b->value(n(A::auf_nstatus)).toInt() == 11);
    // A host without this callback counts as writable.
    const bool schreiben = !(host_.nurLesen && host_.nurLesen());
    for (ui::BaseButton* k : {preis, manuellIst, manuellSoll, velmora, aze})
        k->setEnabled(schreiben);
}

// Serves both printing and the spreadsheet export; `exportieren` is all that differs.
void NachkalkPanel::drucken_(bool exportieren) {
    positionen->setFocus();
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    ListenHost h{host_.speichern};
    nachkalkDrucken(nk_, h, exportieren, druck, QDate::currentDate());
    // The print command recomputes nk_ for the period asked for, so the boxes and the grid are
    // filled again from whatever it holds now.
    anzeigen();
    host_.form.binder().refresh();
}

// Hands the figures shown to the overview service. The save comes before the service is looked up,
// so the document is saved even if the service turns out to be absent.
void NachkalkPanel::uebersicht_() {
    if (host_.saveall)
        host_.saveall();
    const NachkalkDienste& d = nachkalkDienste();
    if (!d.nachkalkueb) {
        dienstFehlt(QStringLiteral("nachkalkueb"));
        return;
    }
    Uebersichtaufruf u;
    u.naufid = nk_.naufid();
    u.nposid = nk_.npos();
    // The box may hold what the user typed over for a fixed-price document.
    u.erloes = box(QStringLiteral("erlös"))->value().toDecimal();
    // Number and product are filled in only when this setting is "1". For the whole document, id 0
    // matches the list's first row, so the number reads "*Alle*" and the product is empty.
    if (frame::getglobsetting(QStringLiteral("Position im Ausdruck der Nachkalkulation anzeigen"), QStringLiteral("0")).trimmed() == u"1")
        for (const Listenposition& p : nk_.positionen())
            if (p.nid == u.nposid) {
                u.posnr = p.npos.trimmed();
                u.produkt = p.produkt.trimmed();
            }
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    d.nachkalkueb(u, druck);
}

// Opens the entry of manual values, nstatus 1 for actual and 2 for target values, and recomputes
// afterwards so that the entries show up in the figures.
void NachkalkPanel::manuell(int nstatus) {
    const NachkalkDienste& d = nachkalkDienste();
    if (!d.istvorgaben) {
        dienstFehlt(QStringLiteral("istvorgaben"));
        return;
    }
    // The values belong to the whole document, whichever row is chosen.
    d.istvorgaben(nk_.naufid(), nstatus, nk_.nposid().value_or(0));
    nk_aktualisieren();
}

// Prices the positions using the choices last copied into nk_. The callbacks come from the host
// and may be empty; preisUebernehmen tests each one before calling it.
void NachkalkPanel::preisUebernehmen_() {
    PreisHost h;
    h.awert = host_.awert;
    h.preiseGeaendert = host_.preiseGeaendert;
    h.warten = [this](const QString& t) { meldung->setText(t); };
    // Holds back the page's own computation while the transfer walks through the rows and calls
    // into the host.
    rechnet_ = true;
    postcosting::preisUebernehmen(nk_, h);
    rechnet_ = false;
    // Selects the row the transfer has restored. It equals gewaehlt(), so the selection handler
    // returns without computing again.
    positionen->selectRow(nk_.gewaehlt());
    anzeigen();
    host_.form.binder().refresh();
}

// Runs one of the two time imports for the document's order number, then recomputes to take in the
// imported times.
void NachkalkPanel::importieren(bool velmoraImport) {
    const NachkalkDienste& d = nachkalkDienste();
    const auto& routine = velmoraImport ? d.velmorabde2 : d.azebde;
    if (!routine) {
        dienstFehlt(velmoraImport ? QStringLiteral("velmorabde2") : QStringLiteral("azebde"));
        return;
    }
    db::Cursor* b = nk_.beleg();
    // Without an open document the routine receives an empty number.
    const QString nr = b ? b->value(n(A::auf_cfaufnr)).toString() : QString();
    // One routine gets the number trimmed, the other exactly as stored.
    routine(velmoraImport ? nr.trimmed() : nr);
    nk_aktualisieren();
}

// Shows the detail list kept from the last successful computation; nothing is recomputed.
// `geliefert` picks the list for delivered material, otherwise the one for actual costs is shown.
void NachkalkPanel::details(bool geliefert) {
    const NachkalkDienste& d = nachkalkDienste();
    if (!d.nachkalkdetails) {
        dienstFehlt(QStringLiteral("nachkalkdetails"));
        return;
    }
    d.nachkalkdetails(geliefert ? nk_.ergebnis().kalkdetails2 : nk_.ergebnis().kalkdetails, geliefert);
}

// Embeds the panel in the document form. The callbacks hold references to the document and to this
// page, so both must exist as long as the panel can call them. The initialiser list follows the
// field order of NachkalkHost, which makes the order of the lambdas significant.
NachkalkBelegSeite::NachkalkBelegSeite(sales::forms::BelegSeitenKontext& kontext, QWidget* parent)
    : BelegSeite(parent), kontext_(kontext) {
    SalesDocument& doc = kontext_.doc;
    NachkalkHost h{kontext_.form, doc.session(), [&doc] { sales::speichern(doc.session(), doc.auftrag(), doc.stand); },
                   [this] { kontext_.form.saveall(); },
                   [this] {
                       // Only an AuftragForm with a header page has totals to refresh; for any
                       // other form the callback does nothing.
                       if (auto* f = qobject_cast<sales::forms::AuftragForm*>(&kontext_.form); f && f->kopfseite())
                           f->kopfseite()->summenZeigen();
                   },
                   [&doc] { doc.stand.lpricechanged = true; }, [&doc] { return doc.lreadonly; }};
    flach()->addWidget(panel_ = new NachkalkPanel(std::move(h), this));
    ui::ctlresize(panel_);
}

void NachkalkBelegSeite::aktivieren(bool erstes) {
    // Later visits refresh only locks and visibility. The figures stay until the user recomputes
    // them, which spares the long run on each change of page.
    if (!erstes) {
        panel_->auffrischen();
        return;
    }
    SalesDocument& doc = kontext_.doc;
    const qint64 id = doc.auftrag().value(n(A::auf_nid)).toInt();
    // The order is fixed: the position list first, then the invoice figures, and the computation
    // last because it reads both.
    panel_->setNaufid(id);
    const Familienwerte f = familienwerte(doc.session(), id);
    panel_->setFamilie(f.rechnungen, f.gutschriften, f.offeneLieferscheine, f.sumRg());
    panel_->nk_aktualisieren();
}

void NachkalkBelegSeite::auffrischen() { panel_->auffrischen(); }

// Embeds the panel in the position form. The two empty callbacks belong to the price transfer,
// whose button is hidden as soon as a position is fixed.
NachkalkPositionSeite::NachkalkPositionSeite(sales::forms::PositionSeitenKontext& kontext, QWidget* parent)
    : PositionSeite(parent), kontext_(kontext) {
    PositionEdit& e = kontext_.edit;
    NachkalkHost h{kontext_.form, e.session(), [&e] { sales::positionSpeichern(e); }, [this] { kontext_.form.saveall(); }, {}, {},
                   [&e] { return e.lreadonly; }};
    flach()->addWidget(panel_ = new NachkalkPanel(std::move(h), this));
}

void NachkalkPositionSeite::aktivieren(bool erstes) {
    if (!erstes) {
        panel_->auffrischen();
        return;
    }
    db::Cursor& p = kontext_.edit.position();
    panel_->setNaufid(p.value(n(P::adt_naufid)).toInt());
    // Set after the list, since the fixed id takes precedence over the row chosen there.
    panel_->setNposid(p.value(n(P::adt_nid)).toInt());
    // A single position has no invoice figures of its own: the two empty values leave their boxes
    // blank, the credit notes are handed back unchanged and the invoice total is 0.
    panel_->setFamilie(std::nullopt, panel_->nk().gutschriften, std::nullopt, db::Decimal(0));
    panel_->nk_aktualisieren();
}

void NachkalkPositionSeite::auffrischen() { panel_->auffrischen(); }

}  // namespace mivo::sales::postcosting::forms
