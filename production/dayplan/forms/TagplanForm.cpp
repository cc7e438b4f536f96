/*
 * Edits one day plan beside the load of the workers or machines on that day. Tagplanform holds the
 * record: anzeigen copies it to the widgets, uebernehmen copies the entries back, and sichern or
 * ok saves. Some boxes, such as quantity, production date and start time, pass their entry on when
 * left; others wait for uebernehmen. last_ holds the load that aktualisieren read last and feeds
 * both grids, so choosing a row needs no new query. imAufbau_ is set while the code fills the
 * widgets, so that the handlers do not take this for user input.
 */
#include "production/dayplan/forms/TagplanForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "production/dayplan/forms/Tagplanteile.h"
#include "production/forms/Werkerbaum.h"
#include "production/weekplan/forms/Gruppenwahl.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTreeView.h"

#include <QCheckBox>
#include <QSqlQuery>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::production::dayplan::forms {

namespace T = mivo::fields::tagplan;
namespace D = mivo::fields::auftragdetail;

namespace {

// The converted field name serves both as a widget's object name and as the key for reading and
// writing the cursor.
QString n(const char* name) { return QString::fromUtf8(name); }

// Adds a read-only cell, which the table then owns. The default colour is invalid and leaves the
// background as it is, so callers pass a colour only where it carries meaning.
void zelle(QTableWidget* g, int r, int c, const QString& text, const QColor& hinten = {}) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (hinten.isValid())
        item->setBackground(hinten);
    g->setItem(r, c, item);
}

// Whole rows are selected, one at a time, because a row stands for one resource or one plan.
QTableWidget* raster(QWidget* parent, const QString& name) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

}  // namespace

// Shows one row per entry of summe. The machine view has five columns, the person view four, since
// only machines get the remaining capacity.
void Lastraster::zeilenZeigen(QTableWidget* g, const Werkerlast& last, Lastsicht sicht) {
    const bool m = sicht == Lastsicht::Maschinen;
    const QStringList kopf = m ? QStringList{QStringLiteral("Maschine"), QStringLiteral("GesamtKapazität"), QStringLiteral("Restkapazität"),
                                            QStringLiteral("geplant"), QStringLiteral("auslastung")}
                               : QStringList{QStringLiteral("Resource"), QStringLiteral("gesamtKapazität"), QStringLiteral("geplant"),
                                             QStringLiteral("auslastung")};
    g->clear();
    g->setColumnCount(int(kopf.size()));
    g->setHorizontalHeaderLabels(kopf);
    g->setRowCount(int(last.summe.size()));
    for (int r = 0; r < int(last.summe.size()); ++r) {
        const Lastsumme& z = last.summe[std::size_t(r)];
        const QColor farbe = z.rot ? QColor(Qt::red) : QColor(Qt::white);
        // The running column number follows the order of kopf. A column added to only one of the
        // two shifts the cells away from their headings.
        int c = 0;
        zelle(g, r, c++, z.name);
        zelle(g, r, c++, planZahl(z.kapazitaet, 2));
        if (m)
            zelle(g, r, c++, planZahl(z.rest, 2), farbe);
        // The warning colour sits on the remaining capacity for machines and on the planned time
        // for persons. An overall invalid colour leaves the machines' planned cell plain.
        zelle(g, r, c++, planZahl(z.geplant, 2), m ? QColor() : farbe);
        zelle(g, r, c++, z.auslastung);
        // The resource id travels hidden in the first cell; the handler for the current row in
        // verbinden reads it there to pick the matching plans.
        g->item(r, 0)->setData(Qt::UserRole, z.wer);
    }
    g->resizeColumnsToContents();
}

