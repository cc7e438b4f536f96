/*
 * Builds the dialog for a vacation entry and moves values between its controls and eingabe_, which
 * holds the entry and does the opening, storing and deleting. uebernehmen copies the controls into
 * eingabe_ and zeigen copies them back; a date change runs the first, lets eingabe_ react, then
 * runs the second. OK and delete pass through eingabe_ and, on success, set refresh flags in the
 * application context before the form closes. The form is usable only when geoeffnet() is true,
 * since a failed opening leaves its buttons unconnected.
 */
#include "time/forms/UrlaubForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "ui/base/BaseButton.h"
#include "ui/base/OkAbbrechen.h"
#include "ui/base/BaseLabel.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace mivo::time::forms {

namespace {
// The date control's lowest date stands for "no date".
const QDate kKeinDatum(1900, 1, 1);

// Qt shows the special value text in place of the minimum date, so kKeinDatum appears as a blank
// field. The text is one space because Qt takes an empty one to mean that no special text is set.
QDateEdit* datumsfeld(QWidget* parent, const char* name) {
    auto* e = new QDateEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    e->setCalendarPopup(true);
    e->setMinimumDate(kKeinDatum);
    e->setSpecialValueText(QStringLiteral(" "));
    return e;
}
QLineEdit* zeitfeld(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    // The mask takes digits only but requires none, so the time may be left out.
    e->setInputMask(QStringLiteral("99:99"));
    e->setMaximumWidth(60);
    return e;
}
QDate gelesen(const QDateEdit* e) { return e->date() == kKeinDatum ? QDate() : e->date(); }
}  // namespace

UrlaubForm::UrlaubForm(const ui::FormSetup& setup, const lists::Urlaubsaufruf& aufruf, QWidget* parent)
    : StandardForm(setup, parent), eingabe_(session(), frame::appContext().user.nuserlogin) {
    setObjectName(QStringLiteral("urlaub"));
    setWindowTitle(QStringLiteral("Eingabe Urlaub"));
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new ui::BaseLabel(QStringLiteral("Urlaub"), this);
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    kopf->setFont(f);
    haupt->addWidget(kopf);

    auto* raster = new QGridLayout;
    beginn = datumsfeld(this, "beginn");
    ende = datumsfeld(this, "ende");
    beginnZeit = zeitfeld(this, "beginnzeit");
    endeZeit = zeitfeld(this, "endezeit");
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Beginn"), this), 0, 0);
    raster->addWidget(beginn, 0, 1);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Uhrzeit"), this), 0, 2);
    raster->addWidget(beginnZeit, 0, 3);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Ende"), this), 1, 0);
    raster->addWidget(ende, 1, 1);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Uhrzeit"), this), 1, 2);
    raster->addWidget(endeZeit, 1, 3);
    haupt->addLayout(raster);

    auto* arten = new QHBoxLayout;
    auto* artBox = new QGroupBox(QStringLiteral("Urlaubsart"), this);
    auto* artLayout = new QVBoxLayout(artBox);
    urlaubsart = new QButtonGroup(this);
    const QStringList artTexte{QStringLiteral("normaler Urlaub"), QStringLiteral("Sonderurlaub"), QStringLiteral("Bildungsurlaub"),
                               QStringLiteral("unbezahlter Urlaub"), QStringLiteral("Überstundenausgleich")};
    for (int i = 0; i < artTexte.size(); ++i) {
        auto* r = new QRadioButton(artTexte[i], artBox);
        // The button id is the value kept in eingabe_.art, so the order of the texts carries
        // meaning: "Sonderurlaub" is second and gets id 2, the value tested before the reasons are
        // shown. New kinds belong at the end of the list.
        urlaubsart->addButton(r, i + 1);
        artLayout->addWidget(r);
    }
    gruende = new QGroupBox(QStringLiteral("Grund"), this);
    gruende->setObjectName(QStringLiteral("gruende"));
    auto* grundLayout = new QVBoxLayout(gruende);
    grund = new QButtonGroup(this);
    const QStringList grundTexte{QStringLiteral("Umzug"), QStringLiteral("Heirat"), QStringLiteral("Kind"), QStringLiteral("Todesfall")};
    for (int i = 0; i < grundTexte.size(); ++i) {
        auto* r = new QRadioButton(grundTexte[i], gruende);
        // Ids start at 1 here too, which leaves 0 for "no reason chosen".
        grund->addButton(r, i + 1);
        grundLayout->addWidget(r);
    }
    arten->addWidget(artBox);
    arten->addWidget(gruende, 0, Qt::AlignTop);
    haupt->addLayout(arten);

    const ui::OkAbbrechen knoepfe = ui::okAbbrechen(haupt, this);
    ok = knoepfe.ok;
    abbrechen = knoepfe.abbrechen;
    loeschen = new ui::BaseButton(QStringLiteral("Löschen"), this);
    loeschen->setObjectName(QStringLiteral("loeschen"));
    knoepfe.zeile->insertWidget(0, loeschen);

    // Opening comes after the controls are built, because zeigen fills them, and before the
    // signals are connected, so that a failed opening leaves nothing that could act on the entry.
    const QString fehler = eingabe_.oeffnen(aufruf);
    if (!fehler.isEmpty()) {
        frame::basemsgbox(fehler, frame::IconExclamation);
        return;
    }
    geoeffnet_ = true;
    zeigen();
    connect(beginn, &QDateEdit::dateChanged, this, [this] {
        // The other controls are read first because zeigen rewrites them all: a time typed just
        // before the date change would otherwise be replaced by the older value in eingabe_.
        uebernehmen();
        eingabe_.beginnGeaendert(gelesen(beginn));
        zeigen();
    });
    connect(ende, &QDateEdit::dateChanged, this, [this] {
        uebernehmen();
        eingabe_.endeGeaendert(gelesen(ende));
        zeigen();
    });
    // idClicked comes from the user's clicks and not from setChecked, so zeigen can select a
    // button without running this.
    connect(urlaubsart, &QButtonGroup::idClicked, this, [this](int) {
        uebernehmen();
        gruende->setVisible(eingabe_.art == 2);
    });
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { abbrechenClick(); });
    connect(loeschen, &QPushButton::clicked, this, [this] { loeschenClick(); });
}

