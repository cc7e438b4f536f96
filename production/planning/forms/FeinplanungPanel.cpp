/*
 * Shows and runs the fine planning of one order: the constructor builds the widgets and wires
 * them, and `laden` fills them from cursors of the document's session. Most actions end in
 * `laden`, which rebuilds the position list, runs `feinplanungLaden` with the choices on the page
 * and then binds both grids to the cursors kPlanung2 and kPlanung3. Handlers look their cursor up
 * by name when they fire and do nothing without it. Position 0 stands for the order itself, so the
 * planned start is then read from and written to the order instead of a position row.
 */
#include "production/planning/forms/FeinplanungPanel.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/LoeschenDialogs.h"
#include "frame/nav/EntryForms.h"
#include "frame/text/Anzahl.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "sales/documents/editor/Planmarken.h"
#include "sales/documents/editor/SalesDocument.h"
#include "production/planning/forms/Spaltenschutz.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/CursorTableModel.h"
#include "ui/base/Fortschritt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::production::planning::forms {

namespace {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
QString n(const char* t) { return QString::fromUtf8(t); }
const QString kDatum = QStringLiteral("dd.MM.yyyy");
// Only the leading fields of a cursor become grid columns: 14 of kPlanung2 above, 7 of kPlanung3
// below. Column numbers count from 0, so the tick column 6 is the last visible one below; the
// heading click and the column delegates rely on that same number.
constexpr int kSichtbarOben = 14;
constexpr int kSichtbarUnten = 7;
constexpr int kPlanenSpalte = 6;

// Without a focus policy the tab order skips these fields, so the keyboard moves only through
// inputs that accept text.
QLineEdit* anzeige(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(140);
    return e;
}

// Takes at most `anzahl` columns in cursor order, stopping early when the cursor has fewer fields;
// a missing cursor gives an empty list. A field without a caption is headed by its name. `tick` is
// the index of the checkbox column, and -1 matches none.
std::vector<ui::GridColumn> spalten(db::DataSession& s, const char* alias, int anzahl, int tick) {
    std::vector<ui::GridColumn> out;
    const db::Cursor* c = s.cursor(n(alias));
    for (int i = 0; c && i < anzahl && i < c->fieldCount(); ++i) {
        const db::FieldMeta& f = c->fields()[std::size_t(i)];
        out.push_back({f.name, f.name, f.caption.isEmpty() ? f.name : f.caption, i == tick});
    }
    return out;
}

}  // namespace