// Lists the plans of one resource out of the load already read. Persons get nine columns; machines
// get ten, with "belegt_bis" between the start time and the total time. The cells below branch on
// the same flag, so headings and values stay aligned.
void Lastraster::detailsZeigen(QTableWidget* g, const Werkerlast& last, Lastsicht sicht, qint64 ressource) {
    const bool m = sicht == Lastsicht::Maschinen;
    QStringList kopf{m ? QStringLiteral("Maschine") : QStringLiteral("Resource"), QStringLiteral("auftragpos"), QStringLiteral("arbeitsschritt"),
                     QStringLiteral("kunde"), QStringLiteral("Produkt"), QStringLiteral("startzeit")};
    if (m)
        kopf << QStringLiteral("belegt_bis");
    kopf << QStringLiteral("Gesamtzeit") << QStringLiteral("vorgabezeit") << QStringLiteral("sortierung");
    const std::vector<Lastzeile> zeilen = last.details(ressource);
    g->clear();
    g->setColumnCount(int(kopf.size()));
    g->setHorizontalHeaderLabels(kopf);
    g->setRowCount(int(zeilen.size()));
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const Lastzeile& d = zeilen[std::size_t(r)];
        int c = 0;
        for (const QString& t : {d.name, d.auftragpos, d.arbeitsschritt, d.kunde, d.produkt, d.startzeit})
            zelle(g, r, c++, t);
        if (m)
            zelle(g, r, c++, d.belegtBis);
        zelle(g, r, c++, planZahl(d.gesamtzeit, 2));
        zelle(g, r, c++, planZahl(d.vorgabezeit, 2));
        zelle(g, r, c++, QString::number(d.sortierung));
    }
    g->resizeColumnsToContents();
}

// If oeffnen yields null, nothing is built and geoeffnet() returns false. logik() and the widget
// pointers are null in that case, so a caller has to check first.
TagplanForm::TagplanForm(const ui::FormSetup& setup, const Tagplanform::Aufruf& aufruf, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("tagplan"));
    Tagplanform::Aufruf a = aufruf;
    // The filter comes from the current navigation state and replaces whatever the caller put into
    // the call data.
    a.filter = frame::appContext().nav.akt_cfilter;
    form_ = Tagplanform::oeffnen(session(), a, QDate::currentDate());
    if (!form_)
        return;
    // The view is chosen once for the life of the form: the setting "2" shows machines, any other
    // value persons. Without a setting the default "1" applies.
    sicht_ = frame::getsetting(QStringLiteral("planung"), QStringLiteral("1")).toString().trimmed() == u"2" ? Lastsicht::Maschinen
                                                                                                         : Lastsicht::Personen;
    setWindowTitle(QStringLiteral("Auftrag ") + form_->auftragsnummer);
    bauen();
    // The tree is listed before aktualisieren, which ends by showing the whole plan. Both run with
    // the signals already connected and therefore rely on imAufbau_.
    werkerAuflisten();
    aktualisieren();
}

// Three columns share the width 3 : 2 : 4. verbinden has to come last, because it connects widgets
// that the steps before it create.
void TagplanForm::bauen() {
    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    haupt->addLayout(links, 3);
    links->addWidget(planTitel(this));
    planAufbauen(links);
    links->addStretch(1);
    auto* mitte = new QVBoxLayout;
    haupt->addLayout(mitte, 2);
    mitte->addWidget(ressourcenAufbauen());
    auto* rechts = new QVBoxLayout;
    haupt->addLayout(rechts, 4);
    lastAufbauen(rechts);
    verbinden();
}

