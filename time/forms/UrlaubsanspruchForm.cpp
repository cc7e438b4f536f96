/*
 * Asks for a month and prints the vacation entitlement list for the persons handed to the
 * constructor. The list is kept unchanged until OK, which prepares a print context and passes it
 * on with the tenant's database, the persons and the first day of the chosen month.
 */
#include "time/forms/UrlaubsanspruchForm.h"

#include "frame/core/AppContext.h"
#include "output/Programmkontext.h"
#include "time/lists/Urlaubsanspruch.h"
#include "ui/base/BaseButton.h"
#include "ui/base/OkAbbrechen.h"
#include "ui/base/BaseLabel.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace mivo::time::forms {

UrlaubsanspruchForm::UrlaubsanspruchForm(const ui::FormSetup& setup, QList<qint64> personen, QWidget* parent)
    : StandardForm(setup, parent), personen_(std::move(personen)) {
    setObjectName(QStringLiteral("urlaubsanspruch"));
    setWindowTitle(QStringLiteral("Urlaubsanspruch"));
    auto* haupt = new QVBoxLayout(this);
    auto* titel = new ui::BaseLabel(QStringLiteral("Druck Urlaubsanspruch"), this);
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titel->setFont(f);
    haupt->addWidget(titel);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new ui::BaseLabel(QStringLiteral("Zeitraum"), this));
    zeitraum = new QDateEdit(this);
    zeitraum->setObjectName(QStringLiteral("zeitraum"));
    zeitraum->setDisplayFormat(QStringLiteral("MMMM yyyy"));
    // Fixes the month names to German, whatever locale the system runs under.
    zeitraum->setLocale(QLocale(QLocale::German, QLocale::Germany));
    zeitraum->setCalendarPopup(true);
    zeitraum->setDate(lists::urlaubsanspruchMonat(QDate::currentDate()));
    zeile->addWidget(zeitraum, 1);
    haupt->addLayout(zeile);
    const ui::OkAbbrechen knoepfe = ui::okAbbrechen(haupt, this);
    ok = knoepfe.ok;
    abbrechen = knoepfe.abbrechen;
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });
}

bool UrlaubsanspruchForm::okClick() {
    // Without a tenant database OK does nothing and the dialog stays open.
    db::Database* db = frame::appContext().tenant.database;
    if (!db)
        return false;
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    // The control shows month and year but holds a full date, so the day is set to 1: a choice of
    // 17.03.2025 is passed on as 01.03.2025.
    const QDate m(zeitraum->date().year(), zeitraum->date().month(), 1);
    // Called even with no persons, because the request to choose some comes from in there.
    const bool gedruckt = lists::urlaubsanspruchDrucken(*db, personen_, m, druck);
    if (personen_.isEmpty())
        return false;  // the message asked for a choice; the dialog stays
    // With persons given, the dialog closes as accepted whether or not something was printed; only
    // the return value tells the difference.
    finish(QDialog::Accepted);
    return gedruckt;
}

}  // namespace mivo::time::forms
