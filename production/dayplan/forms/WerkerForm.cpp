/*
 * Runs the board on which workers, a group and a machine are chosen for a date and assigned to day
 * plans or positions. The constructor builds the widgets, fixes the start date and connects the
 * signals last. A new date goes through setDatum, which updates the worker tree and then calls
 * aktualisieren; switching the view calls aktualisieren directly. That method stores the load in
 * last_, fills the upper grid from it, and detailsZeigen fills the lower grid for one of its rows.
 * okClick reads the current choice from the widgets and the work from quelle_, and closes the form
 * only if the assignment was carried out.
 */
#include "production/dayplan/forms/WerkerForm.h"

#include "frame/core/AppEvents.h"
#include "frame/core/LocalSettings.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "production/dayplan/Werkerstandort.h"
#include "production/forms/Werkerbaum.h"
#include "production/weekplan/forms/Gruppenwahl.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QButtonGroup>
#include <algorithm>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>

namespace mivo::production::dayplan::forms {

namespace M = mivo::fields::maschinen;

namespace {

// Setting that remembers the view between uses: "2" is by machine, anything else is by person.
const QString kPlanung = QStringLiteral("planung");

// Both grids are filled by code only; the last column takes up whatever width is left.
QTableWidget* raster(QWidget* parent, const char* name) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(QString::fromUtf8(name));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Read-only and without cell selection: moving the current row is all a click does.
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The grid takes ownership of the item and deletes one that stood in the cell before.
void zelle(QTableWidget* t, int r, int c, const QString& text, bool rechts = false) {
    auto* item = new QTableWidgetItem(text);
    if (rechts)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(r, c, item);
}

// Two places with a decimal point and no grouping, whatever the locale: 1234.5 gives "1234.50".
QString zahl(double x) { return QString::number(x, 'f', 2); }

}  // namespace

// The weekday alone decides. Friday, Saturday and Sunday all lead to the same Monday, Sunday
// through the default of one day.
QDate WerkerForm::naechsterArbeitstag(const QDate& heute) {
    switch (heute.dayOfWeek()) {
    case Qt::Friday: return heute.addDays(3);
    case Qt::Saturday: return heute.addDays(2);
    default: return heute.addDays(1);
    }
}

// `quelle` is moved into the member, so the body has to ask quelle_; the parameter is no longer
// usable there.
WerkerForm::WerkerForm(const ui::FormSetup& setup, int typ, Quelle quelle, const QDate& messtermin, qint64 werid, QWidget* parent)
    : StandardForm(setup, parent), typ_(typ), quelle_(std::move(quelle)), werid_(werid) {
    setObjectName(QStringLiteral("werker"));
    setWindowTitle(QStringLiteral("Werker"));
    setModal(true);
    resize(1100, 640);
    auto* layout = new QGridLayout(this);
    auto* kopf = new ui::BaseLabel(QStringLiteral("Tagesplan"), this);
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    kopf->setFont(f);
    layout->addWidget(kopf, 0, 0, 1, 2);

    auto* links = new QGridLayout;
    links->addWidget(new ui::BaseLabel(QStringLiteral("Messtermin"), this), 0, 0);
    messterminBox = new QDateEdit(this);
    messterminBox->setObjectName(QStringLiteral("txtpla_dfert"));
    messterminBox->setCalendarPopup(true);
    messterminBox->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    messterminBox->setFocusPolicy(Qt::ClickFocus);  // skipped by the tab key
    links->addWidget(messterminBox, 0, 1);
    datumAnzeige = new QLabel(this);
    datumAnzeige->setObjectName(QStringLiteral("datum"));
    links->addWidget(datumAnzeige, 0, 2);
    links->addWidget(new ui::BaseLabel(QStringLiteral("Bundesland"), this), 1, 0);
    bundesland = new QLabel(QStringLiteral("Bundesland"), this);
    bundesland->setObjectName(QStringLiteral("bundesland"));
    links->addWidget(bundesland, 1, 1, 1, 2);
    links->addWidget(new ui::BaseLabel(QStringLiteral("Werker1"), this), 2, 0, Qt::AlignTop);
    werker = new production::forms::Werkerbaum(session(), this);
    werker->auswahl().speichern = false;
    werker->setMinimumWidth(260);
    links->addWidget(werker, 2, 1, 1, 2);
    links->addWidget(new ui::BaseLabel(QStringLiteral("Fertigungsgruppe"), this), 3, 0);
    gruppe = new weekplan::forms::Gruppenwahl(this);
    links->addWidget(gruppe, 3, 1, 1, 2);
    links->addWidget(new ui::BaseLabel(QStringLiteral("Maschine"), this), 4, 0);
    maschine = new QComboBox(this);
    maschine->setObjectName(QString::fromUtf8(M::kTable));
    // The empty first entry carries id 0, so leaving the box alone hands 0 to the assignment as
    // "no machine".
    maschine->addItem(QString(), qint64(0));
    {
        db::Database& db = session().database();
        // The braces take table and field names, the later arg() the database's own literal for
        // false. Deleted machines are left out; column 0 becomes the entry's data and column 1 its
        // text.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", M::mas_nid, M::mas_cbez, M::kTable, M::mas_cbez)
                                  .arg(db.falseLiteral()));
        while (q.next())
            maschine->addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());
    }
    links->addWidget(maschine, 4, 1, 1, 2);
    personen = new QRadioButton(QStringLiteral("Personenbezogen"), this);
    personen->setObjectName(QStringLiteral("personenbezogen"));
    maschinen = new QRadioButton(QStringLiteral("Maschinenbezogen"), this);
    maschinen->setObjectName(QStringLiteral("maschinenbezogen"));
    // The group keeps exactly one of the two views checked. The stored view is set before the
    // group's signal is connected further down, so restoring it neither writes the setting back
    // nor loads anything.
    auto* gruppeAnsicht = new QButtonGroup(this);
    gruppeAnsicht->addButton(personen);
    gruppeAnsicht->addButton(maschinen);
    (frame::getsetting(kPlanung, QStringLiteral("1")).toString().trimmed() == u"2" ? maschinen : personen)->setChecked(true);
    links->addWidget(personen, 5, 1);
    links->addWidget(maschinen, 5, 2);
    layout->addLayout(links, 1, 0);

    auto* rechts = new QGridLayout;
    lastGrid = raster(this, "curtag1");
    detailGrid = raster(this, "curtag2");
    rechts->addWidget(lastGrid, 0, 0);
    rechts->addWidget(detailGrid, 1, 0);
    layout->addLayout(rechts, 1, 1);
    layout->setColumnStretch(1, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe, 2, 0, 1, 2);

    // The engine site of the planned positions narrows the tree to the workers of its state.
    if (typ == 40 && quelle_) {
        // Several steps can belong to one position, so each adtid is taken once, in order of first
        // appearance: 7, 7, 9 becomes 7, 9.
        std::vector<qint64> positionen;
        for (const BoardSchritt& s : quelle_().schritte)
            if (std::find(positionen.begin(), positionen.end(), s.adtid) == positionen.end())
                positionen.push_back(s.adtid);
        // Without a site found, the tree keeps its unfiltered selection and the label its
        // placeholder text. The address is set ahead of setDatum below, so it is in place when the
        // tree gets its date.
        const Werkerstandort ort = motorStandort(session().database(), positionen);
        if (ort.gefunden) {
            werker->auswahl().nadrid = ort.adrid;
            bundesland->setText(ort.text);
        }
    }
    // Only the positions list (40) may bring its own date; for day plans a given messtermin is
    // ignored and the next working day is used.
    const QDate start = typ == 40 && messtermin.isValid() ? messtermin : naechsterArbeitstag(QDate::currentDate());
    messterminBox->setDate(start);
    // Does the first load. It needs the tree, the view buttons and both grids, so it comes after
    // all of them, and before the connections, so no signal triggers a second load.
    setDatum(start);
    connect(messterminBox, &QDateEdit::editingFinished, this, [this] { setDatum(messterminBox->date()); });
    // A switch of view emits this twice, once for the button going off and once for the one going
    // on. Only the second is handled; otherwise each switch would load twice.
    connect(gruppeAnsicht, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool an) {
        if (!an)
            return;
        frame::savesetting(kPlanung, ansicht() == Lastansicht::Maschine ? QStringLiteral("2") : QStringLiteral("1"));
        aktualisieren();
    });
    // Follows the current row, so moving with the arrow keys updates the details as a click does.
    connect(lastGrid, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int, int) { detailsZeigen(zeile); });
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { reject(); });
}

