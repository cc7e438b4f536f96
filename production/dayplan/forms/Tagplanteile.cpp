/*
 * Builds widgets for day-plan forms and carries values between them and a plan's cursor. The free
 * functions create boxes, buttons and ticks as children of the form, and Planraster stacks them in
 * a grid, using its row counter to place each new row. Ticks travel by the field name in
 * Planhaken: hakenZeigen reads the cursor into the boxes, hakenUebernehmen writes changes back. At
 * the end of a dialog, lieferdatumLesen turns the typed date into a value or refuses it, and
 * planGespeichert tells the rest of the program what was saved before closing.
 */
#include "production/dayplan/forms/Tagplanteile.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>

namespace mivo::production::dayplan::forms {

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

// German grouping and decimal comma: 1234.5 with two places gives "1.234,50".
QString planZahl(double wert, int stellen) { return QLocale(QLocale::German).toString(wert, 'f', stellen); }

QString planDatum(const QDate& datum) { return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

QLineEdit* planFeld(QWidget* form, const QString& name, bool nurLesen) {
    auto* e = new QLineEdit(form);
    e->setObjectName(name);
    e->setReadOnly(nurLesen);
    return e;
}

ui::BaseLabel* planTitel(QWidget* form) {
    auto* titel = new ui::BaseLabel(QStringLiteral("Tagesplan"), form);
    QFont gross = titel->font();
    gross.setPointSize(gross.pointSize() + 4);
    gross.setBold(true);
    titel->setFont(gross);
    return titel;
}

ui::BaseButton* planKnopf(QWidget* form, QHBoxLayout* zeile, const QString& text, const QString& name) {
    auto* b = new ui::BaseButton(text, form);
    if (!name.isEmpty())
        b->setObjectName(name);
    zeile->addWidget(b);
    return b;
}

// Columns are 0 label, 1 value, 2 dahinter, 3 einheit; a part left null leaves its cell empty. The
// counter moves on only after the last part, so all of them share one row.
void Planraster::zeile(const QString& text, QWidget* wert, QWidget* dahinter, QWidget* einheit) {
    raster_->addWidget(new ui::BaseLabel(text, form_), zeile_, 0);
    raster_->addWidget(wert, zeile_, 1);
    if (dahinter)
        raster_->addWidget(dahinter, zeile_, 2);
    if (einheit)
        raster_->addWidget(einheit, zeile_, 3);
    ++zeile_;
}

void Planraster::breit(const QString& text, QWidget* wert) {
    raster_->addWidget(new ui::BaseLabel(text, form_), zeile_, 0);
    raster_->addWidget(wert, zeile_++, 1, 1, 3);
}

void Planraster::einruecken(QLayout* layout) { raster_->addLayout(layout, zeile_++, 1, 1, 3); }

// Both pointers are set for the caller. The hours box takes the name with "_std" appended, and it
// goes in as einheit, so it stands in column 3 behind the text "min".
void Planraster::minuten(const QString& text, QLineEdit*& min, QLineEdit*& std, const QString& name, bool minNurLesen, bool stdNurLesen) {
    min = planFeld(form_, name, minNurLesen);
    std = planFeld(form_, name + QStringLiteral("_std"), stdNurLesen);
    zeile(text, min, new ui::BaseLabel(QStringLiteral("min"), form_), std);
}

QCheckBox* planHaken(QWidget* form, QHBoxLayout* zeile, const QString& text, const char* feld) {
    auto* b = new QCheckBox(text, form);
    b->setObjectName(n(feld));
    zeile->addWidget(b);
    return b;
}

void hakenZeigen(const std::vector<Planhaken>& haken, const db::Cursor& plan) {
    for (const Planhaken& h : haken)
        h.box->setChecked(plan.value(n(h.feld)).toBool());
}

// Compares first, so a field whose tick still agrees with it is not written.
void hakenUebernehmen(const std::vector<Planhaken>& haken, db::Cursor& plan) {
    for (const Planhaken& h : haken)
        if (h.box->isChecked() != plan.value(n(h.feld)).toBool())
            plan.setValue(n(h.feld), db::Value(h.box->isChecked()));
}

// `datum` is touched only on success. Empty text stores an invalid QDate and returns true;
// "31.02.2024" is no calendar day, so it brings the message and false.
bool lieferdatumLesen(const QLineEdit* feld, QDate& datum) {
    const QString text = feld->text().trimmed();
    const QDate d = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!text.isEmpty() && !d.isValid()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie ein gültiges Datum ein."), frame::IconExclamation);
        return false;
    }
    datum = d;
    return true;
}

// 90 minutes show as "90,00" and "1,50".
void minutenZeigen(QLineEdit* min, QLineEdit* std, double minuten) {
    min->setText(planZahl(minuten, 2));
    std->setText(planZahl(minuten / 60.0, 2));
}

void planGespeichert(QDialog& form, qint64 id) {
    frame::AppContext& app = frame::appContext();
    app.nav.akt_nid = id;
    app.refresh.laktualisieren = true;
    app.refresh.lbaumaktualisieren = true;
    frame::requestListAfterSave(false, id);
    form.accept();
}

// True means the form may close; without changes the question is not asked at all.
bool abbrechenBestaetigt(bool geaendert) {
    return !geaendert || frame::basemsgbox(QStringLiteral("Möchten Sie wirklich 'Abbrechen' ?"), frame::ButtonsYesNo | frame::IconQuestion,
                                           QStringLiteral("Abbrechen")) == frame::ResultYes;
}

}  // namespace mivo::production::dayplan::forms
