/*
 * Edits the carry-over records in two views: one person's year and one month of all persons. Each
 * form opens its rows as a cursor in its session and puts an UebertragTabelle over the same alias,
 * so grid and buttons work on the same buffered rows. New and delete change the cursor first and
 * must then call neuLaden() to bring the grid up to date. beforeSave passes the whole session to
 * uebertraegeSpeichern. Another year or month is loaded only while no changes are pending.
 */
#include "time/forms/UebertragForms.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/UserauswahlDialog.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Uebertraege.h"
#include "time/forms/UebertragTabelle.h"
#include "ui/base/OkAbbrechen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace mivo::time::forms {

namespace ztu = fields::zeituebertrag;
namespace per = fields::person;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
// The cursor's alias is simply the table name; openTable gets it for both.
QString alias() { return n(ztu::kTable); }

// Opens the record's rows of the condition; pending changes stay (the user sees the new choice
// only after OK or Cancel otherwise).
bool zeilenOeffnen(db::DataSession& s, const QString& where, const QVariantList& params) {
    // This has to come before the close below, which would take away the cursor holding the
    // unsaved rows. On false the old rows are still open.
    if (db::Cursor* c = s.cursor(alias()); c && c->hasPendingChanges()) {
        frame::basemsgbox(QStringLiteral("Bitte zuerst speichern oder abbrechen."), frame::IconInformation);
        return false;
    }
    if (s.isOpen(alias()))
        s.close(alias());
    db::OpenSpec spec;
    spec.where = where;
    spec.params = params;
    // The month order matters for the yearly view; in the monthly view all rows share the same
    // month.
    spec.order = n(ztu::ztu_nmonat);
    s.openTable(alias(), alias(), spec);
    return true;
}

// Cursor rows and grid rows are numbered separately, so the number is translated first. Call it
// after neuLaden(); if the row is not in the grid the selection stays as it is.
void zeileWaehlen(QTableView* t, UebertragTabelle* m, int cursorRow) {
    const int r = m->zeileDerCursorZeile(cursorRow);
    if (r >= 0)
        t->selectRow(r);
}

// An empty text means success. The result is passed on unchanged by beforeSave in both forms.
bool meldenWennFehler(const QString& fehler) {
    if (fehler.isEmpty())
        return true;
    frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("Überträge"));
    return false;
}

}  // namespace