Lastansicht WerkerForm::ansicht() const { return maschinen->isChecked() ? Lastansicht::Maschine : Lastansicht::Person; }

// The box is the only place the date is kept; the load and OK both read it from here.
QDate WerkerForm::datum() const { return messterminBox->date(); }

// Called by code and when the user leaves the box. In the second case the box already holds `tag`
// and only the rest is updated. The label adds the weekday, as in "Freitag, 05.01.2024". arbid is
// reset before the tree gets the new date.
void WerkerForm::setDatum(const QDate& tag) {
    if (messterminBox->date() != tag)
        messterminBox->setDate(tag);
    datumAnzeige->setText(QLocale(QLocale::German).toString(tag, QStringLiteral("dddd, dd.MM.yyyy")));
    werker->auswahl().arbid = 0;
    werker->setDfert(tag);
    aktualisieren();
}

// Acts through the button's signal: a real change saves the setting and reloads, while asking for
// the view already shown does nothing.
void WerkerForm::setAnsicht(Lastansicht a) { (a == Lastansicht::Maschine ? maschinen : personen)->setChecked(true); }

// Loads the capacity for date, view and werid_ and redraws both grids. The status line carries the
// waiting text only while the load is computed.
void WerkerForm::aktualisieren() {
    frame::setStatusText(QStringLiteral("Bitte warten - Kapazitäten werden ermittelt"));
    last_ = lastAufbauen(session().database(), datum(), ansicht(), werid_);
    frame::setStatusText(QString());
    // Taken from the loaded data, not from the buttons, so headings and cells fit what last_
    // holds.
    const bool m = last_.ansicht == Lastansicht::Maschine;
    const QStringList kopf = m ? QStringList{QStringLiteral("Maschine"), QStringLiteral("GesamtKapazität"), QStringLiteral("Restkapazität"),
                                             QStringLiteral("geplant"), QStringLiteral("auslastung")}
                               : QStringList{QStringLiteral("werker"), QStringLiteral("gesamtKapazität"), QStringLiteral("geplant"),
                                             QStringLiteral("auslastung")};
    // Holds until the end of the method. Clearing, filling and setCurrentCell would otherwise emit
    // currentCellChanged and draw the details in between; the call at the end draws them once.
    QSignalBlocker sperre(lastGrid);
    lastGrid->clear();
    lastGrid->setColumnCount(int(kopf.size()));
    lastGrid->setHorizontalHeaderLabels(kopf);
    lastGrid->setRowCount(int(last_.summe.size()));
    for (int r = 0; r < int(last_.summe.size()); ++r) {
        const Lastsumme& s = last_.summe[std::size_t(r)];
        // Counts up because the machine view has one column more. "geplant" lands in column 3
        // there and in column 2 by person, so the red mark below falls on the remaining capacity
        // by machine and on the planned time by person.
        int c = 0;
        zelle(lastGrid, r, c++, s.name);
        zelle(lastGrid, r, c++, zahl(s.kapazitaet), true);
        if (m)
            zelle(lastGrid, r, c++, zahl(s.rest), true);
        zelle(lastGrid, r, c++, zahl(s.geplant), true);
        zelle(lastGrid, r, c++, s.auslastung, true);
        // The third column shows red where the plan exceeds the capacity.
        lastGrid->item(r, 2)->setBackground(s.rot ? QColor(Qt::red) : QColor(Qt::white));
    }
    lastGrid->resizeColumnsToContents();
    if (!last_.summe.empty())
        lastGrid->setCurrentCell(0, 0);
    // -1 stands for "no row" and leaves the detail grid with its headings only.
    detailsZeigen(last_.summe.empty() ? -1 : 0);
}

