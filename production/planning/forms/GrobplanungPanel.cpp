/*
 * Lays out a page on which hours are reserved per capacity group and week for one sales document,
 * and shows the load of one group beside it. activate() picks the week window, rebuilds the grid's
 * cursor and ends in aktualkapa(), which loads the figures into last_. boxZeigen() and
 * diagrammZeigen() merely render last_, with boxWoche_ as the index of the week in the box. The
 * group shown comes from the current row of the grid's cursor, so that cursor has to be positioned
 * before aktualkapa() runs. speichern() hands the cursor over together with doc.kapaWochen, which
 * must therefore describe the same weeks as the grid.
 */
#include "production/planning/forms/GrobplanungPanel.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "sales/documents/editor/SalesDocument.h"
#include "production/planning/PlanungDienste.h"
#include "production/planning/forms/Spaltenschutz.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/CursorTableModel.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QValueAxis>
#include <QVBoxLayout>

#include <exception>

namespace mivo::production::planning::forms {

namespace {

namespace A = mivo::fields::auftrag;
QString n(const char* t) { return QString::fromUtf8(t); }
const QString kDatum = QStringLiteral("dd.MM.yyyy");

// Read-only alone would still let the field take the keyboard focus; NoFocus makes tabbing skip
// it.
QLineEdit* anzeige(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(120);
    return e;
}

QLabel* wert(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(70);
    return l;
}

}  // namespace

GrobplanungPanel::GrobplanungPanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent)
    : BelegSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("grobplanung"));
    QVBoxLayout* seite = flach();
    seite->setContentsMargins(10, 10, 10, 10);
    seite->addWidget(new QLabel(QStringLiteral("Folgende Zeiten in Kapazitätsplanung reservieren (Std)"), this));
    grid_ = new ui::BaseGrid(this, kontext_.doc.lreadonly);
    grid_->setObjectName(QStringLiteral("grdKapa"));
    grid_->lSortable = false;
    seite->addWidget(grid_, 1);

    auto* zahlen = new QHBoxLayout;
    seite->addLayout(zahlen);
    liefertermin_ = anzeige(this, QStringLiteral("txtLiefertermin"));
    tage_ = anzeige(this, QStringLiteral("txtTage"));
    spaetester_ = anzeige(this, QStringLiteral("txtSpaetester"));
    zahlen->addWidget(new QLabel(QStringLiteral("Liefertermin"), this));
    zahlen->addWidget(liefertermin_);
    zahlen->addWidget(new QLabel(QStringLiteral("Gesamtzeit"), this));
    zahlen->addWidget(tage_);
    zahlen->addWidget(new QLabel(QStringLiteral("Tage"), this));
    zahlen->addWidget(new QLabel(QStringLiteral("spätester Fertigungsbeginn"), this));
    zahlen->addWidget(spaetester_);
    zahlen->addStretch(1);

    auto* unten = new QHBoxLayout;
    seite->addLayout(unten, 1);
    auto* box = new QGridLayout;
    unten->addLayout(box);
    woche_ = wert(this, QStringLiteral("lblKw"));
    werker_ = wert(this, QStringLiteral("lblWerker"));
    kapazitaet_ = wert(this, QStringLiteral("lblKapazitaet"));
    ist_ = wert(this, QStringLiteral("lblIst"));
    reserviert_ = wert(this, QStringLiteral("lblGeplant"));
    gruppe_ = wert(this, QStringLiteral("lblGruppe"));
    // The index fixes the layout row: the group label takes row 0, "KW:" row 1 and "Geplant:" row
    // 5, so the arrows start at row 6. A further entry here means moving the fixed rows below.
    const std::vector<std::pair<const char*, QLabel*>> zeilen{{"KW:", woche_},          {"Anzahl Werker :", werker_},
                                                               {"Kapazität:", kapazitaet_}, {"Ist:", ist_},
                                                               {"Geplant:", reserviert_}};
    box->addWidget(gruppe_, 0, 0, 1, 3);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        box->addWidget(new QLabel(QString::fromUtf8(zeilen[i].first), this), int(i) + 1, 0);
        box->addWidget(zeilen[i].second, int(i) + 1, 1);
    }
    auto* links = new QPushButton(QStringLiteral("<"), this);
    links->setObjectName(QStringLiteral("cmdLinks"));
    auto* rechts = new QPushButton(QStringLiteral(">"), this);
    rechts->setObjectName(QStringLiteral("cmdRechts"));
    auto* pfeile = new QHBoxLayout;
    pfeile->addWidget(links);
    pfeile->addWidget(rechts);
    box->addLayout(pfeile, 6, 0, 1, 2);
    auto* details = new QPushButton(QStringLiteral("Details ansehen"), this);
    auto* werkerKnopf = new QPushButton(this);
    werkerKnopf->setObjectName(QStringLiteral("cmdWerker"));
    werkerKnopf->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    werkerKnopf->setToolTip(QStringLiteral("Werker dieser Gruppe und Woche"));
    auto* aktualisieren = new QPushButton(QStringLiteral("Aktualisieren"), this);
    auto* kalkulation = new QPushButton(QStringLiteral("Daten aus Kalkulation eintragen"), this);
    kalkulation->setObjectName(QStringLiteral("cmdKalkulation"));
    kalkulation->setEnabled(!kontext_.doc.lreadonly);
    box->addWidget(details, 7, 0, 1, 2);
    box->addWidget(werkerKnopf, 8, 0);
    box->addWidget(aktualisieren, 9, 0, 1, 2);
    box->addWidget(kalkulation, 10, 0, 1, 2);
    hinweis_ = new QLabel(this);
    hinweis_->setObjectName(QStringLiteral("lblHinweis"));
    hinweis_->setWordWrap(true);
    box->addWidget(hinweis_, 11, 0, 1, 3);
    // Row 12 holds no widget; it absorbs spare height so that the rows above stay together.
    box->setRowStretch(12, 1);
    chart_ = new QChartView(this);
    chart_->setObjectName(QStringLiteral("chart"));
    chart_->setMinimumHeight(220);
    unten->addWidget(chart_, 1);

    connect(grid_, &ui::BaseGrid::rowChanged, this, &GrobplanungPanel::speichern);
    // Steps back inside the loaded weeks first, without a new query. At index 0 it builds a new
    // window from the first loaded week with direction -1; with no weeks loaded it does nothing.
    connect(links, &QPushButton::clicked, this, [this] {
        if (boxWoche_ > 0) {
            --boxWoche_;
            boxZeigen();
        } else if (!last_.wochen.empty()) {
            const sales::Kapawoche w = last_.wochen.front().woche;
            activate(frame::Kalenderwoche{w.kw, w.jahr}, -1);
        }
    });
    // Mirror of the left arrow: with four weeks loaded, index 2 moves to 3, and the next click
    // calls activate() from the last week with the default direction 1.
    connect(rechts, &QPushButton::clicked, this, [this] {
        if (boxWoche_ + 1 < int(last_.wochen.size())) {
            ++boxWoche_;
            boxZeigen();
        } else if (!last_.wochen.empty()) {
            const sales::Kapawoche w = last_.wochen.back().woche;
            activate(frame::Kalenderwoche{w.kw, w.jahr});
        }
    });
    connect(details, &QPushButton::clicked, this, [this] {
        if (boxWoche_ < int(last_.wochen.size())) {
            const sales::Kapawoche w = last_.wochen[std::size_t(boxWoche_)].woche;
            // The argument order is week, year, group here, whereas "kapaman" below takes the
            // group first.
            nav::openEntryForm({QStringLiteral("kapadetails"), {w.kw, w.jahr, aktuelleGruppe()}, true});
        }
    });
    connect(werkerKnopf, &QPushButton::clicked, this, [this] {
        if (boxWoche_ >= int(last_.wochen.size()))
            return;
        const sales::Kapawoche w = last_.wochen[std::size_t(boxWoche_)].woche;
        // Passing the week gets activate() past its early return for a page already built, so the
        // load is read again once the form reports success.
        if (nav::openEntryForm({QStringLiteral("kapaman"), {aktuelleGruppe(), w.kw, w.jahr}, true}))
            activate(frame::Kalenderwoche{w.kw, w.jahr});
    });
    connect(aktualisieren, &QPushButton::clicked, this, [this] {
        // Saving comes first because aktualkapa() is given the database and not the grid's cursor.
        speichern();
        aktualkapa();
    });
    connect(kalkulation, &QPushButton::clicked, this, [this] { ausKalkulation(); });
}

