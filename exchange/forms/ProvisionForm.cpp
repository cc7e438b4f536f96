#include "exchange/forms/ProvisionForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "output/Programmkontext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace mivo::exchange::forms {

namespace ac = accounting;

namespace {
const QString kWerte = QStringLiteral("curprovision");
const QString kDatum = QStringLiteral("ddatum");
}  // namespace

ProvisionForm::ProvisionForm(const ui::FormSetup& setup, ac::ProvisionAusgabe ausgabe, output::PrintContext* druck, const QDate& heute,
                             QWidget* parent)
    : Listendialog(setup, QStringLiteral("Druck Provisionsabrechnung"), heute, parent, {QStringLiteral("Vertreter"), 3}),
      ausgabe_(std::move(ausgabe)), druck_(druck) {
    setObjectName(QStringLiteral("provisabrechnung"));
    // The period always applies here.
    nachDatum->setChecked(true);
    nachDatum->hide();
    von->setEnabled(true);
    bis->setEnabled(true);
    const ac::ProvisionAuswahl vorschlag = ac::provisionVorschlag(heute);
    vonWaehlen(vorschlag.von);
    QGridLayout* raster = auswahl();
    int zeile = raster->rowCount();
    alle = new QRadioButton(QStringLiteral("alle Rechnungen"), this);
    alle->setObjectName(QStringLiteral("alle"));
    alle->setChecked(true);
    nurBezahlte = new QRadioButton(QStringLiteral("nur bezahlte Rechnungen"), this);
    nurBezahlte->setObjectName(QStringLiteral("nurbezahlte"));
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(alle);
    gruppe->addButton(nurBezahlte);
    raster->addWidget(alle, zeile++, 1, 1, 2);
    raster->addWidget(nurBezahlte, zeile++, 1, 1, 2);
    db::Cursor& werte = session().createCursor(kWerte, {{kDatum, db::FieldType::Date}});
    werte.append();
    werte.setValue(kDatum, db::Value(vorschlag.datum));
    datum = new ui::BaseTextBox(this);
    datum->setObjectName(kDatum);
    datum->setMaximumWidth(110);
    binder().bind(*datum, kWerte, kDatum);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Datum"), this), zeile, 0);
    raster->addWidget(datum, zeile, 1);
}

ac::ProvisionAuswahl ProvisionForm::auswahlWerte() const {
    ac::ProvisionAuswahl a;
    if (const std::optional<sales::listen::Zeitraum> z = zeitraum()) {
        a.von = z->von;
        a.bis = z->bis;
    }
    a.vertreter = kundeId();
    a.nurBezahlte = nurBezahlte->isChecked();
    a.datum = const_cast<ProvisionForm*>(this)->session().cursor(kWerte)->value(kDatum).toDate();
    a.werk = frame::appContext().nav.akt_nwerid;
    return a;
}

void ProvisionForm::okClick() {
    // The frame's own check speaks of a customer; the chosen entry here is a representative.
    kunde->LostFocus();
    if (!sales::listen::kundeFehler(session().database(), kundeId()).isEmpty()) {
        frame::basemsgbox(QStringLiteral("Der gewählte Vertreter ist nicht mehr vorhanden. Bitte wählen Sie den Vertreter neu."),
                          frame::IconExclamation);
        return;
    }
    if (!eingabenPruefen() || !datum->confirm())
        return;
    const ac::ProvisionAuswahl a = auswahlWerte();
    if (const std::optional<QString> fehler = ac::provisionFehler(a)) {
        frame::basemsgbox(*fehler, frame::IconExclamation);
        return;
    }
    output::PrintContext eigener;
    output::PrintContext& druck = druck_ ? *druck_ : eigener;
    if (!druck_)
        output::programmDruckkontext(druck);
    try {
        const std::vector<ac::Provisionszeile> zeilen = ac::provisionszeilen(session().database(), a);
        if (zeilen.empty()) {
            frame::basemsgbox(QStringLiteral("Keine Daten"), frame::IconInformation);
            return;
        }
        lauf_ = ac::provisionAbrechnen(session(), druck, zeilen, a, ausgabe_, frame::appContext().paths.cdefpath,
                                       frame::appContext().user.nuserlogin);
        if (!lauf_.fehler.isEmpty()) {
            frame::basemsgbox(lauf_.fehler, frame::IconExclamation);
            return;
        }
        if (frame::basemsgbox(QStringLiteral("Provisionsabrechnung buchen ?"), frame::ButtonsYesNo | frame::IconQuestion,
                              QStringLiteral("Buchen")) == frame::ResultYes) {
            QString fehler;
            if (!ac::provisionBuchen(session(), zeilen, session().serverTime(), &fehler))
                frame::detailmsgbox(QStringLiteral("Die Provisionen konnten nicht als abgerechnet markiert werden."), fehler,
                                    frame::IconExclamation);
        }
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Provisionsabrechnung konnte nicht erstellt werden."), e.message(), frame::IconExclamation);
        return;
    }
    schliessen(QDialog::Accepted);
}

}  // namespace mivo::exchange::forms