// If no person is found the constructor returns early: geoeffnet() stays false and the widgets and
// the model stay null. Callers must therefore check geoeffnet() before using the form.
ZeituebertragForm::ZeituebertragForm(const ui::FormSetup& setup, qint64 person, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("zeitübertrag"));
    setWindowTitle(QStringLiteral("Überträge"));
    titleLabel()->hide();
    // An id of zero or less stands for the person currently chosen in the navigator.
    person_ = person > 0 ? person : frame::appContext().nav.akt_nid;
    db::Database& db = session().database();
    const std::optional<QString> personName = personenName(db, person_);
    if (!personName) {
        frame::basemsgbox(QStringLiteral("Bitte zuerst einen Mitarbeiter wählen."), frame::IconExclamation);
        return;
    }
    name = new ui::BaseLabel(*personName, this);
    name->setObjectName(QStringLiteral("name"));
    QFont f = name->font();
    f.setBold(true);
    name->setFont(f);
    jahrWahl = new QDateEdit(QDate::currentDate(), this);
    jahrWahl->setObjectName(QStringLiteral("jahr"));
    jahrWahl->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    zurueck = new ui::BaseButton(QStringLiteral("<"), this);
    zurueck->setObjectName(QStringLiteral("zurueck"));
    vor = new ui::BaseButton(QStringLiteral(">"), this);
    vor->setObjectName(QStringLiteral("vor"));
    zurueck->setMaximumWidth(32);
    vor->setMaximumWidth(32);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(name, 1);
    kopf->addWidget(zurueck);
    kopf->addWidget(jahrWahl);
    kopf->addWidget(vor);
    contentLayout()->addLayout(kopf);

    // The set of columns depends on the captions found. With neither an overtime nor a surcharge
    // account there are seven, with the overtime account alone eight, and with all captions
    // present ten.
    const Kontospalten k = kontospalten(db);
    std::vector<UebertragTabelle::Spalte> spalten = {{QStringLiteral("Monat"), n(ztu::ztu_nmonat)},
                                                     {QStringLiteral("Jahr"), n(ztu::ztu_njahr)},
                                                     {QStringLiteral("Resturlaub"), n(ztu::ztu_nresturl)}};
    if (!k.ueberstundenKonto.isEmpty())
        spalten.push_back({k.ueberstundenKonto, n(ztu::ztu_nueber)});
    if (!k.zuschlagskonto.isEmpty())
        spalten.push_back({k.zuschlagskonto, n(ztu::ztu_nzusch)});
    spalten.push_back({k.ausbezUeberstunden, n(ztu::ztu_nueberakt)});
    // The paid-out surcharge needs both captions, so it never appears without the surcharge
    // account it belongs to.
    if (!k.zuschlagskonto.isEmpty() && !k.ausbezZuschlag.isEmpty())
        spalten.push_back({k.ausbezZuschlag, n(ztu::ztu_nueberakt2)});
    spalten.push_back({QStringLiteral("verfallener Urlaub"), n(ztu::ztu_nverfall)});
    spalten.push_back({QStringLiteral("ausbez. Urlaub"), n(ztu::ztu_nuausbez)});
    spalten.push_back({QStringLiteral("Datum"), n(ztu::ztu_ddatum)});

    zeilenOeffnen(session(), db::sqlText(u"{} = ? AND {} = ?", ztu::ztu_nperid, ztu::ztu_njahr), {person_, jahrWahl->date().year()});
    tabelle = uebertragRaster(this);
    modell = new UebertragTabelle(session(), alias(), std::move(spalten), this);
    tabelle->setModel(modell);
    tabelle->resizeColumnsToContents();
    contentLayout()->addWidget(tabelle, 1);
    const ui::NeuLoeschen knoepfe = ui::neuLoeschen(contentLayout(), this);
    neuKnopf = knoepfe.neu;
    loeschenKnopf = knoepfe.loeschen;
    connect(neuKnopf, &QPushButton::clicked, this, [this] { neu(); });
    connect(loeschenKnopf, &QPushButton::clicked, this, [this] { loeschen(); });
    // The arrows call jahrZeigen, which moves the date box itself; typing a date arrives there
    // through dateChanged.
    connect(zurueck, &QPushButton::clicked, this, [this] { jahrZeigen(jahr() - 1); });
    connect(vor, &QPushButton::clicked, this, [this] { jahrZeigen(jahr() + 1); });
    connect(jahrWahl, &QDateEdit::dateChanged, this, [this](const QDate& d) { jahrZeigen(d.year()); });
    resize(900, 460);
    geoeffnet_ = init();
}

int ZeituebertragForm::jahr() const { return jahrWahl->date().year(); }

void ZeituebertragForm::jahrZeigen(int j) {
    if (jahrWahl->date().year() != j) {
        const QSignalBlocker still(jahrWahl);
        // The day is set to the first because the old day may not exist in the new year: from
        // 29.02.2024 one year back gives 01.02.2023, while 29.02.2023 would be an invalid date.
        // The blocker keeps dateChanged from loading the rows twice.
        jahrWahl->setDate(QDate(j, jahrWahl->date().month(), 1));
    }
    if (!modell)
        return;
    zeilenOeffnen(session(), db::sqlText(u"{} = ? AND {} = ?", ztu::ztu_nperid, ztu::ztu_njahr), {person_, j});
    modell->neuLaden();
}

void ZeituebertragForm::neu() {
    neuer_datensatz(alias(), n(ztu::ztu_nid));
    db::Cursor& c = *session().cursor(alias());
    // Person and year are the two fields the view selects by, so without them the record would not
    // be found here again after saving. The month is not set here.
    c.setValue(n(ztu::ztu_nperid), db::Value(person_));
    c.setValue(n(ztu::ztu_njahr), db::Value(jahr()));
    // The cursor row is noted before the grid is reloaded and then looked up in the new grid.
    const int zeile = c.position();
    modell->neuLaden();
    zeileWaehlen(tabelle, modell, zeile);
}

void ZeituebertragForm::loeschen() {
    db::Cursor& c = *session().cursor(alias());
    const int r = modell->cursorZeile(tabelle->currentIndex().row());
    // With no current row the grid gives -1 and nothing happens; a row whose id is 0 is not
    // deleted here either.
    if (r < 0 || !c.go(r) || c.id() == 0)
        return;
    // The row is only marked in the buffer; the deletion takes effect with OK.
    c.markDeleted();
    modell->neuLaden();
    // Selecting the first remaining row gives the next delete a target.
    if (modell->rowCount() > 0)
        tabelle->selectRow(0);
}

bool ZeituebertragForm::beforeSave() { return meldenWennFehler(uebertraegeSpeichern(session())); }