// Without a week, activate() returns early once the page is built, so coming back to the page
// keeps the window the user had paged to.
void GrobplanungPanel::aktivieren(bool) { activate(); }

// Takes the group from the last field of the cursor's current row, so that field must remain last.
// Yields 0 when there is no cursor or it stands at the end.
qint64 GrobplanungPanel::aktuelleGruppe() const {
    const db::Cursor* c = kontext_.doc.session().cursor(n(kKapagrid));
    return c && !c->eof() ? c->value(c->position(), c->fieldCount() - 1).toInt() : 0;
}

// An explicit week forces a rebuild; without one the call has an effect only until aufgebaut_ is
// set. Too long a duration is refused before anything changes. If no window results, the date
// fields are already refreshed but the grid, fenster_ and doc.kapaWochen keep their previous
// state.
void GrobplanungPanel::activate(std::optional<frame::Kalenderwoche> woche, int richtung, int dauer) {
    if (dauer > kMaxWochen) {
        frame::basemsgbox(QStringLiteral("Zu viele Wochen"));
        return;
    }
    if (!woche && aufgebaut_)
        return;
    sales::SalesDocument& doc = kontext_.doc;
    db::Database& db = doc.database();
    // Has to be read before kapagridBauen() rebuilds the rows; the group is searched for again
    // below so that the user stays on the same one.
    const qint64 gruppe = aktuelleGruppe();
    const QDate heute = QDate::currentDate();
    const QDate liefer = doc.auftrag().value(n(A::auf_dldate)).toDate();
    const int tage = grobTage(grobSollstunden(db, doc.aufnid));
    const std::optional<QDate> spaet = spaetesterFertigungsbeginn(db, liefer, tage);
    liefertermin_->setText(liefer.toString(kDatum));
    tage_->setText(QString::number(tage));
    spaetester_->setText(spaet ? spaet->toString(kDatum) : QString());
    // The caller's week wins; otherwise startwoche() decides from the week and year held in the
    // document and today's date.
    const frame::Kalenderwoche start =
        woche ? *woche
              : startwoche(db, doc.aufnid, int(doc.auftrag().value(n(A::auf_nkw)).toInt()),
                           int(doc.auftrag().value(n(A::auf_njahr)).toInt()), heute);
    // A start year of 0 is replaced by the year that today's calendar week belongs to: week 12
    // with year 0 becomes week 12 of the current week year.
    const std::optional<Wochenfenster> f = wochenfenster(start.kw, start.jahr == 0 ? frame::kalenderwoche(heute).jahr : start.jahr,
                                                         richtung, dauer, heute);
    if (!f)
        return;
    fenster_ = *f;
    doc.kapaWochen = fenster_.wochen;
    db::Cursor& c = kapagridBauen(doc.session(), doc.aufnid, fenster_, frame::appContext().nav.akt_nwerid);
    // The krs_nkgrid field gets no column but remains in the cursor.
    std::vector<ui::GridColumn> spalten;
    for (const db::FieldMeta& m : c.fields())
        if (m.name != n(mivo::fields::kapares::krs_nkgrid))
            spalten.push_back({m.name, m.name, m.caption});
    grid_->setRecordSource(doc.session(), n(kKapagrid), spalten);
    // A view does not take ownership of a column delegate, so the grid is made its parent.
    grid_->setItemDelegateForColumn(0, new Spaltenschutz(grid_));
    grid_->AutoFit();
    // Saves on moves between cells too, not just between rows. activate() runs repeatedly, and
    // UniqueConnection prevents a second save per move if the selection model is still the same
    // one; it works with a member function pointer but not with a lambda.
    if (QItemSelectionModel* sel = grid_->selectionModel())
        connect(sel, &QItemSelectionModel::currentChanged, this, &GrobplanungPanel::speichern, Qt::UniqueConnection);
    // Falls back to the first row when the earlier group is not among the new rows, as on the
    // first build, when it may be 0.
    if (!c.locate([&](const db::Cursor& k) { return k.value(k.position(), k.fieldCount() - 1).toInt() == gruppe; }))
        c.first();
    grid_->syncToCursor();
    aufgebaut_ = true;
    aktualkapa();
}

