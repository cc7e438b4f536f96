/*
 * Builds the entry form of one ledger account and runs the import of accounts from a CSV file. The
 * constructor opens the record first, then lays out the controls row by row over the cursor opened
 * under the table's name, and calls init() last. A record that can't be opened ends the
 * constructor early, which leaves geoeffnet_ false and the controls null. The import shares only
 * the database with the form: it works in a separate session and takes its path from dateiWaehlen.
 */
#include "exchange/forms/KontenForm.h"

#include "exchange/accounting/Konten.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "masters/catalogues/forms/Katalogform.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>

namespace mivo::exchange::forms {

namespace {
namespace K = mivo::fields::konten;
namespace G = mivo::fields::stugrp;
namespace S = mivo::fields::steuerart;
// The bytes are read as UTF-8, so the umlauts in option texts such as "Konto für Bank" survive;
// the same helper turns schema names into QString.
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

KontenForm::KontenForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("konten"));
    setWindowTitle(QStringLiteral("Konten"));
    dateiWaehlen = [this] {
        return frame::dateiOeffnen(this, QStringLiteral("Konten importieren"), {}, QStringLiteral("CSV-Dateien (*.csv *.CSV)"));
    };
    const QString alias = n(K::kTable);
    if (!openMainRecord(alias, n(K::kon_nid), nid, QStringLiteral("nicht gefunden")))
        return;
    // Read from the cursor and not from nid, because nid names no record when a new account is
    // entered. The folder tree further down is given this id.
    const qint64 id = session().cursor(alias)->id();
    db::Database& database = session().database();
    const QString nein = database.falseLiteral();

    // The helper keeps the current layout row. A control made by hand is placed at zeile() and
    // then needs weiter(), or the next control would land in the same row.
    masters::catalogues::Feldzeilen f(*this, alias);
    nummer = f.nummer(QStringLiteral("Lfd.-Nr."), K::kon_nid);
    bezeichnung = f.box(QStringLiteral("Bezeichnung"), K::kon_cbez, 30);
    art = new ui::BaseOptGrp(QStringLiteral("Kontoart"), this);
    art->setObjectName(n(K::kon_nart));
    for (const char* text : {"Konto für Bank", "Konto für Abzüge", "Konto für Skonto"})
        art->addOption(n(text));
    binder().bind(*art, alias, n(K::kon_nart));
    f.layout()->addWidget(art, f.zeile(), 0, 1, 2);
    f.weiter();
    steuercode = f.box(QStringLiteral("Steuercode"), K::kon_cbu, 2);
    konto = f.box(QStringLiteral("Konto"), K::kon_ckonto, 10);

    f.beschriftung(QStringLiteral("Kostenart"));
    kostenart = new ui::BaseComboText(this);
    kostenart->setObjectName(n(K::kon_ngrpid));
    kostenart->settings.ntype = 99;
    kostenart->settings.canzeigefeld = n(G::grp_cbez);
    kostenart->Init();
    binder().bind(*kostenart, alias, n(K::kon_ngrpid));
    f.layout()->addWidget(kostenart, f.zeile(), 1);
    f.weiter();

    automatik = new ui::BaseCheckBox(QStringLiteral("Automatik-Konto"), this);
    automatik->setObjectName(n(K::kon_lauto));
    binder().bind(*automatik, alias, n(K::kon_lauto));
    f.layout()->addWidget(automatik, f.zeile(), 1);
    f.weiter();

    f.beschriftung(QStringLiteral("Nur zulässig bei Steuerart:"));
    // This cursor has to exist before setRowSource refers to it by name. In the SQL text {} takes
    // the schema names and %1 the database's own literal for false, so rows marked as deleted stay
    // out of the list.
    session().select(QStringLiteral("steuerarten"),
                     db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", S::sta_nid, S::sta_cart, S::kTable, S::sta_nid)
                         .arg(nein));
    steuerart = new ui::BaseCombo(this);
    steuerart->setObjectName(n(K::kon_nust));
    steuerart->setRowSource(session(), QStringLiteral("steuerarten"), n(S::sta_cart), n(S::sta_nid));
    binder().bind(*steuerart, alias, n(K::kon_nust));
    f.layout()->addWidget(steuerart, f.zeile(), 1);
    f.weiter();

    importButton = new ui::BaseButton(QStringLiteral("Importieren"), this);
    importButton->setObjectName(QStringLiteral("importieren"));
    connect(importButton, &QPushButton::clicked, this, &KontenForm::importieren);
    f.layout()->addWidget(importButton, f.zeile(), 1);
    f.weiter();

    ordner = masters::catalogues::feldUndOrdner(*this, f.layout(), kTyp, id, nkat, std::move(rights));
    geoeffnet_ = init();
}

void KontenForm::importieren() {
    // An unset dateiWaehlen counts like a cancelled dialog: both give an empty path, which ends
    // the import before a session is opened.
    const QString pfad = dateiWaehlen ? dateiWaehlen() : QString();
    if (pfad.isEmpty())
        return;
    // A session of its own: the import stays saved whatever becomes of this form's edits.
    db::DataSession eigene(session().database());
    const accounting::KontenImportErgebnis r = accounting::kontenImportierenAusDatei(eigene, pfad);
    if (!r.fehler.isEmpty()) {
        frame::basemsgbox(r.fehler + QStringLiteral("\nEs wurde nichts importiert."), 16);
        return;
    }
    frame::basemsgbox(r.meldung(), 64, QStringLiteral("Fertig"));
}

}  // namespace mivo::exchange::forms