// The plan's fields, the weekday buttons and the ticks.
void TagplanForm::planAufbauen(QVBoxLayout* links) {
    auto* raster = new QGridLayout;
    links->addLayout(raster);
    Planraster p(this, raster);
    p.zeile(QStringLiteral("PositionsNr"), positionsNr = planFeld(this, n(D::adt_npos)));
    p.zeile(QStringLiteral("Positionstext"), positionsText = planFeld(this, n(D::adt_mpos)));
    p.zeile(QStringLiteral("Gesamtmenge"), gesamtmenge = planFeld(this, n(D::adt_nmenge)));
    fix = new QCheckBox(QStringLiteral("Fix"), this);
    fix->setObjectName(n(D::adt_lfix));
    p.zeile(QStringLiteral("Lieferdatum"), lieferdatum = planFeld(this, n(D::adt_dldate), false), fix);
    rasterDatum = new QLabel(this);
    rasterDatum->setObjectName(QStringLiteral("rasterdatum"));
    woche = planFeld(this, QStringLiteral("kw"));
    woche->setMinimumWidth(100);
    p.zeile(QStringLiteral("Fertigungstermin"), fertigungstermin = planFeld(this, n(T::tag_dfert), false), woche, rasterDatum);
    p.einruecken(wochentageAufbauen());
    // Read-only: the work step comes from the target time; "Ansehen" opens it.
    arbeitsschritt = new ui::BaseComboText(this);
    arbeitsschritt->setObjectName(n(T::tag_narbid));
    arbeitsschritt->settings.ntype = 4;
    arbeitsschritt->settings.canzeigefeld = n(mivo::fields::arbeitsschritte::arb_ckbez);
    arbeitsschritt->Init();
    arbeitsschritt->applyReadOnly(true);
    // The lookups take the row's width: their text beside two buttons.
    p.breit(QStringLiteral("Arbeitsschritt"), arbeitsschritt);
    gruppe = new weekplan::forms::Gruppenwahl(this);
    gruppe->setObjectName(n(T::tag_nfgrid));
    p.breit(QStringLiteral("Gruppe"), gruppe);
    p.zeile(QStringLiteral("geplante Menge"), menge = planFeld(this, n(T::tag_nmenge), false), new ui::BaseLabel(QStringLiteral("Stk"), this));
    p.minuten(QStringLiteral("Gesamtzeit"), gesamt, gesamtStd, n(T::tag_nsoll), true, true);
    p.minuten(QStringLiteral("bisher eingeplant"), bisher, bisherStd, QStringLiteral("bisher"), true, true);
    p.minuten(QStringLiteral("Restzeit"), rest, restStd, QStringLiteral("restzeit"), true, true);
    p.zeile(QStringLiteral("Sollzeit pro Werker"), jeWerker = planFeld(this, n(T::tag_nsoll2), false),
            new ui::BaseLabel(QStringLiteral("min"), this));
    startzeit = planFeld(this, n(T::tag_tstart), false);
    // With this mask an empty box does not return an empty text but ":", and that is what
    // startzeitEingeben receives.
    startzeit->setInputMask(QStringLiteral("99:99"));
    p.zeile(QStringLiteral("Startzeit"), startzeit);
    p.zeile(QStringLiteral("Sortierposition"), sortierung = planFeld(this, n(T::tag_nsort), false));
    hinweise = new QTextEdit(this);
    hinweise->setObjectName(n(T::tag_mbem));
    hinweise->setMaximumHeight(60);
    p.zeile(QStringLiteral("Hinweise"), hinweise);
    p.zeile(QStringLiteral("Istzeit"), istzeit = planFeld(this, n(T::tag_tist)), new ui::BaseLabel(QStringLiteral("gefertigt :"), this),
            gefertigt = planFeld(this, n(T::tag_nist)));
    auto* haken = new QHBoxLayout;
    erledigt = planHaken(this, haken, QStringLiteral("Erledigt"), T::tag_lerled);
    qsWerker = planHaken(this, haken, QStringLiteral("QS-Werker"), T::tag_lqs2);
    qsKontrolle = planHaken(this, haken, QStringLiteral("QS-Kontrolle"), T::tag_lqs);
    montage = planHaken(this, haken, QStringLiteral("Montage"), T::tag_lmont);
    schicht = planHaken(this, haken, QStringLiteral("Schichtdienst"), T::tag_lschicht);
    haken->addStretch(1);
    links->addLayout(haken);
}

