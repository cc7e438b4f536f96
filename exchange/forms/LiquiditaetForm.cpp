/*
 * Draws expected incoming and outgoing payments as chart series, one pair for each year. rechnen()
 * turns the inputs into werte_, and reihen() builds the series from werte_ without touching the
 * database. The two direction boxes are read in reihen(), so a click on them calls zeichnen();
 * keinSkonto is an input of the calculation, so it calls neuRechnen().
 */
#include "exchange/forms/LiquiditaetForm.h"

#include "platform/db/DataSession.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace {

QColor farbe(int n) {
    const accounting::Farbe f = accounting::liquiditaetFarbe(n);
    return QColor(f.r, f.g, f.b);
}

}  // namespace

LiquiditaetForm::LiquiditaetForm(const ui::FormSetup& setup, QWidget* parent) : StatistikDiagrammForm(setup, parent) {
    setObjectName(QStringLiteral("lq"));
    eingaenge = new QCheckBox(QStringLiteral("Zahlungseingänge"), this);
    ausgaenge = new QCheckBox(QStringLiteral("Zahlungsausgänge"), this);
    keinSkonto = new QCheckBox(QStringLiteral("kein Skonto abziehen"), this);
    eingaenge->setChecked(true);
    ausgaenge->setChecked(true);
    for (QCheckBox* c : {eingaenge, ausgaenge, keinSkonto})
        optionenLayout->addWidget(c);
    connect(eingaenge, &QCheckBox::clicked, this, [this] { zeichnen(); });
    connect(ausgaenge, &QCheckBox::clicked, this, [this] { zeichnen(); });
    connect(keinSkonto, &QCheckBox::clicked, this, [this] { neuRechnen(); });
    // Must stay last: rechnen() and reihen() read the three check boxes created above.
    neuRechnen();
}

// Called here and not left to the base destructor, because this class's overrides and werte_ still
// exist at this point.
LiquiditaetForm::~LiquiditaetForm() { abbauen(); }

void LiquiditaetForm::rechnen(int bisOffset) {
    accounting::LiquiditaetAuswahl a;
    a.jahr = jahr->value();
    a.bisOffset = bisOffset;
    a.kunde = kundeId();
    a.ordnertext = frame::appContext().nav.akt_ckategorie;
    a.keinSkonto = keinSkonto->isChecked();
    werte_ = accounting::liquiditaetRechnen(session().database(), a, [](const QString& t) { frame::setStatusText(t); });
}

std::vector<Diagrammreihe> LiquiditaetForm::reihen(int bisOffset) {
    std::vector<Diagrammreihe> r;
    // Offset 0 is the chosen year and higher offsets go back: 2024 with bisOffset 2 gives 2024,
    // 2023 and 2022.
    for (int o = 0; o <= bisOffset; ++o) {
        const int y = jahr->value() - o;
        // The colour follows the year offset, not the place in the vector, so hiding one direction
        // leaves the other's colours unchanged.
        if (eingaenge->isChecked())
            r.push_back({QStringLiteral("erwarteter Zahlungseingang %1").arg(y), kategoriewerte(werte_.eingang, o), farbe(o + 1)});
        if (ausgaenge->isChecked())
            r.push_back({QStringLiteral("Zahlungsausgang %1").arg(y), kategoriewerte(werte_.ausgang, o), farbe(o + 6)});
    }
    return r;
}

}  // namespace mivo::exchange::forms
