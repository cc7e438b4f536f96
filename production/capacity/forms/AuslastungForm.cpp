/*
 * Shows the load chart for one worker or one capacity group and a chosen month. The radio buttons
 * decide which of the two lookup boxes is visible and read; the button runs neuBerechnen(), which
 * resolves the choice to persons, stores their days in tage_ and has zeichnen() replace the chart.
 * The dialog keeps a reference to the database, which therefore has to outlive it.
 */
#include "production/capacity/forms/AuslastungForm.h"

#include "production/capacity/forms/AuslastungDiagramm.h"

#include "frame/core/AppEvents.h"
#include "platform/db/Database.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"

#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mivo::production::capacity::forms {

namespace {

// Creates a lookup box for one record type and display field; the settings are filled in before
// Init() is called, and the parent widget owns the box.
ui::BaseComboText* nachschlagen(QWidget* parent, const QString& name, int typ, const char* anzeige) {
    auto* box = new ui::BaseComboText(parent);
    box->setObjectName(name);
    box->settings.ntype = typ;
    box->settings.canzeigefeld = QString::fromUtf8(anzeige);
    box->Init();
    box->setMinimumWidth(200);
    return box;
}

}  // namespace

AuslastungForm::AuslastungForm(db::Database& db, QWidget* parent) : QDialog(parent), db_(db) {
    setObjectName(QStringLiteral("auslastung"));
    setWindowTitle(QStringLiteral("Auslastung"));
    setSizeGripEnabled(true);
    auto* l = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    werkerWahl = new QRadioButton(QStringLiteral("Werker"), this);
    gruppenWahl = new QRadioButton(QStringLiteral("Kapazitätsgruppen"), this);
    // Set before toggled is connected below, so optionGewechselt() does not run during
    // construction; that is why gruppe is hidden by hand further down.
    werkerWahl->setChecked(true);
    werker = nachschlagen(this, QStringLiteral("werker"), 988, mivo::fields::person::per_cname);
    gruppe = nachschlagen(this, QStringLiteral("gruppe"), 39, mivo::fields::kapagrp::kgr_cbez);
    gruppe->hide();
    zeitraum = new QDateEdit(QDate::currentDate(), this);
    zeitraum->setDisplayFormat(QStringLiteral("MM.yyyy"));
    zeitraum->setCalendarPopup(true);
    berechnen = new QPushButton(QStringLiteral("Neu Berechnen"), this);
    kopf->addWidget(werkerWahl);
    kopf->addWidget(gruppenWahl);
    kopf->addWidget(werker);
    kopf->addWidget(gruppe);
    kopf->addWidget(new QLabel(QStringLiteral("Zeitraum"), this));
    kopf->addWidget(zeitraum);
    kopf->addWidget(berechnen);
    kopf->addStretch(1);
    l->addLayout(kopf);
    diagramm = new QChartView(this);
    diagramm->setRenderHint(QPainter::Antialiasing);
    l->addWidget(diagramm, 1);
    // One connection is enough: the radio buttons share a parent and exclude each other, so
    // choosing either one toggles werkerWahl.
    connect(werkerWahl, &QRadioButton::toggled, this, [this] { optionGewechselt(); });
    connect(berechnen, &QPushButton::clicked, this, [this] { neuBerechnen(); });
    resize(1000, 560);
}

// Clears both boxes as well, so a choice made earlier in the hidden box cannot return unnoticed.
// The chart stays as it is until the next calculation.
void AuslastungForm::optionGewechselt() {
    const bool w = werkerWahl->isChecked();
    werker->setVisible(w);
    gruppe->setVisible(!w);
    werker->setValue(0);
    gruppe->setValue(0);
}

bool AuslastungForm::neuBerechnen() {
    const bool w = werkerWahl->isChecked();
    const qint64 id = (w ? werker : gruppe)->value();
    if (id == 0)
        return false;
    // One of the two ids is passed as 0, depending on the radio button. Both early returns come
    // before the status text and leave tage_ and the drawn chart unchanged.
    const QList<qint64> personen = auslastungPersonen(db_, w ? id : 0, w ? 0 : id);
    if (personen.isEmpty())
        return false;
    frame::setStatusText(QStringLiteral("Berechnung läuft"));
    tage_ = auslastung(db_, personen, zeitraum->date());
    zeichnen();
    frame::setStatusText({});
    return true;
}

void AuslastungForm::zeichnen() {
    QChart* chart = auslastungDiagramm(tage_);
    // setChart() hands the previous chart back to the caller's ownership, so it is fetched first
    // and deleted after the swap. Deleting it earlier would leave the view pointing at a destroyed
    // chart. On the first run this is the empty chart that QChartView creates itself.
    QChart* alt = diagramm->chart();
    diagramm->setChart(chart);
    delete alt;
}

}  // namespace mivo::production::capacity::forms