// The weekday buttons: a click moves the plan to that day of its week.
QHBoxLayout* TagplanForm::wochentageAufbauen() {
    auto* knopfZeile = new QHBoxLayout;
    const QString namen[7] = {QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"), QStringLiteral("Do"),
                              QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("So")};
    for (int i = 0; i < 7; ++i) {
        tage[i] = new ui::BaseButton(namen[i], this);
        tage[i]->setObjectName(QStringLiteral("tag_") + namen[i]);
        tage[i]->setFixedWidth(34);
        knopfZeile->addWidget(tage[i]);
        connect(tage[i], &QPushButton::clicked, this, [this, i] {
            // Days count from 1 for Monday, as in QDate::dayOfWeek, so the button "Mi" with i = 2
            // passes 3. The workers are listed again only if the model accepted the move, because
            // the tree depends on the date.
            if (form_->wochentag(i + 1)) {
                setLchangedreally(true);
                werkerAuflisten();
            }
            anzeigen(false);
        });
    }
    knopfZeile->addStretch(1);
    return knopfZeile;
}

// The worker tree with the site's federal state and postcode.
QGroupBox* TagplanForm::ressourcenAufbauen() {
    auto* resourcen = new QGroupBox(QStringLiteral("verfügbare Resourcen"), this);
    auto* rl = new QVBoxLayout(resourcen);
    werker = new production::forms::Werkerbaum(session(), this);
    rl->addWidget(werker);
    auto* ort = new QHBoxLayout;
    ort->addWidget(new ui::BaseLabel(QStringLiteral("Bundesland:"), this));
    bundesland = new QLabel(this);
    bundesland->setObjectName(QStringLiteral("bundesland"));
    ort->addWidget(bundesland);
    ort->addWidget(new ui::BaseLabel(QStringLiteral("PLZ:"), this));
    plz = new QLabel(this);
    plz->setObjectName(QStringLiteral("plz"));
    ort->addWidget(plz);
    ort->addStretch(1);
    rl->addLayout(ort);
    return resourcen;
}

// The day's load, the plans of the chosen resource, the buttons.
void TagplanForm::lastAufbauen(QVBoxLayout* rechts) {
    last = raster(this, QStringLiteral("auslastung"));
    plaene = raster(this, QStringLiteral("tagesplaene"));
    rechts->addWidget(last, 1);
    rechts->addWidget(plaene, 2);
    auto* knoepfe = new QHBoxLayout;
    aktualisierenKnopf = planKnopf(this, knoepfe, QStringLiteral("Aktualisieren"), QStringLiteral("aktualisieren"));
    wochenplanKnopf = planKnopf(this, knoepfe, QStringLiteral("Wochenplan"), QStringLiteral("wochenplan"));
    fertigungKnopf = planKnopf(this, knoepfe, QStringLiteral("Fertigung"), QStringLiteral("fertigung"));
    positionKnopf = planKnopf(this, knoepfe, QStringLiteral("Position"), QStringLiteral("position"));
    auftragKnopf = planKnopf(this, knoepfe, QStringLiteral("Auftrag"), QStringLiteral("auftrag"));
    knoepfe->addStretch(1);
    ok = planKnopf(this, knoepfe, QStringLiteral("OK"), QStringLiteral("ok"));
    abbrechen = planKnopf(this, knoepfe, QStringLiteral("Abbrechen"), QStringLiteral("abbrechen"));
    rechts->addLayout(knoepfe);
}

