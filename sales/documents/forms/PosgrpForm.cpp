/*
 * Shows one position group for editing, with all values held in the cursor of the headless group
 * object the form owns. The public constructor opens the group first and only on success builds
 * the controls and runs init(); otherwise geoeffnet() stays false and the public control pointers
 * stay null. Text fields and the parent combo reach the cursor through the binder, while the kind
 * and the folder ticks go through buffern. Saving ends in beforeSave, which passes the ticked
 * folder keys to the group's own OK.
 */
#include "sales/documents/forms/PosgrpForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace G = mivo::fields::posgruppen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Hands the group's session and database to the form setup, so that the form's bindings meet the
// same cursors the group has opened.
ui::FormSetup inSitzung(ui::FormSetup setup, PosGruppe& gruppe) {
    return ui::inSitzung(std::move(setup), gruppe.session(), gruppe.database(), QStringLiteral("posgrp"));
}

}  // namespace

// The base class is initialised before gruppe_, so *gruppe is still valid while the setup is made;
// the pointer moves into the member only afterwards.
PosgrpForm::PosgrpForm(const ui::FormSetup& setup, std::unique_ptr<PosGruppe> gruppe, QWidget* parent)
    : StandardForm2(inSitzung(setup, *gruppe), parent), gruppe_(std::move(gruppe)) {
    setObjectName(QStringLiteral("posgrp"));
    setWindowTitle(QStringLiteral("Positionsgruppe"));
    titleLabel()->hide();
}

// Delegating creates the group before the base form, which needs its session. An exception while
// opening is shown as a message and then ends like a plain refusal: a form without controls.
PosgrpForm::PosgrpForm(const ui::FormSetup& setup, db::Database& database, const PosgrpAufruf& aufruf, ui::RightsCheck rights,
                       QWidget* parent)
    : PosgrpForm(setup, std::make_unique<PosGruppe>(database), parent) {
    bool offen = false;
    try {
        offen = gruppe_->oeffnen(aufruf);
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Nicht möglich"));
    }
    if (!offen)
        return;
    setMainCursor(n(PosGruppe::kGruppe));
    aufbauen(std::move(rights));
    // The standard opening: record lock and the opener's read-only state.
    geoeffnet_ = init();
    if (geoeffnet_ && lreadonly())
        ordner->setEnabled(false);
}

PosgrpForm::~PosgrpForm() = default;