// Runs on ordinary cursor movement, so it returns silently when there is nothing to store to: no
// cursor, a document without a number yet, or a read-only one. Exceptions end here in a message
// because Qt does not support them passing through its signal and event handling.
void GrobplanungPanel::speichern() {
    sales::SalesDocument& doc = kontext_.doc;
    db::Cursor* c = doc.session().cursor(n(kKapagrid));
    if (!c || doc.aufnid == 0 || doc.lreadonly)
        return;
    try {
        sales::kapaSpeichern(doc.session(), doc.aufnid, *c, doc.kapaWochen);
    } catch (const std::exception& e) {
        frame::basemsgbox(QStringLiteral("Die Kapazitätsreservierung konnte nicht gespeichert werden: ") + QString::fromUtf8(e.what()),
                          frame::IconExclamation);
    }
}

void GrobplanungPanel::aktualkapa() {
    // The namespace is needed: inside the class the plain name finds this member function and not
    // the free one.
    last_ = planning::aktualkapa(kontext_.doc.database(), fenster_, aktuelleGruppe());
    // The new list may be shorter than the old one, so the old index cannot be kept.
    boxWoche_ = 0;
    hinweis_->setText(last_.nichtVerfuegbar.join(u'\n'));
    boxZeigen();
    diagrammZeigen();
}

