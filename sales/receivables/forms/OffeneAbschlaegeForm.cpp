#include "sales/receivables/forms/OffeneAbschlaegeForm.h"

#include "output/print/Programmkontext.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace Ad = mivo::fields::adresse;

namespace {

const QString kParameter = QStringLiteral("curparameter");
const QString kBis = QStringLiteral("dbis");
const QString kKunde = QStringLiteral("nkunde");

QString n(const char* name) { return QString::fromUtf8(name); }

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
    parameter.setValue(kBis, db::Value(abschlag::stichtag(heute)));

    ueberschrift = new ui::BaseLabel(kopf, this);
    ueberschrift->setObjectName(QStringLiteral("ueberschrift"));
    QFont gross = ueberschrift->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.2);
    ueberschrift->setFont(gross);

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
    kunde = new ui::BaseComboText(this);
    kunde->setObjectName(QStringLiteral("kunde"));
    kunde->settings.ntype = kTypKunde;
    kunde->settings.cnummerfeld = n(Ad::adr_cdeb);
    kunde->settings.canzeigefeld = n(Ad::adr_cmatch);
    binder().bind(*kunde, kParameter, kKunde);
    kunde->Init();
    kunde->textBox()->setMinimumWidth(220);
    raster->addWidget(kunde, 1, 1, 1, 2);
    raster->setColumnStretch(2, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ok = ui::addRowButton(knoepfe, this, QStringLiteral("OK"), [this] { okClick(); });
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    abbrechen = ui::addRowButton(knoepfe, this, QStringLiteral("Abbrechen"), [this] { finish(QDialog::Rejected); });
    abbrechen->setObjectName(QStringLiteral("abbrechen"));

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(ueberschrift);
    spalte->addLayout(raster);
    spalte->addStretch();
    spalte->addLayout(knoepfe);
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
    output::print::programmDruckkontext(druck);
    // Without the print run's values: the screen preview (format 0, output 0, no mail, no file).
    abschlag::offeneDrucken(session(), f, druck, ausgabe_.value_or(output::ReportArgs{}));
    finish(QDialog::Accepted);
}

}  // namespace mivo::sales::forms
