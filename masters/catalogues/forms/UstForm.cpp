/*
 * Edits one VAT rate together with its ledger accounts, binding the inputs to the columns of one
 * row. Account creation has two routes: the step konten_ in the session's save pipeline handles a
 * changed rate, and beforeSave() handles an unchanged one. The constructor registers konten_ once
 * the row is open and the destructor takes it out again, because the pipeline is given only its
 * address. Fields that a setting switches off are still created and bound, then hidden.
 */
#include "masters/catalogues/forms/UstForm.h"

#include "frame/core/GlobalSettings.h"
#include "masters/catalogues/forms/Katalogform.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

#include <QGridLayout>
#include <QGroupBox>

namespace mivo::masters::catalogues {

namespace {
namespace U = mivo::fields::umsatzsteuer;
namespace Sta = mivo::fields::steuerart;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

UstForm::UstForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("ust"));
    setWindowTitle(QStringLiteral("Umsatzsteuer"));
    const QString alias = n(U::kTable);
    // 1. The rate, or a new one.
    if (!openMainRecord(alias, n(U::ums_nid), nid, QStringLiteral("UST nicht gefunden")))
        return;
    const qint64 id = session().cursor(alias)->id();
    // The pipeline gets a pointer to a member of this form, so the registration must end before
    // the form does; the destructor sees to that.
    session().pipeline().add(&konten_);

    Feldzeilen f(*this, alias);
    nummer = f.nummer(QStringLiteral("Umsatzsteuer-Nr."), U::ums_nid);
    bezeichnung = f.box(QStringLiteral("Bezeichnung"), U::ums_cbez, 50);
    f.beschriftung(QStringLiteral("Steuersatz"));
    // Built by hand instead of through f.box(), because the box shares its grid cell with the "%"
    // label.
    satz = new ui::BaseTextBox(this);
    satz->setObjectName(n(U::ums_nsatz));
    binder().bind(*satz, alias, n(U::ums_nsatz));
    auto* prozent = new QHBoxLayout;
    prozent->addWidget(satz);
    prozent->addWidget(new ui::BaseLabel(QStringLiteral("%"), this));
    f.layout()->addLayout(prozent, f.zeile(), 1);
    f.weiter();
    gueltigAb = f.box(QStringLiteral("Datum ab"), U::ums_nguel);
    gueltigAb->lnichtdatum = true;

    // 5. The tax kinds of the shipped table; the chosen id goes into ums_nart.
    f.beschriftung(QStringLiteral("Steuerart"));
    // The table has to be open under this alias before the combo names it as its row source.
    session().openTable(n(Sta::kTable), n(Sta::kTable), db::OpenSpec{});
    steuerart = new ui::BaseCombo(this);
    steuerart->setObjectName(n(U::ums_nart));
    steuerart->setRowSource(session(), n(Sta::kTable), n(Sta::sta_cart), n(Sta::sta_nid));
    binder().bind(*steuerart, alias, n(U::ums_nart));
    f.layout()->addWidget(steuerart, f.zeile(), 1);
    f.weiter();

    erloeskonto = f.box(QStringLiteral("Erlöskonto"), U::ums_cerlkto, 10);
    steuercode = f.box(QStringLiteral("Steuercode für FiBu:"), U::ums_ccode, 10);
    frachtkonto = f.box(QStringLiteral("Aufwandskonto für Frachtkosten:"), U::ums_cfkonto, 10);
    f.beschriftung(QStringLiteral("Zusatztext"));
    zusatztext = new ui::BaseEdit(this);
    zusatztext->setObjectName(n(U::ums_mtext));
    zusatztext->setMaximumHeight(70);
    binder().bind(*zusatztext, alias, n(U::ums_mtext));
    f.layout()->addWidget(zusatztext, f.zeile(), 1);
    f.weiter();

    // The invoice-kind accounts; those of advance and partial invoices are never shown.
    auto* abweichend = new QGroupBox(QStringLiteral("Abweichende Erlöskonten"), this);
    auto* ag = new QGridLayout(abweichend);
    // Adds one labelled, bound account box in the given row of the group's own grid, which counts
    // from 0 independently of the form's rows. The limit of 10 characters is set here because
    // these boxes bypass f.box().
    const auto kontobox = [&](const QString& text, const char* feld, int zeile) {
        ag->addWidget(new ui::BaseLabel(text, abweichend), zeile, 0);
        auto* b = new ui::BaseTextBox(abweichend);
        b->setObjectName(n(feld));
        b->setMaxLength(10);
        binder().bind(*b, alias, n(feld));
        ag->addWidget(b, zeile, 1);
        return b;
    };
    schlussrechnung = kontobox(QStringLiteral("Schlussrechnung"), U::ums_cerlkontoart2, 0);
    abschlagsrechnung = kontobox(QStringLiteral("Abschlagsrechnung"), U::ums_cerlkontoart3, 1);
    zahlungAufAbschlag = kontobox(QStringLiteral("Zahlung auf Abschlagsrechnung"), U::ums_cerlkontoart6, 2);
    f.layout()->addWidget(abweichend, f.zeile(), 0, 1, 2);
    f.weiter();

    // 3. The deduction fields only under "skontibeikonten"; hidden they keep their values.
    const bool abzuege = frame::getglobsetting(QStringLiteral("skontibeikonten"), QStringLiteral("0")).trimmed() == u"1";
    const std::pair<const char*, const char*> abzug[] = {
        {"Konto Skonti", U::ums_cktoskonto},       {"Konto Boni", U::ums_cktobonus},
        {"Konto sonst. Abzüge", U::ums_cktosonst}, {"BU-Schlüssel Skonti", U::ums_cbuskonto},
        {"BU-Schlüssel Boni", U::ums_cbubonus},    {"BU-Schlüssel sonst. Abzüge", U::ums_cbusonst}};
    for (const auto& [text, feld] : abzug) {
        abzugsfelder.push_back(f.box(n(text), feld, 10));
        // The label is fetched straight after its box, before the next f.box() adds another one.
        // That keeps both vectors parallel: index 0 is "Konto Skonti" in each, index 3
        // "BU-Schlüssel Skonti".
        abzugslabels.push_back(f.letzteBeschriftung());
    }
    for (ui::BaseTextBox* b : abzugsfelder)
        b->setVisible(abzuege);
    for (ui::BaseLabel* l : abzugslabels)
        l->setVisible(abzuege);

    // 2. The folder tree of type 6; a new rate is filed at once into the opener's folder.
    ordner = feldUndOrdner(*this, f.layout(), kTyp, id, nkat, std::move(rights));
    // 4. The standard opening: lock and read-only state.
    geoeffnet_ = init();
}

// konten_ is destroyed right after this body, so this is the last moment to withdraw its address.
// The destructor also runs when the constructor returned early, in which case the step had not
// been added.
UstForm::~UstForm() { session().pipeline().remove(&konten_); }

bool UstForm::beforeSave() {
    // The rate unchanged: the accounts are made sure of on their own (a changed rate has it done
    // in the save's transaction, so a refused save leaves none).
    const db::Cursor* rate = session().cursor(n(U::kTable));
    // The two routes exclude each other: with pending changes this block is skipped and the
    // pipeline step does the work.
    if (!rate->hasPendingChanges()) {
        const qint64 id = rate->id();
        for (const int art : kUstFormKontoArten)
            kontoErstellen(session(), id, art);
    }
    // The save is never refused here; the return value is true on both paths.
    return true;
}

}  // namespace mivo::masters::catalogues