// Builds the page without loading data; the first `aktivieren` does that. The `kontext` is kept by
// reference and must outlive the panel.
FeinplanungPanel::FeinplanungPanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent)
    : BelegSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("feinplanung"));
    QVBoxLayout* seite = flach();
    seite->setContentsMargins(10, 10, 10, 10);

    auto* kopf = new QGridLayout;
    seite->addLayout(kopf);
    positionen_ = new QComboBox(this);
    positionen_->setObjectName(QStringLiteral("cboPosition"));
    positionen_->setMinimumWidth(260);
    kopf->addWidget(new QLabel(QStringLiteral("Position"), this), 0, 0);
    kopf->addWidget(positionen_, 0, 1);
    liefertermin_ = anzeige(this, QStringLiteral("txtLiefertermin"));
    spaetester_ = anzeige(this, QStringLiteral("txtSpaetester"));
    geplanterBeginn_ = new QLineEdit(this);
    geplanterBeginn_->setObjectName(QStringLiteral("txtGeplanterBeginn"));
    geplanterBeginn_->setMaximumWidth(140);
    kopf->addWidget(new QLabel(QStringLiteral("Liefertermin"), this), 0, 2);
    kopf->addWidget(liefertermin_, 0, 3);
    kopf->addWidget(new QLabel(QStringLiteral("spät.Fertigungsbeginn"), this), 0, 4);
    kopf->addWidget(spaetester_, 0, 5);
    kopf->addWidget(new QLabel(QStringLiteral("gepl.Fertigungsbeginn"), this), 0, 6);
    kopf->addWidget(geplanterBeginn_, 0, 7);
    gesamtzeit_ = new QLabel(this);
    gesamtzeit_->setObjectName(QStringLiteral("lblGesamtzeit"));
    tage_ = new QLabel(this);
    tage_->setObjectName(QStringLiteral("lblTage"));
    stundenProTag_ = new QLineEdit(this);
    stundenProTag_->setObjectName(QStringLiteral("txtStdTag"));
    stundenProTag_->setMaximumWidth(60);
    auto* zahlen = new QHBoxLayout;
    zahlen->addWidget(new QLabel(QStringLiteral("Gesamtzeit"), this));
    zahlen->addWidget(gesamtzeit_);
    zahlen->addWidget(new QLabel(QStringLiteral("Std./"), this));
    zahlen->addWidget(new QLabel(QStringLiteral("Std./Tag ="), this));
    zahlen->addWidget(stundenProTag_);
    zahlen->addWidget(tage_);
    zahlen->addWidget(new QLabel(QStringLiteral("Tage"), this));
    zahlen->addStretch(1);
    kopf->addLayout(zahlen, 1, 0, 1, 8);

    seite->addWidget(new QLabel(QStringLiteral("bereits geplante bzw. ausgeführte Arbeitsschritte"), this));
    geplant_ = new ui::BaseGrid(this, true);
    geplant_->setObjectName(QStringLiteral("grdGeplant"));
    geplant_->setSelectionBehavior(QAbstractItemView::SelectRows);
    geplant_->lSortable = false;  // the columns fit their contents at every load
    seite->addWidget(geplant_, 1);

    auto* mitte = new QHBoxLayout;
    seite->addLayout(mitte);
    mitte->addWidget(new QLabel(QStringLiteral("Einzuplanende Arbeitsschritte für Pos."), this));
    schritte_ = new QComboBox(this);
    schritte_->setObjectName(QStringLiteral("cboArbeitsschritt"));
    schritte_->setMinimumWidth(200);
    mitte->addWidget(schritte_);
    mitte->addStretch(1);
    offen_ = new ui::BaseGrid(this, false);
    offen_->setObjectName(QStringLiteral("grdEinzuplanen"));
    offen_->lSortable = false;
    seite->addWidget(offen_, 1);

    auto* optionen = new QHBoxLayout;
    seite->addLayout(optionen);
    parallel_ = new QCheckBox(QStringLiteral("unterschiedliche Arbeitsschritte parallel einplanen"), this);
    nurUngeplant_ = new QCheckBox(QStringLiteral("nur ungeplante Arbeitsschritte anzeigen"), this);
    rueckwaerts_ = new QCheckBox(QStringLiteral("vom Liefertermin rückwärts einplanen"), this);
    for (QCheckBox* c : {parallel_, nurUngeplant_, rueckwaerts_})
        optionen->addWidget(c);
    optionen->addStretch(1);

    auto* knoepfe = new QHBoxLayout;
    seite->addLayout(knoepfe);
    einplanen_ = new QPushButton(QStringLiteral("Einplanen"), this);
    einplanen_->setObjectName(QStringLiteral("cmdEinplanen"));
    auto* loeschen = new QPushButton(QStringLiteral("geplanten Arbeitsschritt löschen"), this);
    auto* auslastung = new QPushButton(QStringLiteral("Auslastung prüfen"), this);
    auto* aktualisieren = new QPushButton(QStringLiteral("Aktualisieren"), this);
    auto* anzeigen = new QPushButton(QStringLiteral("Planung anzeigen"), this);
    for (QPushButton* b : {einplanen_, loeschen, auslastung, aktualisieren, anzeigen})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    statuszeile_ = new QLabel(this);
    statuszeile_->setObjectName(QStringLiteral("lblStatus"));
    seite->addWidget(statuszeile_);

    // The run's buttons follow the read-only state at creation and exist only on orders.
    const bool auftrag = kontext_.doc.nstatus == sales::belegart::kAuftrag;
    // "Aktualisieren" is left out of this list on purpose of function: it only reloads, so it
    // stays usable on read-only documents and on those that are not orders.
    for (QPushButton* b : {einplanen_, loeschen, auslastung, anzeigen}) {
        b->setEnabled(!kontext_.doc.lreadonly);
        b->setVisible(auftrag);
    }
    stundenProTag_->setText(frame::getglobsetting(QStringLiteral("stdtag"), QStringLiteral("8")));

    // `activated` fires only on a choice by the user, not on setCurrentIndex, so `laden` can
    // refill the list without calling itself again.
    connect(positionen_, qOverload<int>(&QComboBox::activated), this, [this] { laden(); });
    connect(nurUngeplant_, &QCheckBox::toggled, this, [this] { laden(); });
    connect(rueckwaerts_, &QCheckBox::toggled, this, [this] { laden(); });
    // The text is saved as typed, with its comma if it has one; `laden` turns it into a number.
    // Saving comes first, so the setting is kept whatever the reload does.
    connect(stundenProTag_, &QLineEdit::editingFinished, this, [this] {
        frame::saveglobsetting(QStringLiteral("stdtag"), stundenProTag_->text().trimmed());
        laden();
    });
    connect(geplanterBeginn_, &QLineEdit::editingFinished, this, [this] { beginnSchreiben(); });
    // The item data carries the id from column 1 of kArbeitsschritte. The choice changes the rows
    // of kPlanung3 directly, so a repaint of the grid is enough and `laden` is not run, which
    // would rebuild the list.
    connect(schritte_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (db::Cursor* c = kontext_.doc.session().cursor(n(kPlanung3))) {
            arbeitsschrittWaehlen(*c, schritte_->itemData(i).toLongLong());
            offen_->refresh();
        }
    });
    // Only the heading of the tick column acts, by handing the whole cursor to `headerclick`;
    // clicks on other headings are ignored.
    connect(offen_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        db::Cursor* c = kontext_.doc.session().cursor(n(kPlanung3));
        if (spalte != kPlanenSpalte || !c)
            return;
        sales::headerclick(*c);
        offen_->refresh();
    });
    // The id comes from the cursor's current row, not from the clicked cell. At the end of the
    // cursor or with id 0 there is no day plan to open.
    connect(geplant_, &QAbstractItemView::doubleClicked, this, [this] {
        db::Cursor* c = kontext_.doc.session().cursor(n(kPlanung2));
        if (!c || c->eof())
            return;
        const qint64 id = c->value(n(mivo::fields::tagplan::tag_nid)).toInt();
        if (id != 0)
            nav::openEntryForm({QStringLiteral("tagplan"), {id}, true});
    });
    connect(einplanen_, &QPushButton::clicked, this, [this] { einplanen(); });
    // The `this->` is needed: inside the constructor the plain name `loeschen` means the local
    // button, which hides the method.
    connect(loeschen, &QPushButton::clicked, this, [this] { this->loeschen(); });
    connect(auslastung, &QPushButton::clicked, this, [this] {
        nav::openEntryForm({QStringLiteral("auslastung"), {0, kontext_.doc.auftrag().value(n(A::auf_dfert)).toDate()}, true});
    });
    connect(aktualisieren, &QPushButton::clicked, this, [this] { laden(); });
    connect(anzeigen, &QPushButton::clicked, this, [this] {
        nav::openEntryForm({QStringLiteral("montageplan"), {geplanterBeginn_->text(), spaetester_->text()}, true});
    });
}