void TagplanForm::verbinden() {
    // With no current row, or no item in it, the id 0 is passed on. The handler reads last_, so
    // last_ has to match the rows in the grid.
    connect(last, &QTableWidget::currentCellChanged, this, [this](int zeile) {
        const QTableWidgetItem* item = zeile >= 0 ? last->item(zeile, 0) : nullptr;
        Lastraster::detailsZeigen(plaene, last_, sicht_, item ? item->data(Qt::UserRole).toLongLong() : 0);
    });
    // Filling the tree in werkerAuflisten raises this signal too, and the flag filters that out.
    // The display is refreshed through a zero timer, after the handlers of the running change have
    // returned.
    connect(werker->baum(), &QTreeWidget::itemChanged, this, [this] {
        if (!imAufbau_) {
            setLchangedreally(true);
            QTimer::singleShot(0, this, [this] { anzeigen(false); });
        }
    });
    // Merely passing through the box does nothing, because only a user's edit sets the modified
    // flag. It is cleared before the entry is checked, so a second editingFinished does not check
    // the same text again. After a refusal the focus returns through a zero timer, since it may
    // still be moving elsewhere when the signal arrives; anzeigen then shows the stored quantity
    // again.
    connect(menge, &QLineEdit::editingFinished, this, [this] {
        if (imAufbau_ || !menge->isModified())
            return;
        menge->setModified(false);
        if (form_->mengeEingeben(menge->text()))
            setLchangedreally(true);
        else
            QTimer::singleShot(0, menge, qOverload<>(&QWidget::setFocus));
        anzeigen(false);
    });
    // A text that is no date in the form dd.MM.yyyy brings a message, and anzeigen puts the plan's
    // date back. Clearing the modified flag first matters here, as the message box takes the focus
    // and can raise editingFinished once more. A valid date also renews the worker tree, which is
    // listed for a given day.
    connect(fertigungstermin, &QLineEdit::editingFinished, this, [this] {
        if (imAufbau_ || !fertigungstermin->isModified())
            return;
        fertigungstermin->setModified(false);
        const QDate d = QDate::fromString(fertigungstermin->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid()) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie ein gültiges Datum ein."), frame::IconExclamation);
        } else {
            form_->datumVerlassen(d);
            setLchangedreally(true);
            werkerAuflisten();
        }
        anzeigen(false);
    });
    // anzeigen(false) leaves this box alone, so a refused time stays visible for correction.
    // uebernehmen passes the text to the model again and stops there if it is still refused.
    connect(startzeit, &QLineEdit::editingFinished, this, [this] {
        if (!imAufbau_ && startzeit->isModified()) {
            startzeit->setModified(false);
            if (form_->startzeitEingeben(startzeit->text()))
                setLchangedreally(true);
            anzeigen(false);
        }
    });
    // The load is read from the database, so the plan is saved first. If that fails, the grids
    // keep their former state.
    connect(aktualisierenKnopf, &QPushButton::clicked, this, [this] {
        if (uebernehmen() && form_->sichern())
            aktualisieren();
    });
    connect(wochenplanKnopf, &QPushButton::clicked, this,
            [this] { oeffneNach(QStringLiteral("planung"), {form_->tagplan().value(n(T::tag_nplaid)).toInt(), 0, 0, false}); });
    connect(fertigungKnopf, &QPushButton::clicked, this, [this] { oeffneNach(QStringLiteral("fertigung"), {form_->adtid, form_->id()}); });
    connect(positionKnopf, &QPushButton::clicked, this, [this] { oeffneNach(QStringLiteral("position"), {form_->adtid}); });
    connect(auftragKnopf, &QPushButton::clicked, this, [this] { oeffneNach(QStringLiteral("auftrag"), {form_->aufid}); });
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { cancelClick(); });
}

// Hands plan, work step, date and site address to the tree's selection before listing. It has to
// run again whenever the date changes, or the tree would still show the workers for the former
// day.
void TagplanForm::werkerAuflisten() {
    Werkerauswahl& a = werker->auswahl();
    a.tagid = form_->id();
    a.arbid = form_->tagplan().value(n(T::tag_narbid)).toInt();
    a.dfert = form_->datum();
    a.nadrid = form_->standortAdresse;
    imAufbau_ = true;
    werker->auflisten();
    imAufbau_ = false;
}

