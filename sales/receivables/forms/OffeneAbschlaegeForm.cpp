#include "sales/receivables/forms/OffeneAbschlaegeForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "output/Programmkontext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/receivables/Listenmuster.h"
#include "sales/receivables/forms/Listenbausteine.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>

namespace mivo::sales::forms {

namespace {

const QString kParameter = QStringLiteral("curparameter");
const QString kBis = QStringLiteral("dbis");
const QString kKunde = QStringLiteral("nkunde");

}  // namespace

OffeneAbschlaegeForm::OffeneAbschlaegeForm(const ui::FormSetup& setup, int ntyp, const QString& titel,
                                           std::optional<output::ReportArgs> ausgabe, const QDate& heute, QWidget* parent)
    : StandardForm(setup, parent), ntyp_(ntyp), ausgabe_(std::move(ausgabe)) {
    setObjectName(QStringLiteral("offeneabschlaege"));
    const QString kopf = titel.trimmed().isEmpty() ? QString::fromUtf8(kUeberschrift) : titel.trimmed();
    setWindowTitle(kopf);

    db::Cursor& parameter = session().createCursor(kParameter, {{kBis, db::FieldType::Date}, {kKunde, db::FieldType::Integer}});
    parameter.append();
    // The key date: the end of the month before the month of today + 3 days.
    parameter.setValue(kBis, db::Value(listen::vorschlag(heute).bis));

    ueberschrift = listenUeberschrift(*this, kopf);

    auto* raster = new QGridLayout;
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Zeitraum"), this), 0, 0);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("bis"), this), 0, 1, Qt::AlignRight);
    bis = new ui::BaseTextBox(this);
    bis->setObjectName(kBis);
    bis->lnichtdatum = true;  // a key date in the past is the usual case
    binder().bind(*bis, kParameter, kBis);
    bis->setMaximumWidth(110);
    raster->addWidget(bis, 0, 2, Qt::AlignLeft);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Kunde"), this), 1, 0);
    kunde = kundenauswahl(*this, kParameter, kKunde, 0);
    raster->addWidget(kunde, 1, 1, 1, 2);
    raster->setColumnStretch(2, 1);

    const ListenKnoepfe k = listenSpalte(*this, ueberschrift, raster, [this] { okClick(); }, [this] { finish(QDialog::Rejected); });
    ok = k.ok;
    abbrechen = k.abbrechen;
}

abschlag::OffeneFilter OffeneAbschlaegeForm::filter() const {
    const db::Cursor& parameter = *const_cast<OffeneAbschlaegeForm*>(this)->session().cursor(kParameter);
    abschlag::OffeneFilter f;
    f.bis = parameter.value(kBis).toDate();
    f.kunde = parameter.value(kKunde).toInt();
    f.werk = frame::appContext().nav.akt_nwerid;
    return f;
}

void OffeneAbschlaegeForm::okClick() {
    if (!bis->confirm())
        return;  // the box told what was wrong with the date
    kunde->LostFocus();
    const abschlag::OffeneFilter f = filter();
    if (!f.bis.isValid()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie das Datum ein, bis zu dem die Abschläge fällig sind."),
                          frame::IconExclamation);
        return;
    }
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    // Without the print run's values: the screen preview (format 0, output 0, no mail, no file).
    abschlag::offeneDrucken(session(), f, druck, ausgabe_.value_or(output::ReportArgs{}));
    finish(QDialog::Accepted);
}

}  // namespace mivo::sales::forms
