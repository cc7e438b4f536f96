#include "exchange/forms/StatistikDiagrammForm.h"

#include "platform/db/DataSession.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "platform/db/Cursor.h"
#include "platform/db/TableMeta.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace Ad = mivo::fields::adresse;
using statistics::Zeitraum;

namespace {

const QString kKunde = QStringLiteral("curkunde");

QRadioButton* option(QButtonGroup* gruppe, QLayout* layout, const QString& text, int id) {
    auto* knopf = new QRadioButton(text);
    gruppe->addButton(knopf, id);
    layout->addWidget(knopf);
    return knopf;
}

}  // namespace

StatistikDiagrammForm::StatistikDiagrammForm(const ui::FormSetup& setup, QWidget* parent) : StandardForm(setup, parent) {
    setWindowTitle(QStringLiteral("Umsatzstatistik"));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    haupt->addLayout(links);

    auto* jahrZeile = new QHBoxLayout;
    jahrZeile->addWidget(new ui::BaseLabel(QStringLiteral("Jahr"), this));
    jahr = new QSpinBox(this);
    jahr->setObjectName(QStringLiteral("jahr"));
    jahr->setRange(1900, 2999);
    jahr->setValue(QDate::currentDate().year());
    jahrZeile->addWidget(jahr);
    jahrZeile->addStretch(1);
    links->addLayout(jahrZeile);

    auto* zeitBox = new QGroupBox(QStringLiteral("Zeitraum"), this);
    zeitraumLayout = new QHBoxLayout;
    auto* zeitSpalte = new QVBoxLayout(zeitBox);
    zeitSpalte->addLayout(zeitraumLayout);
    zeitraum = new QButtonGroup(this);
    zeitraumOption(QStringLiteral("Monat"), int(Zeitraum::Monat));
    zeitraumOption(QStringLiteral("Quartal"), int(Zeitraum::Quartal));
    zeitraumOption(QStringLiteral("Jahr"), int(Zeitraum::Jahr));
    zeitraum->button(int(Zeitraum::Monat))->setChecked(true);
    links->addWidget(zeitBox);

    auto* vergleichZeile = new QHBoxLayout;
    vergleich = new QCheckBox(QStringLiteral("Vergleichsansicht der letzten"), this);
    jahre = new QSpinBox(this);
    jahre->setObjectName(QStringLiteral("jahre"));
    jahre->setRange(0, 9);
    jahre->setValue(3);
    vergleichZeile->addWidget(vergleich);
    vergleichZeile->addWidget(jahre);
    vergleichZeile->addWidget(new ui::BaseLabel(QStringLiteral("Jahre"), this));
    vergleichZeile->addStretch(1);
    links->addLayout(vergleichZeile);

    auto* kundeZeile = new QHBoxLayout;
    kundeZeile->addWidget(new ui::BaseLabel(QStringLiteral("Kunde"), this));
    // The customer choice `curkunde`: one row, adr_nid 0 while none is chosen.
    db::Cursor& wahl = session().createCursor(kKunde, {{QString::fromLatin1(Ad::adr_nid), db::FieldType::Integer}});
    wahl.append();
    wahl.setValue(QString::fromLatin1(Ad::adr_nid), 0);
    kunde = new ui::BaseComboText(this);
    kunde->setObjectName(QStringLiteral("kunde"));
    kunde->settings.ntype = 1;  // main addresses only (no contacts)
    kunde->settings.canzeigefeld = QString::fromLatin1(Ad::adr_cmatch);
    if (ui::lookupTypeRow(1))
        binder().bind(*kunde, kKunde, QString::fromLatin1(Ad::adr_nid));
    else
        kunde->setEnabled(false);
    kundeZeile->addWidget(kunde, 1);
    links->addLayout(kundeZeile);

    optionen = new QGroupBox(QStringLiteral("Optionen"), this);
    optionenLayout = new QVBoxLayout(optionen);
    links->addWidget(optionen);

    werteEinblenden = new QCheckBox(QStringLiteral("Werte einblenden"), this);
    links->addWidget(werteEinblenden);

    auto* artBox = new QGroupBox(QStringLiteral("Anzeigeart"), this);
    auto* artSpalte = new QVBoxLayout(artBox);
    anzeigeart = new QButtonGroup(this);
    option(anzeigeart, artSpalte, QStringLiteral("Säulendiagramm"), int(Diagrammart::Saeulen))->setChecked(true);
    option(anzeigeart, artSpalte, QStringLiteral("Balkendiagramm (Vergleich)"), int(Diagrammart::BalkenVergleich));
    option(anzeigeart, artSpalte, QStringLiteral("Balkendiagramm (Summe)"), int(Diagrammart::BalkenSumme));
    option(anzeigeart, artSpalte, QStringLiteral("Liniendiagramm"), int(Diagrammart::Linien));
    links->addWidget(artBox);
    links->addStretch(1);

    diagramm = new QChartView(this);
    diagramm->setRenderHint(QPainter::Antialiasing);
    diagramm->setMinimumSize(700, 450);
    haupt->addWidget(diagramm, 1);

    connect(jahr, &QSpinBox::editingFinished, this, [this] {
        if (!schliesst())
            jahrVerlassen();
    });
    connect(zeitraum, &QButtonGroup::idClicked, this, [this](int id) { zeitraumGewaehlt(id); });
    connect(vergleich, &QCheckBox::clicked, this, [this](bool an) { vergleichGeklickt(an); });
    connect(jahre, &QSpinBox::editingFinished, this, [this] {
        if (!schliesst())
            jahreGeaendert(jahre->value());
    });
    connect(kunde, &ui::BaseComboText::changeRaised, this, [this] { kundeVerlassen(); });
    connect(werteEinblenden, &QCheckBox::clicked, this, [this] { zeichnen(); });
    connect(anzeigeart, &QButtonGroup::idClicked, this, [this](int id) { anzeigeartGewaehlt(id); });
}