void UrlaubForm::zeigen() {
    // setDate would otherwise emit dateChanged, and the handlers, which themselves call zeigen,
    // would run again in the middle of the update.
    const QSignalBlocker b1(beginn), b2(ende);
    beginn->setDate(eingabe_.beginn.isValid() ? eingabe_.beginn : kKeinDatum);
    ende->setDate(eingabe_.ende.isValid() ? eingabe_.ende : kKeinDatum);
    beginnZeit->setText(eingabe_.beginnZeit);
    endeZeit->setText(eingabe_.endeZeit);
    // button() gives null for an id without a button, so a kind outside 1 to 5 leaves the
    // selection as it was. The same holds for the reason below, where 0 does not uncheck a button
    // already chosen.
    if (QAbstractButton* b = urlaubsart->button(eingabe_.art))
        b->setChecked(true);
    if (QAbstractButton* b = grund->button(eingabe_.grund))
        b->setChecked(true);
    gruende->setVisible(eingabe_.art == 2);
}

void UrlaubForm::uebernehmen() {
    eingabe_.beginn = gelesen(beginn);
    eingabe_.ende = gelesen(ende);
    // The mask leaves ":" in an empty box; that is no time.
    const auto zeit = [](const QLineEdit* e) { return e->text().trimmed() == QLatin1String(":") ? QString() : e->text().trimmed(); };
    eingabe_.beginnZeit = zeit(beginnZeit);
    eingabe_.endeZeit = zeit(endeZeit);
    // checkedId is -1 while nothing is selected; the kind already in eingabe_ is then kept.
    if (urlaubsart->checkedId() > 0)
        eingabe_.art = urlaubsart->checkedId();
    // With no selection, max(0, -1) stores 0. The reason is taken over whatever the kind is, even
    // while its box is hidden.
    eingabe_.grund = std::max(0, grund->checkedId());
}

bool UrlaubForm::okClick() {
    // ok() works on the values in eingabe_ and not on the controls, so they have to be copied over
    // first.
    uebernehmen();
    const lists::Urlaubseingabe::Ergebnis e = eingabe_.ok();
    if (!e.gespeichert) {
        frame::basemsgbox(e.meldung, e.symbol, e.titel);
        return false;
    }
    frame::AppContext& ctx = frame::appContext();
    // The flags and the current id are set before finish, so they are in place when the code that
    // waits for the dialog goes on. aufgabe is read only after ok() has succeeded.
    ctx.refresh.labfrageneu = true;
    ctx.refresh.lneuereintrag = true;
    ctx.refresh.laktualisieren = true;
    ctx.nav.akt_nid = eingabe_.aufgabe;
    finish(QDialog::Accepted);
    return true;
}

void UrlaubForm::abbrechenClick() { finish(QDialog::Rejected); }

// The controls are not read here, since edits not yet stored make no difference to a deletion.
// loeschen() returns an error text, and an empty one means success; otherwise the form stays open.
// Unlike OK, this leaves lneuereintrag and akt_nid alone.
bool UrlaubForm::loeschenClick() {
    if (const QString f = eingabe_.loeschen(); !f.isEmpty()) {
        frame::basemsgbox(f, frame::IconStop);
        return false;
    }
    frame::appContext().refresh.labfrageneu = true;
    frame::appContext().refresh.laktualisieren = true;
    finish(QDialog::Accepted);
    return true;
}

}  // namespace mivo::time::forms