// Shows the week at boxWoche_, or clears the labels if the index lies past the list, as with an
// empty result. The two flags act separately: with kapazitaetDa false and istDa true, an ist of
// 12.5 reads "12.50" while workers and capacity stay blank.
void GrobplanungPanel::boxZeigen() {
    if (boxWoche_ >= int(last_.wochen.size())) {
        for (QLabel* l : {woche_, werker_, kapazitaet_, ist_, reserviert_, gruppe_})
            l->clear();
        return;
    }
    const Lastwoche& l = last_.wochen[std::size_t(boxWoche_)];
    woche_->setText(QStringLiteral("%1/%2").arg(l.woche.kw).arg(l.woche.jahr));
    // What the installation cannot compute stays empty rather than showing 0.
    werker_->setText(last_.kapazitaetDa ? QString::number(l.werker) : QString());
    kapazitaet_->setText(last_.kapazitaetDa ? QString::number(l.soll, 'f', 2) : QString());
    ist_->setText(last_.istDa ? QString::number(l.ist, 'f', 2) : QString());
    reserviert_->setText(last_.istDa ? QString::number(l.reserviert, 'f', 2) : QString());
    gruppe_->setText(l.gruppe);
}

// Builds a fresh chart from last_. The three sets and the category list are filled in the same
// loop, since a bar belongs to its week purely by position.
void GrobplanungPanel::diagrammZeigen() {
    auto* kapa = new QBarSet(QStringLiteral("Kapazität"));
    auto* ist = new QBarSet(QStringLiteral("Ist"));
    auto* geplant = new QBarSet(QStringLiteral("Geplant"));
    QStringList wochen;
    for (const Lastwoche& l : last_.wochen) {
        *kapa << l.soll;
        *ist << l.ist;
        *geplant << l.reserviert;
        wochen << QStringLiteral("KW ") + QString::number(l.woche.kw);
    }
    // Ownership runs upwards: the series takes the sets, the chart takes the series and axes, and
    // the view takes the chart.
    auto* reihen = new QBarSeries;
    reihen->append({kapa, ist, geplant});
    auto* chart = new QChart;
    chart->setLocalizeNumbers(true);  // axis labels with a decimal comma
    chart->setTitle(last_.wochen.empty() ? QString() : last_.wochen.front().gruppe);
    chart->addSeries(reihen);
    auto* x = new QBarCategoryAxis;
    x->append(wochen);
    auto* y = new QValueAxis;
    // The axes must belong to the chart before the series can be attached to them.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    reihen->attachAxis(x);
    reihen->attachAxis(y);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // setChart() does not delete the previous chart but leaves it to the caller. It is fetched
    // beforehand and deleted once the view has let go of it, otherwise each refresh would leak
    // one.
    QChart* alt = chart_->chart();
    chart_->setChart(chart);
    delete alt;
}

// Lets the user adjust date and lead time in the dialog, distributes the calculated hours and
// shows the resulting window. Reservations hang on the document number, hence the demand to save
// first. Cancelling leaves the window as it was.
void GrobplanungPanel::ausKalkulation() {
    sales::SalesDocument& doc = kontext_.doc;
    if (doc.aufnid == 0) {
        frame::basemsgbox(QStringLiteral("Bitte speichern Sie den Beleg zuerst"), frame::IconExclamation);
        return;
    }
    db::Cursor& summen = kalkulationsstunden(doc.session(), doc.aufnid);
    QDate liefer = doc.auftrag().value(n(A::auf_dldate)).toDate();
    // Reads the total days back from the text that activate() put into the field; an empty field
    // counts as 0 days.
    int wochen = vorlaufWochen(tage_->text().toInt());
    // The dialog is a registered service and may be unset. It takes liefer and wochen by
    // reference, so the calls below work with the user's values.
    const auto& dialog = planungDienste().verteilen;
    if (!dialog) {
        frame::nichtVerfuegbar("verteilen", QStringLiteral("Grobplanung (Dialog) nicht verfügbar"), frame::IconExclamation);
        return;
    }
    if (!dialog(liefer, wochen, summen))
        return;
    const std::optional<Wochenfenster> f =
        kalkulationVerteilen(doc.session(), doc.aufnid, liefer, wochen, frame::appContext().nav.akt_nwerid, QDate::currentDate());
    if (!f)
        return;
    fenster_ = *f;
    doc.kapaWochen = fenster_.wochen;
    // activate() refuses a duration above kMaxWochen before building anything. With the flag
    // cleared, the next visit to the page then builds the grid afresh.
    aufgebaut_ = false;
    const sales::Kapawoche erste = fenster_.wochen.front();
    activate(frame::Kalenderwoche{erste.kw, erste.jahr}, 1, wochen);
}

}  // namespace mivo::production::planning::forms