// Unlike the yearly form it needs no person and has a fixed set of columns, the names coming from
// the person fields. It starts with the current month.
Zeituebertrag2Form::Zeituebertrag2Form(const ui::FormSetup& setup, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("zeitübertrag2"));
    setWindowTitle(QStringLiteral("Überträge des Monats"));
    titleLabel()->hide();
    // The choice of a person is a replaceable function, so neu() can run without showing the
    // dialog.
    personenwahl = [this](const frame::UserauswahlRequest& r) { return frame::userauswahl(session().database(), r, this); };
    monatWahl = new QDateEdit(QDate::currentDate(), this);
    monatWahl->setObjectName(QStringLiteral("monat"));
    monatWahl->setDisplayFormat(QStringLiteral("MM.yyyy"));
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new ui::BaseLabel(QStringLiteral("Monat"), this));
    kopf->addWidget(monatWahl);
    kopf->addStretch(1);
    contentLayout()->addLayout(kopf);
    const QDate heute = QDate::currentDate();
    zeilenOeffnen(session(), db::sqlText(u"{} = ? AND {} = ?", ztu::ztu_njahr, ztu::ztu_nmonat), {heute.year(), heute.month()});
    tabelle = uebertragRaster(this);
    modell = new UebertragTabelle(session(), alias(),
                                  {{QStringLiteral("Name"), n(per::per_cnachname), true},
                                   {QStringLiteral("Vorname"), n(per::per_cvorname), true},
                                   {QStringLiteral("Resturlaub"), n(ztu::ztu_nresturl)},
                                   {QStringLiteral("Überstunden"), n(ztu::ztu_nueber)},
                                   {QStringLiteral("ausbez. Überstunden"), n(ztu::ztu_nueberakt)},
                                   {QStringLiteral("verfallener Urlaub"), n(ztu::ztu_nverfall)}},
                                  this);
    tabelle->setModel(modell);
    tabelle->resizeColumnsToContents();
    contentLayout()->addWidget(tabelle, 1);
    const ui::NeuLoeschen knoepfe = ui::neuLoeschen(contentLayout(), this);
    neuKnopf = knoepfe.neu;
    loeschenKnopf = knoepfe.loeschen;
    connect(neuKnopf, &QPushButton::clicked, this, [this] { neu(); });
    connect(loeschenKnopf, &QPushButton::clicked, this, [this] { loeschen(); });
    connect(monatWahl, &QDateEdit::dateChanged, this, [this](const QDate& d) { monatZeigen(d); });
    resize(760, 460);
    geoeffnet_ = init();
}

// Only year and month of the date count: 15.03.2024 loads the rows for 2024 and 3. The parameters
// must keep the order of the fields in the condition.
void Zeituebertrag2Form::monatZeigen(const QDate& tag) {
    if (monatWahl->date() != tag) {
        const QSignalBlocker still(monatWahl);
        monatWahl->setDate(tag);
    }
    zeilenOeffnen(session(), db::sqlText(u"{} = ? AND {} = ?", ztu::ztu_njahr, ztu::ztu_nmonat), {tag.year(), tag.month()});
    modell->neuLaden();
}

void Zeituebertrag2Form::neu() {
    frame::UserauswahlRequest r;
    const std::optional<frame::UserauswahlAnswer> a = personenwahl ? personenwahl(r) : std::nullopt;
    // An empty function, a cancelled dialog and an answer without a person all end here without a
    // message.
    if (!a || a->labort || a->nuser <= 0)
        return;
    const QDate m = monatWahl->date();
    // The month's row is created by monatszeileAnlegen, which returns a text if it refuses, for
    // instance when the person already has one. The grid is then left as it was.
    const QString fehler = monatszeileAnlegen(session(), alias(), a->nuser, m.year(), m.month());
    if (!fehler.isEmpty()) {
        frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("Überträge"));
        return;
    }
    // After success the cursor stands on the new row, which is selected once the grid is reloaded.
    const int zeile = session().cursor(alias())->position();
    modell->neuLaden();
    zeileWaehlen(tabelle, modell, zeile);
}

// Marks the current row as deleted in the buffer, like the yearly form, but selects no other row
// afterwards.
void Zeituebertrag2Form::loeschen() {
    db::Cursor& c = *session().cursor(alias());
    const int r = modell->cursorZeile(tabelle->currentIndex().row());
    if (r < 0 || !c.go(r))
        return;
    c.markDeleted();
    modell->neuLaden();
}

bool Zeituebertrag2Form::beforeSave() { return meldenWennFehler(uebertraegeSpeichern(session())); }

}  // namespace mivo::time::forms
