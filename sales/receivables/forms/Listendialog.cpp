#include "sales/receivables/forms/Listendialog.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/receivables/forms/Listenbausteine.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace mivo::sales::forms {

namespace {

const QString kParameter = QStringLiteral("curlistendialog");
const QString kVon = QStringLiteral("dvon");
const QString kBis = QStringLiteral("dbis");
const QString kKunde = QStringLiteral("nkunde");

}  // namespace

Listendialog::Listendialog(const ui::FormSetup& setup, const QString& titel, const QDate& heute, QWidget* parent,
                           const Partner& partner)
    : StandardForm(setup, parent), partner_(partner.text) {
    setWindowTitle(titel);
    db::Cursor& parameter = session().createCursor(
        kParameter, {{kVon, db::FieldType::Date}, {kBis, db::FieldType::Date}, {kKunde, db::FieldType::Integer}});
    parameter.append();
    const listen::Zeitraum vorschlag = listen::vorschlag(heute);
    parameter.setValue(kVon, db::Value(vorschlag.von));
    parameter.setValue(kBis, db::Value(vorschlag.bis));

    ueberschrift = listenUeberschrift(*this, titel);

    nachDatum = new ui::BaseCheckBox(QStringLiteral("Nach Datum filtern"), this);
    nachDatum->setObjectName(QStringLiteral("nachdatum"));
    connect(nachDatum, &ui::BaseCheckBox::userChanged, this, [this] { datumFilternUmschalten(nachDatum->isChecked()); });

    auto* zeitraumZeile = new QHBoxLayout;
    von = new ui::BaseTextBox(this);
    von->setObjectName(kVon);
    von->lnichtdatum = true;  // a list of past months is the usual case
    binder().bind(*von, kParameter, kVon);
    bis = new ui::BaseTextBox(this);
    bis->setObjectName(kBis);
    bis->lnichtdatum = true;
    binder().bind(*bis, kParameter, kBis);
    for (ui::BaseTextBox* box : {von, bis})
        box->setMaximumWidth(110);
    connect(von, &ui::BaseTextBox::userChanged, this, [this] { vonWaehlen(von->value().toDate()); });
    zeitraumZeile->addWidget(von);
    zeitraumZeile->addWidget(new ui::BaseLabel(QStringLiteral("bis"), this));
    zeitraumZeile->addWidget(bis);
    zeitraumZeile->addStretch();

    auswahl_ = new QGridLayout;
    auswahl_->addWidget(nachDatum, 0, 1, 1, 2);
    auswahl_->addWidget(new ui::BaseLabel(QStringLiteral("Zeitraum"), this), 1, 0);
    auswahl_->addLayout(zeitraumZeile, 1, 1, 1, 2);
    auswahl_->addWidget(new ui::BaseLabel(partner.text, this), 2, 0);
    kunde = kundenauswahl(*this, kParameter, kKunde, partner.unterart);
    auswahl_->addWidget(kunde, 2, 1, 1, 2);
    auswahl_->setColumnStretch(2, 1);
    datumFilternUmschalten(false);

    const ListenKnoepfe k = listenSpalte(*this, ueberschrift, auswahl_, [this] { okClick(); }, [this] { finish(QDialog::Rejected); });
    ok = k.ok;
    abbrechen = k.abbrechen;
}

void Listendialog::datumFilternUmschalten(bool an) {
    von->setEnabled(an);
    bis->setEnabled(an);
}

void Listendialog::vonWaehlen(const QDate& datum) {
    db::Cursor& parameter = *session().cursor(kParameter);
    parameter.setValue(kVon, db::Value(datum));
    if (datum.isValid())
        parameter.setValue(kBis, db::Value(listen::monatsende(datum)));
    von->refreshFromCursor();
    bis->refreshFromCursor();
}

std::optional<listen::Zeitraum> Listendialog::zeitraum() const {
    if (!nachDatum->isChecked())
        return std::nullopt;
    const db::Cursor& parameter = *const_cast<Listendialog*>(this)->session().cursor(kParameter);
    return listen::Zeitraum{parameter.value(kVon).toDate(), parameter.value(kBis).toDate()};
}

qint64 Listendialog::kundeId() const {
    return const_cast<Listendialog*>(this)->session().cursor(kParameter)->value(kKunde).toInt();
}

bool Listendialog::eingabenPruefen() {
    if (nachDatum->isChecked()) {
        if (!von->confirm() || !bis->confirm())
            return false;  // the box told what was wrong with the date
        const QString fehler = listen::zeitraumFehler(*zeitraum());
        if (!fehler.isEmpty()) {
            frame::basemsgbox(fehler, frame::IconExclamation);
            return false;
        }
    }
    kunde->LostFocus();
    const QString fehler = listen::kundeFehler(session().database(), kundeId(), partner_);
    if (!fehler.isEmpty()) {
        frame::basemsgbox(fehler, frame::IconExclamation);
        return false;
    }
    return true;
}

}  // namespace mivo::sales::forms