// Later visits keep the page as it was, because a load is costly enough to show progress.
// `geladen_` is set only at the end of `laden`, so a page that has not been loaded through is
// loaded on the next visit.
void FeinplanungPanel::aktivieren(bool erstes) {
    if (erstes || !geladen_)
        laden();
}

// Returns 0 both for an empty list and for an entry whose id is 0; callers treat either as the
// order itself.
qint64 FeinplanungPanel::gewaehltePosition() const {
    return positionen_->currentIndex() < 0 ? 0 : positionen_->currentData().toLongLong();
}

void FeinplanungPanel::status(const QString& text) { statuszeile_->setText(text); }

// The order of steps matters: the position list is rebuilt first, then the choice is read from it,
// then the figures are computed, and only then are the grids and fields filled from the result.
void FeinplanungPanel::laden() {
    db::DataSession& s = kontext_.doc.session();
    // The place is remembered by index, since the list is cleared below. With index 3 and only
    // three entries left, the choice falls back to entry 0.
    const int platz = std::max(0, positionen_->currentIndex());
    positionswahlLaden(s, kontext_.doc.aufnid);
    {
        // Signals stay blocked while the list is emptied and refilled, so nobody sees the passing
        // indexes. Columns 0 and 1 form the visible text, column 2 is the id that
        // `gewaehltePosition` returns.
        const QSignalBlocker sperre(positionen_);
        positionen_->clear();
        const db::Cursor& c = *s.cursor(n(kPosplan));
        for (int r = 0; r < c.rowCount(); ++r)
            positionen_->addItem(c.value(r, 0).toString() + QStringLiteral("  ") + c.value(r, 1).toString(), c.value(r, 2).toInt());
        positionen_->setCurrentIndex(platz < positionen_->count() ? platz : 0);
    }
    Feinplanungswahl w;
    w.naufid = kontext_.doc.aufnid;
    // Must come after the refill, because it reads the id of the entry now selected.
    w.position = gewaehltePosition();
    w.nurUngeplant = nurUngeplant_->isChecked();
    w.rueckwaerts = rueckwaerts_->isChecked();
    // Accepts a decimal comma: "7,5" becomes 7.5. Text that is not a number gives 0, which is
    // passed on as it is.
    w.stundenProTag = stundenProTag_->text().trimmed().replace(u',', u'.').toDouble();
    ui::Fortschritt fortschritt(this);
    fortschritt.setMin(1);
    fortschritt.setMax(100);
    // The callback holds `fortschritt` by reference, so it may be used only while this call runs.
    // It writes the same text to the status line and the progress display.
    const Feinplanungszahlen z = feinplanungLaden(s, w, QDate::currentDate(), [&](const QString& text, int wert) {
        status(text);
        fortschritt.setCaption(text);
        fortschritt.setValue(wert);
    });
    // Clears the last progress text; messages meant to stay visible must therefore be set after a
    // load, or without one.
    status(QString());
    geplant_->setRecordSource(s, n(kPlanung2), spalten(s, kPlanung2, kSichtbarOben, -1));
    offen_->setRecordSource(s, n(kPlanung3), spalten(s, kPlanung3, kSichtbarUnten, kPlanenSpalte));
    // Columns 0 and 2 to 5 get the `Spaltenschutz` delegate; column 1 and the tick column 6 keep
    // the grid's own.
    for (int i = 0; i < kSichtbarUnten; ++i)
        if (i != 1 && i != kPlanenSpalte)
            offen_->setItemDelegateForColumn(i, new Spaltenschutz(offen_));
    geplant_->AutoFit();
    offen_->AutoFit();
    if (const db::Cursor* arb = s.cursor(n(kArbeitsschritte))) {
        const QSignalBlocker sperre(schritte_);
        schritte_->clear();
        for (int r = 0; r < arb->rowCount(); ++r)
            schritte_->addItem(arb->value(r, 0).toString().trimmed(), arb->value(r, 1).toInt());
    }
    gesamtzeit_->setText(QString::number(z.gesamtzeit, 'f', 2));
    tage_->setText(QString::number(z.tage));
    liefertermin_->setText(z.liefertermin.toString(kDatum));
    // No value here means that no start date was found, which is shown as text in place of a date.
    spaetester_->setText(z.spaetesterBeginn ? z.spaetesterBeginn->toString(kDatum) : QStringLiteral("Nicht mehr möglich"));
    QDate beginn;
    // The order's start comes from the document's cursor, so a change not yet saved is shown. A
    // position's start is read from the table and converted from the engine's storage form.
    if (w.position == 0) {
        beginn = kontext_.doc.auftrag().value(n(A::auf_dfert)).toDate();
    } else {
        db::Database& db = s.database();
        beginn = db::fromStorage({n(D::adt_dvon), db::FieldType::Date},
                                 db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adt_dvon, D::kTable, D::adt_nid), {w.position}))
                     .toDate();
    }
    // setText does not emit editingFinished, so showing the date does not write it back. An
    // invalid date shows as an empty field.
    geplanterBeginn_->setText(beginn.toString(kDatum));
    geladen_ = true;
}

