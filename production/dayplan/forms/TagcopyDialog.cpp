/*
 * Asks for a target date and then copies or moves the marked day plans through tagcopy, with the
 * mode fixed at construction. The marked plans come from a callback that runs at OK, so the dialog
 * works with the selection of that moment. The outcome stays in ergebnis_, and a run that was not
 * carried out leaves the dialog open.
 */
#include "production/dayplan/forms/TagcopyDialog.h"

#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>

namespace mivo::production::dayplan::forms {

namespace {
// Stands for "no date", since a QDateEdit holds some date at all times.
const QDate kLeer(1900, 1, 1);
}

TagcopyDialog::TagcopyDialog(const ui::FormSetup& setup, bool verschieben, Markierte markiert, QWidget* parent)
    : StandardForm(setup, parent), verschieben_(verschieben), markiert_(std::move(markiert)) {
    setObjectName(QStringLiteral("tagcopy"));
    const QString titel = verschieben ? QStringLiteral("Tagesplan verschieben") : QStringLiteral("Tagesplan kopieren");
    setWindowTitle(titel);
    setModal(true);
    auto* raster = new QGridLayout(this);
    auto* kopf = new ui::BaseLabel(titel, this);
    kopf->setObjectName(QStringLiteral("ueberschrift"));
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    kopf->setFont(f);
    raster->addWidget(kopf, 0, 0, 1, 2);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("nach Datum"), this), 1, 0);
    nachDatum = new QDateEdit(this);
    nachDatum->setObjectName(QStringLiteral("nachdatum"));
    nachDatum->setCalendarPopup(true);
    nachDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Qt shows the special text in place of the minimum date, so kLeer appears as a blank field.
    // The minimum must therefore stay equal to kLeer.
    nachDatum->setMinimumDate(kLeer);
    nachDatum->setSpecialValueText(QStringLiteral(" "));
    nachDatum->setDate(QDate::currentDate().addDays(1));
    raster->addWidget(nachDatum, 1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    raster->addLayout(knoepfe, 2, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { reject(); });
}

// Turns the placeholder back into an invalid QDate, so that it is not taken for a real day.
QDate TagcopyDialog::datum() const {
    const QDate d = nachDatum->date();
    return d == kLeer ? QDate() : d;
}

bool TagcopyDialog::okClick() {
    // Without a callback the list is empty. A repeated click asks for the marked plans again and
    // replaces the earlier result.
    ergebnis_ = tagcopy(session(), verschieben_, datum(), markiert_ ? markiert_() : std::vector<MarkierterTagplan>{});
    if (!ergebnis_.ausgefuehrt)
        return false;
    accept();
    return true;
}

}  // namespace mivo::production::dayplan::forms
