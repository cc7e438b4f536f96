#include "purchase/lists/forms/OffeneBestellungenForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "output/Programmkontext.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace mivo::purchase::forms {

namespace {
constexpr int kVorgaenge = 1111;  // the navigator's processes
}

OffeneBestellungenForm::OffeneBestellungenForm(const ui::FormSetup& setup, std::optional<output::ReportArgs> ausgabe, const QDate& heute,
                                               QWidget* parent)
    : Listendialog(setup, QString::fromUtf8(lists::kBestellungenUeberschrift), heute, parent, {QStringLiteral("Lieferant"), 2}),
      ausgabe_(std::move(ausgabe)), heute_(heute) {
    setObjectName(QStringLiteral("offenebestellungen"));
    // The period is the order date's.
    if (auto* zeitraumText = qobject_cast<ui::BaseLabel*>(auswahl()->itemAtPosition(1, 0)->widget()))
        zeitraumText->setText(QStringLiteral("Bestelldatum von:"));
    QGridLayout* raster = auswahl();
    int zeile = raster->rowCount();
    auto* vorgangZeile = new QHBoxLayout;
    vorgang = new ui::BaseTextBox(this);
    vorgang->setObjectName(QStringLiteral("vorgang"));
    vorgang->setMaxLength(20);
    auswaehlen = new ui::BaseButton(QStringLiteral("..."), this);
    auswaehlen->setObjectName(QStringLiteral("auswaehlen"));
    auswaehlen->setToolTip(QStringLiteral("Öffnen"));
    oeffnen = new ui::BaseButton(QStringLiteral("→"), this);
    oeffnen->setObjectName(QStringLiteral("oeffnen"));
    oeffnen->setToolTip(QStringLiteral("Öffnen"));
    vorgangZeile->addWidget(vorgang);
    vorgangZeile->addWidget(auswaehlen);
    vorgangZeile->addWidget(oeffnen);
    auto* vorgangText = new ui::BaseLabel(QStringLiteral("Vorgang/Pos."), this);
    raster->addWidget(vorgangText, zeile, 0);
    raster->addLayout(vorgangZeile, zeile++, 1, 1, 2);
    // Edition 3 has no navigator of processes to pick from.
    const bool ohneVorgaenge = frame::appContext().run.nsystem == 3;
    vorgangText->setVisible(!ohneVorgaenge);
    auswaehlen->setVisible(!ohneVorgaenge);
    sortierung = new ui::BaseOptGrp(QString(), this);
    sortierung->setObjectName(QStringLiteral("sortierung"));
    sortierung->addOption(QStringLiteral("nach Liefertermin"));
    sortierung->addOption(QStringLiteral("nach Lieferant"));
    sortierung->setValue(2);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Sortierung"), this), zeile, 0, Qt::AlignTop);
    raster->addWidget(sortierung, zeile++, 1, 1, 2);

    connect(vorgang, &ui::BaseTextBox::editingFinished, this, [this] { vorgangPruefen(); });
    connect(auswaehlen, &QPushButton::clicked, this, [this] {
        QVariantMap antwort;
        if (!nav::runSubsystem(QStringLiteral("hauptfrm"), {{QStringLiteral("typ"), kVorgaenge}}, antwort))
            return;  // cancelled: the choice stays
        vorgangWaehlen(antwort.value(QStringLiteral("nnummer")).toLongLong(), antwort.value(QStringLiteral("npos")).toLongLong());
    });
    connect(oeffnen, &QPushButton::clicked, this, [this] {
        if (gewaehlterVorgang_ != 0)
            nav::openEntryForm({QStringLiteral("auftrag"), {gewaehlterVorgang_}, false, false});
    });
    zeigen();
}

void OffeneBestellungenForm::zeigen() {
    vorgang->setText(lists::vorgangText(session().database(), gewaehlterVorgang_, gewaehltePosition_));
    oeffnen->setEnabled(gewaehlterVorgang_ != 0 || gewaehltePosition_ != 0);
}

void OffeneBestellungenForm::vorgangWaehlen(qint64 auftrag, qint64 position) {
    if (auftrag <= 0 && position <= 0)
        return;  // neither: the previous choice stays
    gewaehlterVorgang_ = auftrag > 0 ? auftrag : 0;
    gewaehltePosition_ = position > 0 ? position : 0;
    zeigen();
    // The shown text is checked as if typed: a pick that names no order says so and stays.
    const lists::Vorgangswahl w = lists::vorgangSuchen(session().database(), vorgang->text());
    if (!w.fehler.isEmpty())
        frame::basemsgbox(w.fehler, frame::IconInformation);
}

bool OffeneBestellungenForm::vorgangPruefen() {
    const QString text = vorgang->text().trimmed();
    if (text == lists::vorgangText(session().database(), gewaehlterVorgang_, gewaehltePosition_) && !text.isEmpty())
        return true;
    const lists::Vorgangswahl w = lists::vorgangSuchen(session().database(), text);
    if (!w.fehler.isEmpty()) {
        frame::basemsgbox(w.fehler, frame::IconInformation);
        vorgang->setFocus();
        return false;
    }
    gewaehlterVorgang_ = w.vorgang;
    gewaehltePosition_ = w.position;
    zeigen();
    return true;
}

lists::BestellAuswahl OffeneBestellungenForm::auswahlWerte() const {
    lists::BestellAuswahl a;
    if (const std::optional<sales::listen::Zeitraum> z = zeitraum()) {
        a.datumFiltern = true;
        a.zeitraum = *z;
    }
    a.lieferant = kundeId();
    a.vorgang = gewaehlterVorgang_;
    a.position = gewaehltePosition_;
    a.nachLiefertermin = sortierung->value() == 1;
    a.werk = frame::appContext().nav.akt_nwerid;
    return a;
}

void OffeneBestellungenForm::okClick() {
    if (!eingabenPruefen() || !vorgangPruefen())
        return;
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    lists::BestellDruck ergebnis = lists::BestellDruck::Fehler;
    try {
        ergebnis = lists::bestellungenDrucken(session(), auswahlWerte(), heute_, druck, sales::listen::ausgabe(ausgabe_));
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Liste der offenen Bestellungen konnte nicht erstellt werden."), e.message(),
                            frame::IconExclamation);
        return;
    }
    if (ergebnis == lists::BestellDruck::Gedruckt)
        schliessen(QDialog::Accepted);
}

}  // namespace mivo::purchase::forms