void FeinplanungPanel::beginnSchreiben() {
    const QString text = geplanterBeginn_->text().trimmed();
    const QDate d = QDate::fromString(text, kDatum);
    if (!text.isEmpty() && !d.isValid()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie ein gültiges Datum ein (TT.MM.JJJJ)"), frame::IconExclamation);
        return;
    }
    const qint64 position = gewaehltePosition();
    // For the order only the cursor value changes here; storing it is left to the document. A
    // position is updated through the session by its id.
    if (position == 0) {
        kontext_.doc.auftrag().setValue(n(A::auf_dfert), db::Value(d));
        return;
    }
    kontext_.doc.session().updateWhere(n(D::kTable), {{n(D::adt_dvon), d}}, db::sqlText(u"{} = ?", D::adt_nid), {position});
}

// Gathers the order's group, machine and start together with the options on the page and hands
// them to the planning run. The run needs the order's id, so an order with id 0 is turned away
// first.
void FeinplanungPanel::einplanen() {
    if (kontext_.doc.aufnid == 0) {
        frame::basemsgbox(QStringLiteral("Bitte speichern Sie den Auftrag vor dem Einplanen"), frame::IconExclamation);
        return;
    }
    db::Cursor& auf = kontext_.doc.auftrag();
    Planungsvorgaben v;
    v.naufid = kontext_.doc.aufnid;
    v.gruppe = auf.value(n(A::auf_nfgrid)).toInt();
    v.maschine = auf.value(n(A::auf_nmasid)).toInt();
    v.auftragsbeginn = auf.value(n(A::auf_dfert)).toDate();
    v.parallel = parallel_->isChecked();
    v.rueckwaerts = rueckwaerts_->isChecked();
    v.heute = QDate::currentDate();
    // The namespace must be named, since the method of the same name hides the free function. Its
    // messages go to the status line.
    const Planungsende e = planning::einplanen(kontext_.doc.session(), v, [this](const QString& t) { status(t); });
    // The document's position count is taken again from the cursor after the run, whatever its
    // outcome, and is 0 when the cursor does not exist.
    kontext_.doc.anzpos = kontext_.doc.session().cursor(n(sales::SalesDocument::kPositionen))
                              ? kontext_.doc.session().cursor(n(sales::SalesDocument::kPositionen))->rowCount()
                              : 0;
    // After `Vergangenheit` the page is not reloaded, so the run's last message stays in the
    // status line, which `laden` would clear.
    if (e != Planungsende::Vergangenheit)
        laden();
}

// The list must be built before the dialog call. A true result from `frame::loeschen` ends the
// method with nothing deleted here; otherwise the day plans are deleted, their number is reported
// and the page is reloaded so that totals and open steps match.
void FeinplanungPanel::loeschen() {
    db::DataSession& s = kontext_.doc.session();
    loeschlisteBauen(s);
    if (frame::loeschen(s, {}, false, this))
        return;
    const int anzahl = tagplaeneLoeschen(s);
    frame::basemsgbox(frame::eintraege(anzahl) + QStringLiteral(" gelöscht"));
    laden();
}

}  // namespace mivo::production::planning::forms
