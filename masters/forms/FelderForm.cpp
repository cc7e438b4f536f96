/*
 * Edits the definition of one custom field and checks its export name. The constructor opens or
 * creates the record, settles its type, binds the controls and builds the folder tree for that
 * type. The kind in the record decides whether the button for the choice list is enabled. The
 * export name is checked through the box's own entry check and again before saving, so both ways
 * use the same rule and message.
 */
#include "masters/forms/FelderForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "masters/ExportName.h"
#include "masters/forms/Kdzusatz2Form.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/KatTreeView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>

namespace mivo::masters {

namespace FE = mivo::fields::felder;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }
// The kind whose values come from a choice list; "Auswahl" stands fifth in the row source of
// feldart.
constexpr int kAuswahl = 5;

}  // namespace

// Shows the message itself when the name is refused, so callers need only pass the result on.
bool ExportNameBox::entryAccepted(const QString& typed) {
    const db::Cursor* c = BoundControl::cursor();
    // 0 when the box has no current row.
    const qint64 own = c && !c->eof() && !c->bof() ? c->id() : 0;
    // A box bound to no session uses the tenant's database; with neither there is nothing to check
    // against and the name passes.
    db::Database* db = boundSession() ? &boundSession()->database() : frame::appContext().tenant.database;
    if (!db)
        return true;
    const ExportNameVerdict verdict = checkExportName(*db, typed, own);
    if (!verdict.accepted)
        frame::basemsgbox(verdict.message, frame::IconExclamation, QStringLiteral("Zusatzfelder"));
    return verdict.accepted;
}

// A refused name ends the expression at once, so confirm() is not reached with it.
bool ExportNameBox::verlassen() {
    // OK checks the name again even when the box was not left since.
    return entryAccepted(text()) && confirm();
}

FelderForm::FelderForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("felder"));
    setWindowTitle(QStringLiteral("Zusatzfelder"));
    const QString alias = n(FE::kTable);

    // 1. The definition, or a new one of the caller's type.
    if (!openMainRecord(alias, n(FE::fel_nid), nid, QStringLiteral("nicht gefunden")))
        return;
    db::Cursor& c = *session().cursor(alias);
    // An existing definition keeps its stored type, whatever type the caller is working in.
    if (nid > 0) {
        typ_ = c.value(n(FE::fel_ntype)).toInt();
    } else {
        typ_ = frame::appContext().nav.akt_ntyp;
        // The new row needs kind and type before the controls are bound. With akt_ntyp 0 it stores
        // 20, and typ_ becomes 20 just below.
        c.setValue(n(FE::fel_nart), db::Value(1));
        c.setValue(n(FE::fel_ntype), db::Value(typ_ > 0 ? typ_ : 20));
    }
    if (typ_ <= 0)
        typ_ = 20;  // definitions from before the types belong to addresses
    // Read from the cursor because nid is 0 for a new definition, while the folder tree needs the
    // real key.
    const qint64 id = session().cursor(alias)->id();

    auto* felder = new QGridLayout;
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Nr."), this), 0, 0);
    nummer = new ui::BaseTextBox(this);
    nummer->setObjectName(n(FE::fel_nid));
    binder().bind(*nummer, alias, n(FE::fel_nid));
    nummer->setLocked(true);
    // The number is locked, so the tab order passes it by.
    nummer->setFocusPolicy(Qt::NoFocus);
    felder->addWidget(nummer, 0, 1);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Bezeichnung"), this), 1, 0);
    bezeichnung = new ui::BaseTextBox(this);
    bezeichnung->setObjectName(n(FE::fel_cbez));
    binder().bind(*bezeichnung, alias, n(FE::fel_cbez));
    bezeichnung->setMaxLength(50);
    felder->addWidget(bezeichnung, 1, 1, 1, 2);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Name für Export"), this), 2, 0);
    exportName = new ExportNameBox(this);
    exportName->setObjectName(n(FE::fel_cname));
    binder().bind(*exportName, alias, n(FE::fel_cname));
    exportName->setMaxLength(25);
    felder->addWidget(exportName, 2, 1, 1, 2);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Feldart"), this), 3, 0);
    feldart = new ui::BaseCombo(this);
    feldart->setObjectName(n(FE::fel_nart));
    feldart->setRowSource({QStringLiteral("Text"), QStringLiteral("Numerisch"), QStringLiteral("Datum"),
                           QStringLiteral("Logisch"), QStringLiteral("Auswahl")});
    binder().bind(*feldart, alias, n(FE::fel_nart));
    felder->addWidget(feldart, 3, 1);
    auswahl = new ui::BaseButton(QStringLiteral("..."), this);
    auswahl->setObjectName(QStringLiteral("auswahl"));
    auswahl->setToolTip(QStringLiteral("Auswahl bearbeiten"));
    felder->addWidget(auswahl, 3, 2);
    felder->setColumnStretch(1, 1);

    // 2. The folders of the definition's type.
    ordner = new ui::KatTreeView(*this, std::move(rights), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    // typ_ must be final by now, as it selects which folders the tree offers.
    ordner->ntype = typ_;
    ordner->nzuord = id;
    ordner->start(nkat);

    auto* zeile = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addLayout(felder);
    links->addStretch(1);
    zeile->addLayout(links, 3);
    zeile->addWidget(ordner, 2);
    contentLayout()->addLayout(zeile);
    resize(560, 320);

    connect(feldart, &ui::BaseCombo::userChanged, this, &FelderForm::artGeaendert);
    connect(auswahl, &QAbstractButton::clicked, this, &FelderForm::auswahlBearbeiten);

    // 3. The standard opening.
    geoeffnet_ = init();
    // Sets the button for the kind just loaded; the signal connected above reports later changes
    // by the user. It follows init() so that lreadonly() is asked after the opening.
    artGeaendert();
}

// Reads the kind from the cursor, not from the box, and treats a missing row as no choice.
void FelderForm::artGeaendert() {
    const db::Cursor* c = session().cursor(n(FE::kTable));
    const bool choice = c && !c->eof() && !c->bof() && c->value(n(FE::fel_nart)).toInt() == kAuswahl;
    auswahl->setEnabled(choice && !lreadonly());
}

void FelderForm::auswahlBearbeiten() {
    const db::Cursor* c = session().cursor(n(FE::kTable));
    if (!c || c->eof() || c->bof())
        return;
    // The list form gets a setup of its own but shares the database, lock service and lock dialog
    // with this one.
    ui::FormSetup s;
    s.database = &session().database();
    s.formName = QStringLiteral("kdzusatz2");
    s.locks = setup().locks;
    s.lockDialog = setup().lockDialog;
    // The sign keeps custom fields apart from the free fields, whose keys are positive: definition
    // 12 uses the key -12, free field 3 the key 3.
    Kdzusatz2Form liste(s, -int(c->id()), false, this);
    if (liste.geoeffnet())
        liste.exec();
}

bool FelderForm::beforeSave() {
    // A name typed just before OK has not been checked by leaving the box.
    return exportName->verlassen();
}

}  // namespace mivo::masters