// Quantity and production date are written in both modes, because their own handlers have already
// given them to the model. The delivery date, "Fix", group, time per worker, start time, sort
// position, notes and ticks are written only with `eingaben`, as they are read back in
// uebernehmen.
void TagplanForm::anzeigen(bool eingaben) {
    imAufbau_ = true;
    const Tagplanform& f = *form_;
    const db::Cursor& c = f.tagplan();
    positionsNr->setText(f.npos);
    // The position text may span several lines; simplified() turns line breaks and repeated blanks
    // into single blanks for the one-line box.
    positionsText->setText(f.mpos.simplified());
    gesamtmenge->setText(planZahl(f.gesamtmenge, 3));
    if (eingaben) {
        lieferdatum->setText(planDatum(f.lieferdatum));
        fix->setChecked(f.fix);
    }
    fertigungstermin->setText(planDatum(f.datum()));
    woche->setText(f.kw > 0 ? QStringLiteral("KW %1/%2").arg(f.kw).arg(f.jahr) : QString());
    // An invalid date gives 0, which matches no button. A Wednesday gives 3 and marks the button
    // with i = 2; the others get an empty style, which removes an earlier mark.
    const int wt = f.datum().isValid() ? f.datum().dayOfWeek() : 0;
    for (int i = 0; i < 7; ++i)
        tage[i]->setStyleSheet(i + 1 == wt ? QStringLiteral("color: red; font-weight: bold") : QString());
    arbeitsschritt->setValue(c.value(n(T::tag_narbid)).toInt());
    if (eingaben)
        gruppe->setGruppe(c.value(n(T::tag_nfgrid)).toInt());
    menge->setText(planZahl(c.value(n(T::tag_nmenge)).toDouble(), 3));
    minutenZeigen(gesamt, gesamtStd, c.value(n(T::tag_nsoll)).toDouble());
    minutenZeigen(bisher, bisherStd, f.bisherEingeplant);
    minutenZeigen(rest, restStd, f.restzeit());
    if (eingaben) {
        jeWerker->setText(planZahl(c.value(n(T::tag_nsoll2)).toDouble(), 2));
        startzeit->setText(c.value(n(T::tag_tstart)).toString());
        sortierung->setText(QString::number(c.value(n(T::tag_nsort)).toInt()));
        // setPlainText resets the cursor and the undo history, so the text is replaced only when
        // it differs.
        if (hinweise->toPlainText() != c.value(n(T::tag_mbem)).toString())
            hinweise->setPlainText(c.value(n(T::tag_mbem)).toString());
        hakenZeigen(haken(), c);
    }
    istzeit->setText(planZahl(c.value(n(T::tag_tist)).toDouble(), 2));
    gefertigt->setText(planZahl(c.value(n(T::tag_nist)).toDouble(), 3));
    bundesland->setText(f.bundesland);
    plz->setText(f.plz);
    // Without a week plan id there is nothing for this button to open.
    wochenplanKnopf->setEnabled(c.value(n(T::tag_nplaid)).toInt() != 0);
    imAufbau_ = false;
}

void TagplanForm::aktualisieren() {
    const frame::AppContext& app = frame::appContext();
    // last_ has to be set before the grids are filled, since a change of the current row reads it
    // at once.
    last_ = tageslast(session().database(), form_->datum(), sicht_, app.nav.akt_nwerid);
    // This label names the day the grids were read for. anzeigen does not touch it, so after a
    // change of date it keeps the old day until the load is read again.
    rasterDatum->setText(planDatum(form_->datum()));
    Lastraster::zeilenZeigen(last, last_, sicht_);
    // This direct call also covers a day without any load: no row becomes current then, and the
    // lower grid would otherwise keep its old plans.
    Lastraster::detailsZeigen(plaene, last_, sicht_, last_.summe.empty() ? 0 : last_.summe.front().wer);
    // The first resource's plans are shown; no row is highlighted, so the red stays visible.
    if (!last_.summe.empty()) {
        last->setCurrentCell(0, 0);
        // clearSelection removes the highlight but keeps the current cell, so the lower grid still
        // belongs to row 0.
        last->clearSelection();
    }
    anzeigen();
    frame::appContext().refresh.laktualisieren = true;
    frame::appContext().refresh.lbaumaktualisieren = true;
}

