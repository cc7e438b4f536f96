#include "exchange/forms/UmsatzlisteForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "output/Programmkontext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/receivables/forms/Listenbausteine.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QTableWidget>

namespace mivo::exchange::forms {

namespace {
const QString kParameter = QStringLiteral("curparameter");
const QString kVon = QStringLiteral("dvon");
const QString kBis = QStringLiteral("dbis");
const QString kKunde = QStringLiteral("nkunde");
}  // namespace

UmsatzlisteForm::UmsatzlisteForm(const ui::FormSetup& setup, const QDate& heute, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("umsatzliste"));
    setWindowTitle(QStringLiteral("Druck Umsatzliste"));
    db::Cursor& p = session().createCursor(kParameter, {{kVon, db::FieldType::Date}, {kBis, db::FieldType::Date}, {kKunde, db::FieldType::Integer}});
    p.append();
    const QDate montag = heute.addDays(1 - heute.dayOfWeek());
    p.setValue(kVon, db::Value(montag));
    p.setValue(kBis, db::Value(montag.addDays(6)));

    auto* ueberschrift = sales::forms::listenUeberschrift(*this, QStringLiteral("Druck Umsatzliste"));
    auto* raster = new QGridLayout;
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Zeitraum"), this), 0, 0);
    von = new ui::BaseTextBox(this);
    von->setObjectName(kVon);
    von->lnichtdatum = true;
    binder().bind(*von, kParameter, kVon);
    raster->addWidget(von, 0, 1);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("bis"), this), 0, 2, Qt::AlignRight);
    bis = new ui::BaseTextBox(this);
    bis->setObjectName(kBis);
    bis->lnichtdatum = true;
    binder().bind(*bis, kParameter, kBis);
    raster->addWidget(bis, 0, 3);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Kunde"), this), 1, 0);
    kunde = sales::forms::kundenauswahl(*this, kParameter, kKunde, 1);  // customer folders
    raster->addWidget(kunde, 1, 1, 1, 3);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Angebote erstellt von "), this), 2, 0, 1, 4);
    const frame::AppContext& ctx = frame::appContext();
    const std::vector<statistics::Mitarbeiter> leute = statistics::umsatzMitarbeiter(session().database(), ctx.user.nuserlogin, ctx.nav.akt_nwerid);
    mitarbeiter = new QTableWidget(int(leute.size()), 2, this);
    mitarbeiter->setObjectName(QStringLiteral("grid1"));
    mitarbeiter->setHorizontalHeaderLabels({QStringLiteral("Auswahl"), QStringLiteral("Mitarbeiter")});
    mitarbeiter->verticalHeader()->hide();
    for (int r = 0; r < int(leute.size()); ++r) {
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        tick->setCheckState(Qt::Checked);
        tick->setData(Qt::UserRole, leute[std::size_t(r)].id);
        mitarbeiter->setItem(r, 0, tick);
        auto* name = new QTableWidgetItem(leute[std::size_t(r)].name);
        name->setFlags(Qt::ItemIsEnabled);
        mitarbeiter->setItem(r, 1, name);
    }
    mitarbeiter->horizontalHeader()->setStretchLastSection(true);
    raster->addWidget(mitarbeiter, 3, 0, 1, 4);
    const sales::forms::ListenKnoepfe k =
        sales::forms::listenSpalte(*this, ueberschrift, raster, [this] { okClick(); }, [this] { finish(QDialog::Rejected); });
    ok = k.ok;
    abbrechen = k.abbrechen;
}

statistics::UmsatzlistenAuswahl UmsatzlisteForm::auswahl() {
    const db::Cursor& p = *session().cursor(kParameter);
    statistics::UmsatzlistenAuswahl a;
    a.von = p.value(kVon).toDate();
    a.bis = p.value(kBis).toDate();
    a.kunde = p.value(kKunde).toInt();
    for (int r = 0; r < mitarbeiter->rowCount(); ++r)
        if (mitarbeiter->item(r, 0)->checkState() == Qt::Checked)
            a.personen.insert(mitarbeiter->item(r, 0)->data(Qt::UserRole).toLongLong());
    return a;
}

bool UmsatzlisteForm::okClick() {
    if (!von->confirm() || !bis->confirm())
        return false;
    kunde->LostFocus();
    const statistics::UmsatzlistenAuswahl a = auswahl();
    if (!a.von.isValid() || !a.bis.isValid() || a.bis < a.von) {
        frame::basemsgbox(QStringLiteral("Datumsangaben nicht zulässig"), frame::IconExclamation);
        return false;
    }
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    statistics::umsatzlisteDrucken(session().database(), a, druck);
    finish(QDialog::Accepted);
    return true;
}

}  // namespace mivo::exchange::forms
