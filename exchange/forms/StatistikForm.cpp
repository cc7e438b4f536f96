#include "exchange/forms/StatistikForm.h"

#include "platform/db/DataSession.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "ui/base/BaseLabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace S = statistics;

namespace {

const char* const kReihentexte[S::kReihen] = {"Rechnungsausgang", "Auftragseingang", "Angebote", "Rechnungseingang"};

QDateEdit* datumsfeld(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

}  // namespace

StatistikForm::StatistikForm(const ui::FormSetup& setup, QWidget* parent) : StatistikDiagrammForm(setup, parent) {
    setObjectName(QStringLiteral("stats"));
    zeitraumOption(QStringLiteral("nach Eingabe"), int(S::Zeitraum::Eingabe));
    auto* periode = new QHBoxLayout;
    von = datumsfeld(this, "von");
    bis = datumsfeld(this, "bis");
    bisLabel = new ui::BaseLabel(QStringLiteral("bis"), this);
    periode->addWidget(von);
    periode->addWidget(bisLabel);
    periode->addWidget(bis);
    periode->addStretch(1);
    if (auto* spalte = qobject_cast<QVBoxLayout*>(zeitraumLayout->parent()))
        spalte->addLayout(periode);

    for (int r = 0; r < S::kReihen; ++r) {
        reihenwahl[std::size_t(r)] = new QCheckBox(QString::fromUtf8(kReihentexte[r]), this);
        optionenLayout->addWidget(reihenwahl[std::size_t(r)]);
        connect(reihenwahl[std::size_t(r)], &QCheckBox::clicked, this, [this] { zeichnen(); });
    }
    reihenwahl[S::Rechnungsausgang]->setChecked(true);
    nachLieferdatum = new QCheckBox(QStringLiteral("nach Lieferdatum"), this);
    nachBuchungsdatum = new QCheckBox(QStringLiteral("nach Buchungsdatum"), this);
    nachBuchungsdatum->setChecked(true);
    ohneErsteAbschlag = new QCheckBox(QStringLiteral("1. Abschlagsrechnung nicht berücksichtigen"), this);
    for (QCheckBox* c : {nachLieferdatum, nachBuchungsdatum, ohneErsteAbschlag}) {
        optionenLayout->addWidget(c);
        connect(c, &QCheckBox::clicked, this, [this] { neuRechnen(); });
    }
    ohneErsteAbschlag->setVisible(frame::getglobsetting(QStringLiteral("ar_kumuliert"), QStringLiteral("0")).trimmed() == QStringLiteral("0"));

    for (QDateEdit* datum : {von, bis})
        connect(datum, &QDateEdit::editingFinished, this, [this] {
            if (!schliesst())
                datumVerlassen();
        });
    zeitraumAnzeigen();
    neuRechnen();
}

StatistikForm::~StatistikForm() { abbauen(); }

void StatistikForm::zeitraumGesetzt() {
    if (gruppierung() == S::Zeitraum::Eingabe) {
        von->setDate(QDate(jahr->value(), 1, 1));
        bis->setDate(QDate(jahr->value(), 12, 31));
    }
    zeitraumAnzeigen();
}

void StatistikForm::zeitraumAnzeigen() {
    const bool eingabe = gruppierung() == S::Zeitraum::Eingabe;
    for (QWidget* w : {static_cast<QWidget*>(von), static_cast<QWidget*>(bis), static_cast<QWidget*>(bisLabel)})
        w->setVisible(eingabe);
}

void StatistikForm::rechnen(int bisOffset) {
    S::StatistikAuswahl a;
    a.jahr = jahr->value();
    a.zeitraum = gruppierung();
    a.von = von->date();
    a.bis = bis->date();
    a.bisOffset = bisOffset;
    a.kunde = kundeId();
    a.ordnertext = frame::appContext().nav.akt_ckategorie;
    a.ohneErsteAbschlag = ohneErsteAbschlag->isChecked();
    a.nachLieferdatum = nachLieferdatum->isChecked();
    a.nachBuchungsdatum = nachBuchungsdatum->isChecked();
    if (a.zeitraum == S::Zeitraum::Eingabe && a.bis < a.von) {
        frame::basemsgbox(QStringLiteral("Das Ende des Zeitraums liegt vor seinem Anfang."), frame::IconExclamation, QString());
        werte_ = {};
        return;
    }
    werte_ = S::statistikRechnen(session().database(), a, [](const QString& t) { frame::setStatusText(t); });
}

QColor StatistikForm::farbe(int offset, int reihe) {
    static constexpr int farbtoene[S::kMaxJahre + 1] = {210, 25, 120, 285, 50, 0};
    return QColor::fromHsl(farbtoene[std::clamp(offset, 0, S::kMaxJahre)], 170, 175 - 35 * std::clamp(reihe, 0, 3));
}

std::vector<Diagrammreihe> StatistikForm::reihen(int bisOffset) {
    std::vector<Diagrammreihe> r;
    bool gewaehlt = false;
    for (QCheckBox* c : reihenwahl)
        gewaehlt = gewaehlt || c->isChecked();
    if (!gewaehlt)
        return r;
    for (int u = 0; u <= bisOffset; ++u)
        for (int s = 0; s < S::kReihen; ++s)
            if (reihenwahl[std::size_t(s)]->isChecked())
                r.push_back({QStringLiteral("%1 %2").arg(QString::fromUtf8(kReihentexte[s])).arg(jahr->value() - u),
                             kategoriewerte(werte_[std::size_t(s)], u), farbe(u, s)});
    return r;
}

}  // namespace mivo::exchange::forms