// Takes the entries over from top to bottom and stops at the first one refused. Values before that
// point are already in the model or the cursor by then; the next attempt reads all the boxes
// again. Callers must not save when it returns false.
bool TagplanForm::uebernehmen() {
    db::Cursor& c = form_->tagplan();
    QDate liefer;
    if (!lieferdatumLesen(lieferdatum, liefer))
        return false;
    form_->lieferdatum = liefer;
    form_->fix = fix->isChecked();
    // The group is written only if it differs from the stored one.
    if (const qint64 g = gruppe->gruppe(); g != c.value(n(T::tag_nfgrid)).toInt())
        c.setValue(n(T::tag_nfgrid), db::Value(g));
    bool zahlOk = false;
    // Reads the German notation: points are dropped as thousands separators and the comma becomes
    // the decimal point, so "1.234,50" gives 1234.5. An empty box or other text fails the
    // conversion and is refused, as is a negative number.
    const double je = jeWerker->text().trimmed().replace(u'.', QString()).replace(u',', u'.').toDouble(&zahlOk);
    if (!zahlOk || je < 0) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie die Sollzeit pro Werker als Zahl ein."), frame::IconExclamation);
        return false;
    }
    // The tolerance keeps rounding in the floating-point values from counting as a change: "12,50"
    // against a stored 12.5 writes nothing, while "12,51" is written with two decimals.
    if (std::abs(je - c.value(n(T::tag_nsoll2)).toDouble()) > 0.001)
        c.setValue(n(T::tag_nsoll2), db::Value::numeric(je, 2));
    if (!form_->startzeitEingeben(startzeit->text()))
        return false;
    // Text that is not a whole number, an empty box included, is stored as 0.
    c.setValue(n(T::tag_nsort), db::Value(sortierung->text().trimmed().toInt()));
    if (hinweise->toPlainText() != c.value(n(T::tag_mbem)).toString())
        c.setValue(n(T::tag_mbem), db::Value::memo(hinweise->toPlainText()));
    hakenUebernehmen(haken(), c);
    return true;
}

// The same pairs are used for showing and for taking over, so each tick returns to the field it
// came from. The pointers are set in bauen, so the list is usable only after it.
std::vector<Planhaken> TagplanForm::haken() const {
    return {{erledigt, T::tag_lerled}, {qsWerker, T::tag_lqs2}, {qsKontrolle, T::tag_lqs}, {montage, T::tag_lmont}, {schicht, T::tag_lschicht}};
}

// The plan is saved before the other form opens, so that form finds the current state in the
// database. If an entry is refused or the save fails, nothing opens.
void TagplanForm::oeffneNach(const QString& form, const QVariantList& args) {
    if (!uebernehmen() || !form_->sichern())
        return;
    nav::openEntryForm({form, args, false, false});
}

// Entries are checked before ok() runs; on false the success step planGespeichert is skipped.
bool TagplanForm::okClick() {
    if (!uebernehmen() || !form_->ok())
        return false;
    planGespeichert(*this, form_->id());
    return true;
}

// Pending changes are asked for as well, because uebernehmen can write to the cursor without
// setting the changed flag, for example when a later entry is refused. Only a confirmed cancel
// reverts the session and closes the form.
void TagplanForm::cancelClick() {
    if (!abbrechenBestaetigt(lchangedreally() || session().hasPendingChanges()))
        return;
    session().revertAll();
    finish(QDialog::Rejected);
}

}  // namespace mivo::production::dayplan::forms