void PosgrpForm::aufbauen(ui::RightsCheck rights) {
    const QString alias = n(PosGruppe::kGruppe);
    auto* felder = new QGridLayout;
    int zeile = 0;
    // Puts a label into column 0 of the current row without moving on; the field placed in column
    // 1 advances zeile.
    const auto beschriftung = [&](const QString& text, Qt::Alignment oben = Qt::AlignVCenter) {
        auto* l = new ui::BaseLabel(text, this);
        felder->addWidget(l, zeile, 0, Qt::AlignLeft | oben);
        return l;
    };
    const auto box = [&](const QString& text, const char* feld, int zeichen) {
        beschriftung(text);
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(feld));
        binder().bind(*b, alias, n(feld));
        // A length of 0 means that no limit is set here, as for the sort position.
        if (zeichen > 0)
            b->setMaxLength(zeichen);
        felder->addWidget(b, zeile++, 1);
        return b;
    };
    bezeichnung = box(QStringLiteral("Bezeichnung der Gruppe"), G::pog_cgrp, 80);
    position = box(QStringLiteral("Position"), G::pog_nsort, 0);
    positionLv = box(QStringLiteral("Position lt. LV"), G::pog_cpos, 10);

    gruppeLabel = beschriftung(QStringLiteral("Gruppe"));
    eltern = new ui::BaseCombo(this);
    eltern->setObjectName(n(G::pog_npogid));
    eltern->setRowSource(session(), n(PosGruppe::kEltern), n(G::pog_cgrp), n(G::pog_nid));
    binder().bind(*eltern, alias, n(G::pog_npogid));
    felder->addWidget(eltern, zeile++, 1);
    // Label and combo are hidden rather than left out, so both pointers stay valid and the binding
    // exists in either case.
    gruppeLabel->setVisible(gruppe_->elternSichtbar);
    eltern->setVisible(gruppe_->elternSichtbar);

    beschriftung(QStringLiteral("Langtext"), Qt::AlignTop);
    langtext = new ui::BaseEdit(this);
    langtext->setObjectName(n(G::pog_mtext));
    binder().bind(*langtext, alias, n(G::pog_mtext));
    felder->addWidget(langtext, zeile, 1);
    felder->setRowStretch(zeile++, 1);

    // The kind is stored as option - 1, so the group is not bound to the field itself.
    art = new ui::BaseOptGrp(QStringLiteral("Art der Gruppe"), this);
    art->setObjectName(QStringLiteral("art"));
    art->addOption(QStringLiteral("Kein"));
    art->addOption(QStringLiteral("Kaufmännisch"));
    art->addOption(QStringLiteral("Technisch"));
    // Set before the connection below, so that showing the stored kind does not count as an edit.
    art->setValue(gruppe_->option);
    // Options count from 1: choosing the second, "Kaufmännisch", buffers 1. A value below 1 means
    // no choice and leaves the field alone.
    connect(art, &ui::BaseOptGrp::userChanged, this, [this] {
        if (art->value() >= 1)
            buffern(G::pog_nstatus, art->value() - 1);
    });
    felder->addWidget(art, zeile++, 1);
    felder->setColumnStretch(1, 1);

    // The user-group folders with ticks that file nothing: OK reads the ticks.
    ordner = new ui::KatTreeView(*this, std::move(rights), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    ordner->ntype = kOrdnerTyp;
    ordner->nzuord = 0;
    ordner->start(0);
    // The stored folder is ticked before itemChanged is connected, so opening the form does not
    // mark it as changed. An empty key, or one without a node in the tree, leaves everything
    // unticked.
    if (QTreeWidgetItem* item = gruppe_->ordnerSchluessel.isEmpty() ? nullptr : ordner->node(gruppe_->ordnerSchluessel)) {
        ordner->filing().setFiled(item->data(0, Qt::UserRole + 1).toLongLong(), true);
        ordner->katrefresh();
    }
    // A tick is an edit of the buffer at once, so that Cancel asks about it.
    connect(ordner, &QTreeWidget::itemChanged, this, [this] {
        // The row has room for one folder: with several ticks the last in tree order wins, with
        // none 0 is buffered. A key that yields no id leaves the field unchanged.
        const QStringList keys = angehakteOrdner();
        const std::optional<int> id = keys.isEmpty() ? std::optional<int>(0) : PosGruppe::ordnerAusSchluessel(keys.last());
        if (id)
            buffern(G::pog_nkat, *id);
    });

    auto* reihe = new QHBoxLayout;
    reihe->addLayout(felder, 3);
    reihe->addWidget(ordner, 2);
    contentLayout()->addLayout(reihe);
    resize(760, 420);
}

// Writes a number into the group's cursor and marks the form as changed, but only when it differs.
// The check matters because itemChanged also fires for item changes that are not ticks.
void PosgrpForm::buffern(const char* feld, int wert) {
    db::Cursor& c = gruppe_->gruppe();
    if (c.value(n(feld)).toInt() == wert)
        return;
    c.setValue(n(feld), db::Value(wert));
    setLchangedreally(true);
}

QStringList PosgrpForm::angehakteOrdner() const {
    QStringList keys;
    // The iterator also visits items inside collapsed folders, so hidden ticks count; a partly
    // checked item does not.
    for (QTreeWidgetItemIterator it(ordner); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            keys << ordner->keyOf(*it);
    return keys;
}

bool PosgrpForm::beforeSave() {
    // The group's OK writes the row in one transaction; the standard save that follows finds
    // nothing left to write.
    gruppe_->option = art->value();
    try {
        if (!gruppe_->ok(angehakteOrdner()))
            return false;
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Speichern"));
        return false;
    }
    // Reached only after the group's OK went through; a refusal or an exception leaves both flags
    // as they were.
    lsaved = true;
    laktualisieren = true;
    return true;
}

}  // namespace mivo::sales::forms