// `zeile` indexes last_.summe, whose order is the row order of the upper grid. By machine there
// are nine columns, by person eight, as "belegt_bis" is missing; headings and cells must be
// changed together.
void WerkerForm::detailsZeigen(int zeile) {
    const bool m = last_.ansicht == Lastansicht::Maschine;
    QStringList kopf{QStringLiteral("auftragpos"), QStringLiteral("arbeitsschritt"), QStringLiteral("kunde"), QStringLiteral("Produkt"),
                     QStringLiteral("startzeit")};
    if (m)
        kopf << QStringLiteral("belegt_bis");
    kopf << QStringLiteral("Gesamtzeit") << QStringLiteral("vorgabezeit") << QStringLiteral("sortierung");
    detailGrid->clear();
    detailGrid->setColumnCount(int(kopf.size()));
    detailGrid->setHorizontalHeaderLabels(kopf);
    // The range check also catches -1, which Qt reports when the grid has no current cell.
    // Otherwise the key `wer` of the sum row picks its detail rows.
    const std::vector<Lastzeile> zeilen =
        zeile >= 0 && zeile < int(last_.summe.size()) ? last_.details(last_.summe[std::size_t(zeile)].wer) : std::vector<Lastzeile>{};
    detailGrid->setRowCount(int(zeilen.size()));
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const Lastzeile& z = zeilen[std::size_t(r)];
        int c = 0;
        for (const QString& text : {z.auftragpos, z.arbeitsschritt, z.kunde, z.produkt, z.startzeit})
            zelle(detailGrid, r, c++, text);
        if (m)
            zelle(detailGrid, r, c++, z.belegtBis);
        zelle(detailGrid, r, c++, zahl(z.gesamtzeit), true);
        zelle(detailGrid, r, c++, zahl(z.vorgabezeit), true);
        zelle(detailGrid, r, c++, QString::number(z.sortierung), true);
    }
    detailGrid->resizeColumnsToContents();
}

// Returns the persons of the ticked nodes in node order; empty when none is ticked.
std::vector<qint64> WerkerForm::angehakt() const {
    std::vector<qint64> out;
    for (const Werkerknoten& k : werker->auswahl().knoten())
        if (k.haken)
            out.push_back(k.person);
    return out;
}

bool WerkerForm::okClick() {
    Boardwahl wahl{datum(), angehakt(), maschine->currentData().toLongLong(), gruppe->gruppe()};
    // The lists are fetched anew on OK, so ticks changed since the board opened count. Without a
    // source the lists are empty and only the type is set.
    const Boardliste liste = quelle_ ? quelle_() : Boardliste{typ_};
    // Type 40 assigns positions together with their steps, any other type day plans. The result is
    // kept even when nothing was carried out, so ergebnis() can be read while the board stays
    // open.
    ergebnis_ = typ_ == 40 ? positionenZuweisen(session(), wahl, liste.positionen, liste.schritte)
                           : tagplaeneZuweisen(session(), wahl, liste.tagplaene);
    if (!ergebnis_.ausgefuehrt)
        return false;
    accept();
    return true;
}

}  // namespace mivo::production::dayplan::forms
