#include "purchase/lists/forms/RechnungseingangForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "output/Programmkontext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>

namespace mivo::purchase::forms {

namespace {

ui::BaseOptGrp* gruppe(QWidget* eltern, const char* name, const QStringList& optionen) {
    auto* g = new ui::BaseOptGrp(QString(), eltern);
    g->setObjectName(QString::fromUtf8(name));
    for (const QString& o : optionen)
        g->addOption(o);
    g->setValue(1);
    return g;
}

}  // namespace

RechnungseingangForm::RechnungseingangForm(const ui::FormSetup& setup, std::optional<output::ReportArgs> ausgabe, const QDate& heute,
                                           QWidget* parent)
    : Listendialog(setup, QString::fromUtf8(lists::kRechnungseingangUeberschrift), heute, parent, {QStringLiteral("Lieferant"), 0}),
      ausgabe_(std::move(ausgabe)) {
    setObjectName(QStringLiteral("rechnungseingang"));
    QGridLayout* raster = auswahl();
    int zeile = raster->rowCount();
    zahlung = gruppe(this, "zahlung", {QStringLiteral("alle Rechnungen"), QStringLiteral("bezahlte Rechnungen"),
                                       QStringLiteral("nicht bezahlte Rechnungen")});
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Filtern nach"), this), zeile, 0, Qt::AlignTop);
    raster->addWidget(zahlung, zeile++, 1, 1, 2);
    sortierung = gruppe(this, "sortierung", {QStringLiteral("Fälligkeitsdatum"), QStringLiteral("Rechnungsdatum"), QStringLiteral("Lieferant")});
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Sortierung"), this), zeile, 0, Qt::AlignTop);
    raster->addWidget(sortierung, zeile++, 1, 1, 2);
    bemerkungen = new ui::BaseCheckBox(QStringLiteral("Rechnungsbemerkungen drucken"), this);
    bemerkungen->setObjectName(QStringLiteral("bemerkungen"));
    raster->addWidget(bemerkungen, zeile++, 1, 1, 2);
}

lists::RechnungseingangAuswahl RechnungseingangForm::auswahlWerte() const {
    lists::RechnungseingangAuswahl a;
    a.datumFiltern = zeitraum().has_value();
    a.zeitraum = {von->value().toDate(), bis->value().toDate()};
    a.lieferant = kundeId();
    a.zahlung = zahlung->value();
    a.sortierung = sortierung->value();
    a.bemerkungen = bemerkungen->isChecked();
    const frame::AppContext& app = frame::appContext();
    a.kostenstelle = app.nav.akt_nkosid;
    a.bereich = app.nav.akt_nwerid;
    a.ordnertext = app.nav.akt_ckategorie;
    return a;
}

void RechnungseingangForm::okClick() {
    if (!eingabenPruefen())
        return;
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    try {
        if (!lists::rechnungenDrucken(session(), auswahlWerte(), druck, sales::listen::ausgabe(ausgabe_)))
            return;
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Liste der Eingangsrechnungen konnte nicht erstellt werden."), e.message(),
                            frame::IconExclamation);
        return;
    }
    schliessen(QDialog::Accepted);
}

}  // namespace mivo::purchase::forms
