/*
 * Edits the rows of one type code in the print definition table, one record at a time. The
 * constructor opens the cursor, builds the controls, binds each to a field and only then calls
 * init(). The report field holds one file per line: reportWaehlen() replaces the list or adds to
 * it, and reportBearbeiten() opens the first line in the layout editor. Both go through the cursor
 * rather than the text control, so the cursor is the state that the binder, the navigation and the
 * buttons share.
 */
#include "sales/print/forms/UrepsForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "sales/print/forms/ModirepEditor.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/report/Layout.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mivo::sales::print {
namespace {

namespace U = mivo::fields::uausdrucke;
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kAlias = QStringLiteral("uausdrucke");

// Holds the replacement file chooser for all instances of the form; while it is empty,
// waehleDatei() shows the normal file dialog.
std::function<QString(QWidget*, const QString&)>& dateiwahl() {
    static std::function<QString(QWidget*, const QString&)> wahl;
    return wahl;
}

QString waehleDatei(QWidget* parent, const QString& ordner) {
    if (dateiwahl())
        return dateiwahl()(parent, ordner);
    return frame::dateiOeffnen(parent, QStringLiteral("Report auswählen"), ordner,
                               QStringLiteral("Reports (*%1);;Alle Dateien (*)").arg(report::kLayoutExtension));
}

// Stored paths are relative to the program folder, written as the shipped definitions write them.
QString relativ(const QString& pfad) {
    const QString programm = frame::appContext().paths.cdefpath;
    // With the program in C:/Prog, the file C:/Prog/reports/a becomes "reports\a". For C:/Other/a
    // the relative form would be "../Other/a", so the full path "C:\Other\a" is stored instead. On
    // another Windows drive Qt returns the absolute path anyway.
    QString rel = QDir(programm).relativeFilePath(pfad);
    if (rel.startsWith(QLatin1String("..")))
        rel = QDir::cleanPath(pfad);  // outside the program folder: kept whole
    return rel.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

}  // namespace

void UrepsForm::setzeDateiwahl(std::function<QString(QWidget*, const QString&)> wahl) { dateiwahl() = std::move(wahl); }

UrepsForm::UrepsForm(const ui::FormSetup& setup, int typ, QWidget* parent) : StandardForm3(setup, parent), typ_(typ) {
    setObjectName(QStringLiteral("ureps"));
    setWindowTitle(QStringLiteral("Eigene Reports"));
    // Restricts the cursor to the rows whose status equals the type code, sorted by position, so
    // paging never leaves this type.
    db::OpenSpec spec;
    spec.keyFields = {n(U::status)};
    spec.params = {typ};
    spec.order = n(U::pos);
    session().openTable(n(mivo::tables::uausdrucke), kAlias, spec).first();

    auto* grid = new QGridLayout;
    int row = 0;
    // Adds one captioned row to the grid and moves the row counter on, so the order of the calls
    // below is the order on screen. An extra layout, here the report buttons, goes to the right of
    // the control.
    auto zeile = [&](const char* caption, QWidget* control, QLayout* extra = nullptr) {
        grid->addWidget(new ui::BaseLabel(QString::fromUtf8(caption), this), row, 0, Qt::AlignTop);
        if (extra) {
            auto* box = new QHBoxLayout;
            box->addWidget(control, 1);
            box->addLayout(extra);
            grid->addLayout(box, row, 1);
        } else {
            grid->addWidget(control, row, 1);
        }
        ++row;
    };
    position = new ui::BaseTextBox(this);
    titel = new ui::BaseTextBox(this);
    datenquelle = new ui::BaseEdit(this);
    reports = new ui::BaseEdit(this);
    parameter = new ui::BaseTextBox(this);
    status2 = new ui::BaseTextBox(this);
    status3 = new ui::BaseTextBox(this);
    datenquelle->setMinimumHeight(90);
    reports->setMinimumHeight(70);
    position->setMaximumWidth(80);
    status2->setMaximumWidth(80);
    status3->setMaximumWidth(80);

    waehlen = new ui::BaseButton(QStringLiteral("..."), this);
    waehlen->setToolTip(QStringLiteral("Hinzufügen"));
    anhaengen = new ui::BaseButton(QStringLiteral("+"), this);
    anhaengen->setToolTip(QStringLiteral("Hinzufügen"));
    bearbeiten = new ui::BaseButton(QStringLiteral("✎"), this);
    bearbeiten->setToolTip(QStringLiteral("Bearbeiten"));
    for (ui::BaseButton* b : {waehlen, anhaengen, bearbeiten})
        b->setFixedWidth(32);
    connect(waehlen, &QPushButton::clicked, this, [this] { reportWaehlen(true); });
    connect(anhaengen, &QPushButton::clicked, this, [this] { reportWaehlen(false); });
    connect(bearbeiten, &QPushButton::clicked, this, [this] { reportBearbeiten(); });
    auto* reportKnoepfe = new QVBoxLayout;
    reportKnoepfe->addWidget(waehlen);
    reportKnoepfe->addWidget(anhaengen);
    reportKnoepfe->addWidget(bearbeiten);
    reportKnoepfe->addStretch();

    zeile("Position ", position);
    zeile("Titel", titel);
    zeile("Datenquelle", datenquelle);
    zeile("Reports", reports, reportKnoepfe);
    zeile("Parameter:", parameter);
    zeile("Status2", status2);
    zeile("Status3", status3);
    grid->setColumnStretch(1, 1);
    contentLayout()->insertLayout(0, grid);

    // The controls have to exist and the cursor has to be open under this alias before they are
    // bound.
    binder().bind(*position, kAlias, n(U::pos));
    binder().bind(*titel, kAlias, n(U::text));
    binder().bind(*datenquelle, kAlias, n(U::befehl));
    binder().bind(*reports, kAlias, n(U::crep));
    binder().bind(*parameter, kAlias, n(U::parameter));
    binder().bind(*status2, kAlias, n(U::status2));
    binder().bind(*status3, kAlias, n(U::status3));
    setMainCursor(kAlias);
    resize(640, 520);
    // Comes last, after binding and the choice of the main cursor; geoeffnet() reports its result
    // to the caller.
    geoeffnet_ = init();
}

void UrepsForm::navrefresh() {
    db::Cursor* c = session().cursor(kAlias);
    // Only a row that has been appended gets the type code; existing rows are left alone. The
    // position and end checks come first because rowAt() needs a current row. Comparing before
    // writing avoids setting the field again on each refresh, and the base class refreshes
    // afterwards with the code in place.
    if (c && c->position() >= 0 && !c->eof() && c->rowAt(c->position()).appended && c->value(n(U::status)).toInt() != typ_)
        c->setValue(n(U::status), db::Value(typ_));
    StandardForm3::navrefresh();
}

void UrepsForm::reportWaehlen(bool ersetzen) {
    db::Cursor* c = session().cursor(kAlias);
    if (!c || c->eof() || c->bof() || !(buttonset()->addmode() || buttonset()->editmode()))
        return;  // edits only in add or edit mode
    // The chooser starts in the "reports" folder below the program folder.
    const QString datei = waehleDatei(this, QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("reports")));
    if (datei.isEmpty())
        return;
    const QString neu = relativ(datei);
    const QString bisher = c->value(n(U::crep)).toString();
    // With "reports\a" stored, adding "reports\b" gives two lines, a first and then b. If the
    // field is blank, adding works like replacing; otherwise the text would begin with an empty
    // line, and reportBearbeiten() would take that as no report entered.
    c->setValue(n(U::crep), db::Value::memo(ersetzen || bisher.trimmed().isEmpty() ? neu : bisher + QLatin1Char('\n') + neu));
    // The value was written to the cursor behind the control's back, so the bound controls have to
    // be loaded again to show it.
    binder().refresh();
}

void UrepsForm::reportBearbeiten() {
    db::Cursor* c = session().cursor(kAlias);
    // A missing cursor, no current row and an empty first line all give an empty string and so
    // lead to the same message. No add or edit mode is required here, because the record itself is
    // not changed.
    const QString erste = c && !c->eof() && !c->bof() ? c->value(n(U::crep)).toString().section(QLatin1Char('\n'), 0, 0).trimmed()
                                                       : QString();
    if (erste.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Es ist kein Report eingetragen."), frame::IconInformation, QStringLiteral("Bearbeiten"));
        return;
    }
    output::PrintContext layouts;
    const frame::AppContext& ctx = frame::appContext();
    // The firm and its login go into the context as well as the program folder, so the entry is
    // resolved for the firm currently in use.
    layouts.programFolder = ctx.paths.cdefpath;
    layouts.firm = ctx.run.cfirma;
    layouts.firmLogin = ctx.run.cfirmalogin;
    QString pfad = output::resolveLayout(layouts, erste);
    if (pfad.isEmpty())
        pfad = output::layoutPath(layouts, erste);  // a new layout: the editor starts empty
    vorlageBearbeiten(this, pfad);
}

}  // namespace mivo::sales::print
