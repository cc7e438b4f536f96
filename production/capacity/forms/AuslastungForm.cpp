#include "production/capacity/forms/AuslastungForm.h"

#include "production/capacity/forms/AuslastungDiagramm.h"

#include "frame/core/AppEvents.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "production/capacity/Abfrage.h"
#include "schema/Fields.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace mivo::production::capacity::forms {

namespace {
namespace P = mivo::fields::person;
namespace G = mivo::fields::kapagrp;

void fuellen(QComboBox* box, db::Database& db, const QString& sql) {
    QSqlQuery q = db.exec(sql);
    while (q.next())
        box->addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());
    box->setCurrentIndex(-1);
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
    werkerWahl->setChecked(true);
    werker = new QComboBox(this);
    werker->setObjectName(QStringLiteral("werker"));
    fuellen(werker, db, db::sqlText(u"SELECT {}, {} FROM {} WHERE ", P::per_nid, P::per_cname, P::kTable) + lebt(db) +
                            db::sqlText(u" ORDER BY {}", P::per_cname));
    gruppe = new QComboBox(this);
    gruppe->setObjectName(QStringLiteral("gruppe"));
    fuellen(gruppe, db, db::sqlText(u"SELECT {}, {} FROM {} WHERE ", G::kgr_nid, G::kgr_cbez, G::kTable) + lebt(db) +
                            db::sqlText(u" ORDER BY {}", G::kgr_cbez));
    gruppe->hide();
    for (QComboBox* b : {werker, gruppe})
        b->setMinimumWidth(200);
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
    connect(werkerWahl, &QRadioButton::toggled, this, [this] { optionGewechselt(); });
    connect(berechnen, &QPushButton::clicked, this, [this] { neuBerechnen(); });
    resize(1000, 560);
}

void AuslastungForm::optionGewechselt() {
    const bool w = werkerWahl->isChecked();
    werker->setVisible(w);
    gruppe->setVisible(!w);
    werker->setCurrentIndex(-1);
    gruppe->setCurrentIndex(-1);
}

bool AuslastungForm::neuBerechnen() {
    const bool w = werkerWahl->isChecked();
    QComboBox* box = w ? werker : gruppe;
    if (box->currentIndex() < 0)
        return false;
    const qint64 id = box->currentData().toLongLong();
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
    QChart* alt = diagramm->chart();
    diagramm->setChart(chart);
    delete alt;
}

}  // namespace mivo::production::capacity::forms