void StatistikDiagrammForm::abbauen() {
    for (QObject* o : findChildren<QWidget*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

bool StatistikDiagrammForm::schliesst() const { return window()->isHidden(); }

void StatistikDiagrammForm::zeitraumOption(const QString& text, int id) {
    option(zeitraum, zeitraumLayout, text, id);
}

void StatistikDiagrammForm::zeitraumGewaehlt(int id) {
    graphzeit_ = Zeitraum(id);
    if (QAbstractButton* b = zeitraum->button(id))
        b->setChecked(true);
    zeitraumGesetzt();
    neuRechnen();
}

void StatistikDiagrammForm::vergleichGeklickt(bool an) {
    vergleich->setChecked(an);
    graphvorjahr_ = an;
    if (an)
        neuRechnen();
    else
        zeichnen();
}

void StatistikDiagrammForm::jahreGeaendert(int wert) {
    const int gueltig = statistics::jahreWert(wert);
    if (gueltig != jahre->value())
        jahre->setValue(gueltig);
    if (graphvorjahr_)
        rechnen(vergleichsjahre());
    zeichnen();
}

void StatistikDiagrammForm::anzeigeartGewaehlt(int id) {
    if (QAbstractButton* b = anzeigeart->button(id))
        b->setChecked(true);
    zeichnen();
}

int StatistikDiagrammForm::vergleichsjahre() const { return graphvorjahr_ ? statistics::jahreWert(jahre->value()) : 0; }

qint64 StatistikDiagrammForm::kundeId() const {
    const db::Cursor* c = const_cast<StatistikDiagrammForm*>(this)->session().cursor(kKunde);
    return c && c->rowCount() > 0 ? c->value(0, 0).toInt() : 0;
}

void StatistikDiagrammForm::neuRechnen() {
    rechnen(vergleichsjahre());
    zeichnen();
}

QVector<double> StatistikDiagrammForm::kategoriewerte(const statistics::Monatswerte& werte, int offset) const {
    QVector<double> v;
    const int n = int(statistics::kategorien(graphzeit_).size());
    for (int k = 0; k < n; ++k)
        v << statistics::kategorieWert(werte, graphzeit_, offset, k).toDouble();
    return v;
}

bool StatistikDiagrammForm::zeichnen() {
    const int n = vergleichsjahre();
    std::vector<Diagrammreihe> r = reihen(n);
    if (r.empty()) {
        frame::basemsgbox(QStringLiteral("Keine Daten"), frame::IconStop, QString());
        return false;
    }
    Diagramm d;
    d.art = Diagrammart(std::max(0, anzeigeart->checkedId()));
    d.kategorien = statistics::kategorien(graphzeit_);
    d.reihen = std::move(r);
    d.werteEinblenden = werteEinblenden->isChecked();
    d.titel = titel();
    d.untertitel = untertitel();
    QChart* alt = diagramm->chart();
    diagramm->setChart(diagrammZeichnen(d));
    delete alt;
    letztes_ = std::move(d);
    update();
    return true;
}

}  // namespace mivo::exchange::forms
