/*
 * Builds two small selection dialogs and hands their input to the office functions that do the
 * work. The first collects dates and a driver for one print mode and passes them to fahrdruck()
 * together with the caller's list cursor. The second picks a year and has wochenordnerAnlegen()
 * make the week folders. Both share the button row helper, but they differ after OK: the print
 * form stays open, while the folder form closes on success.
 */
#include "office/forms/FahrdruckForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "office/Fahrbericht.h"
#include "output/PrintContext.h"
#include "output/Programmkontext.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mivo::office {

namespace {
namespace PE = mivo::fields::person;

QDateEdit* datumBox(QWidget* eltern, const char* name) {
    auto* e = new QDateEdit(QDate::currentDate(), eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    e->setCalendarPopup(true);
    return e;
}

// Returns the row without a parent layout, so the caller has to add it to its own. The two buttons
// come back through the reference parameters and belong to eltern.
QHBoxLayout* knopfzeile(QWidget* eltern, ui::BaseButton*& ok, ui::BaseButton*& abbrechen) {
    auto* k = new QHBoxLayout;
    k->addStretch();
    ok = new ui::BaseButton(QStringLiteral("OK"), eltern);
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), eltern);
    k->addWidget(ok);
    k->addWidget(abbrechen);
    return k;
}
}  // namespace

// curerg is kept as a plain pointer: the form does not own it, and the list must outlive the form.
// It may be null, which okClick() answers with a message.
FahrdruckForm::FahrdruckForm(const ui::FormSetup& setup, int modus, const db::Cursor* curerg, QWidget* parent)
    : StandardForm(setup, parent), modus_(modus), curerg_(curerg) {
    setObjectName(QStringLiteral("fahrdruck"));
    // A mode without a title still gets a window caption, "Druck"; the label inside the form then
    // stays empty.
    setWindowTitle(fahrdruckTitel(modus).isEmpty() ? QStringLiteral("Druck") : fahrdruckTitel(modus));
    auto* haupt = new QVBoxLayout(this);
    titel = new QLabel(fahrdruckTitel(modus), this);
    haupt->addWidget(titel);
    auto* g = new QGridLayout;
    von = datumBox(this, "von");
    bis = datumBox(this, "bis");
    bisLabel = new QLabel(QStringLiteral("bis:"), this);
    auto* zeitraum = new QHBoxLayout;
    zeitraum->addWidget(von);
    zeitraum->addWidget(bisLabel);
    zeitraum->addWidget(bis);
    g->addWidget(new QLabel(QStringLiteral("Zeitraum"), this), 0, 0);
    g->addLayout(zeitraum, 0, 1);
    fahrerLabel = new QLabel(QStringLiteral("Fahrer"), this);
    fahrer = new ui::BaseComboText(this);
    fahrer->setObjectName(QStringLiteral("fahrer"));
    fahrer->settings.ntype = 8;
    fahrer->settings.subtype = 1;  // employees and workers
    fahrer->settings.canzeigefeld = QString::fromLatin1(PE::per_cname);
    fahrer->Init();
    g->addWidget(fahrerLabel, 1, 0);
    g->addWidget(fahrer, 1, 1);
    haupt->addLayout(g);
    haupt->addLayout(knopfzeile(this, ok, abbrechen));
    // All widgets exist in each mode and are merely hidden, so auswahl() can read them without
    // null checks. Tasks and follow-ups show a from-to range, tour reports show a single date plus
    // the driver, and other modes show just the first date.
    const bool zeitraumModus = modus == kDruckAufgaben || modus == kDruckWiedervorlagen;
    bisLabel->setVisible(zeitraumModus);
    bis->setVisible(zeitraumModus);
    fahrerLabel->setVisible(modus == kDruckFahrberichte);
    fahrer->setVisible(modus == kDruckFahrberichte);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });
}

// Hidden boxes are read too: in a mode without a range, bis still carries the date set when the
// form was built. The modus in the result tells which values were on offer.
FahrdruckAuswahl FahrdruckForm::auswahl() const {
    FahrdruckAuswahl a;
    a.modus = modus_;
    a.von = von->date();
    a.bis = bis->date();
    a.fahrer = fahrer->value();
    return a;
}

// Does not call finish(), and the button's handler ignores the result, so several prints with
// changed dates can follow one another.
bool FahrdruckForm::okClick() {
    if (!curerg_) {
        frame::basemsgbox(QStringLiteral("Es ist keine Liste geöffnet."), frame::IconInformation, windowTitle());
        return false;
    }
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    return fahrdruck(druck, session().database(), *curerg_, auswahl());
}

FahrberichtKwForm::FahrberichtKwForm(const ui::FormSetup& setup, const QString& wurzel, QWidget* parent)
    : StandardForm(setup, parent), wurzel_(wurzel) {
    setObjectName(QStringLiteral("fahrbericht_kw"));
    setWindowTitle(QStringLiteral("Ordnerstruktur anlegen"));
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Kalenderwochen des Jahres"), this));
    jahr = new QSpinBox(this);
    jahr->setObjectName(QStringLiteral("jahr"));
    // The range has to be set before the value. A QSpinBox starts with 0 to 99, so a year such as
    // 2030 would first be cut to 99 and then raised to 2000 by the new range.
    jahr->setRange(2000, 2099);
    jahr->setValue(QDate::currentDate().year());
    zeile->addWidget(jahr);
    haupt->addLayout(zeile);
    haupt->addLayout(knopfzeile(this, ok, abbrechen));
    connect(ok, &QPushButton::clicked, this, [this] {
        // A count of 0 also closes the form as accepted; just the -1 of a failure keeps it open
        // for another try.
        if (okClick() >= 0)
            finish(QDialog::Accepted);
    });
    connect(abbrechen, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });
}

int FahrberichtKwForm::okClick() {
    // A DbError is turned into a message and -1 here; other exceptions pass through to the caller.
    try {
        return wochenordnerAnlegen(session(), jahr->value(), frame::appContext().user.nuserlogin, wurzel_);
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Ordner wurden nicht angelegt."), e.message(), frame::IconStop,
                            QStringLiteral("Ordnerstruktur anlegen"));
        return -1;
    }
}

}  // namespace mivo::office
