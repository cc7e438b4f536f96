/*
 * Lets the user pick one folder of one entry type and returns the outcome as OrdnerErgebnis. The
 * constructor fills the tree, copies its roots and folders into knoten_ and asks wahl_ whether the
 * tree alone settles the choice; if so, ordner() returns the result without running the dialog.
 * Otherwise OK, "keine Auswahl" and cancel each let wahl_ work on ergebnis_ before finish closes
 * the form. ergebnis_ starts as the caller's variables, so whatever wahl_ does not assign comes
 * back as it went in.
 */
#include "masters/forms/OrdnerForm.h"

#include "frame/core/AppContext.h"
#include "platform/db/DataSession.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace mivo::masters {

// The whole tree is built even when no dialog turns out to be needed, because ohneDialog decides
// on knoten_, which is read from the filled tree.
OrdnerForm::OrdnerForm(const OrdnerAufruf& aufruf, const OrdnerErgebnis& variablen, ui::RightsCheck rights,
                       const ui::FormSetup& setup, QWidget* parent)
    : StandardForm(setup, parent),
      wahl_(aufruf, rights, OrdnerWahl::numberRangesOf(session().database())),
      ergebnis_(variablen) {
    setObjectName(QStringLiteral("ordner"));
    setWindowTitle(QStringLiteral("Kategorie wählen"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    baum = new ui::KatTreeView(*this, rights, this);
    baum->setObjectName(QStringLiteral("baum"));
    baum->ntype = aufruf.ntype;
    ui::FolderTreeOptions options;
    options.withRoots = !aufruf.lnocheck;
    options.numberedOnly = aufruf.lnummer;
    options.plantId = wahl_.werk();
    options.noRightsCheck = aufruf.lNichtPruefen;
    options.currentKey = wahl_.ordnerBeiOeffnung();
    baum->start(0, options);
    layout->addWidget(baum, 1);

    // The tree chooses one node; it files nothing, so it shows no ticks.
    for (const ui::FolderRoot& r : baum->filing().roots())
        knoten_.push_back({0, r.key, r.text, r.type, 0});
    // The roots went in first with id 0 and plant 0; the folders follow with their own id and
    // plant.
    for (const ui::FolderNode& n : baum->filing().folders())
        knoten_.push_back({n.id, n.key, n.text, n.type, n.plant});
    // Lives to the end of the constructor, so neither the role changes below nor the later
    // setCurrentItem makes the tree widget send a signal.
    const QSignalBlocker quiet(baum);
    for (int i = 0; i < int(knoten_.size()); ++i) {
        // Maps a key to its index in knoten_, which is how gewaehlt gets from a tree item back to
        // its data. If a key came twice, the later index would stay.
        byKey_.insert(knoten_[std::size_t(i)].key, i);
        if (QTreeWidgetItem* item = baum->node(knoten_[std::size_t(i)].key)) {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            // Clearing the flag only stops the user from ticking; the box itself disappears when
            // its check-state data is made invalid.
            item->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
    baum->setVisible(true);

    kopie = new ui::BaseCheckBox(QStringLiteral("zusätzlich im bisherigen Ordner belassen"), this);
    kopie->setChecked(true);
    kopie->setVisible(wahl_.kopieSichtbar());
    ansprech = new ui::BaseCheckBox(QStringLiteral("alle dazugehörige Ansprechpartner ebenfalls verschieben"), this);
    ansprech->setChecked(true);
    ansprech->setVisible(wahl_.ansprechSichtbar());
    nuransprech = new ui::BaseCheckBox(QStringLiteral("nur Ansprechpartner verschieben"), this);
    nuransprech->setChecked(false);
    nuransprech->setVisible(wahl_.ansprechSichtbar());
    layout->addWidget(kopie);
    layout->addWidget(ansprech);
    layout->addWidget(nuransprech);
    // Without a folder only the type's own node can be chosen; the user learns where folders come from.
    if (baum->filing().folders().empty()) {
        ohneOrdner = new QLabel(QStringLiteral("Hier ist noch kein Ordner angelegt.\n"
                                               "Ordner legen Sie im Navigator über \"Neuer Eintrag\" an."),
                                this);
        ohneOrdner->setObjectName(QStringLiteral("ohneOrdner"));
        layout->addWidget(ohneOrdner);
    }

    auto* buttons = new QHBoxLayout;
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ok->setDefault(true);
    keineAuswahl = new ui::BaseButton(QStringLiteral("keine Auswahl"), this);
    keineAuswahl->setObjectName(QStringLiteral("keineauswahl"));
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(keineAuswahl);
    buttons->addWidget(abbrechen);
    layout->addLayout(buttons);
    resize(420, 480);

    connect(ok, &QAbstractButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QAbstractButton::clicked, this, &OrdnerForm::abbrechenClick);
    connect(keineAuswahl, &QAbstractButton::clicked, this, &OrdnerForm::keineAuswahlClick);
    // A double click takes the same path as the OK button, so it too can leave the dialog open.
    connect(baum, &QTreeWidget::itemDoubleClicked, this, [this] { okClick(); });

    const std::optional<ui::LookupTypeRow> registry = ui::lookupTypeRow(aufruf.ntype);
    // An entry type without a registry row passes an empty key. On true the result already stands
    // in ergebnis_, so preselecting a node below would be pointless.
    if (wahl_.ohneDialog(knoten_, registry ? registry->key : QString(), ergebnis_)) {
        braucheDialog_ = false;
        return;
    }
    // The navigator's current folder is preselected if this tree holds it. An id of 0, or a folder
    // that is not in the tree, leaves the selection alone.
    const qint64 current = frame::appContext().nav.akt_nkategorie;
    if (const ui::FolderNode* n = current > 0 ? baum->filing().folder(current) : nullptr) {
        if (QTreeWidgetItem* item = baum->node(n->key)) {
            baum->setCurrentItem(item);
            baum->scrollToItem(item);
        }
    }
}

OrdnerBoxen OrdnerForm::boxen() const { return {kopie->isChecked(), ansprech->isChecked(), nuransprech->isChecked()}; }

const OrdnerKnoten* OrdnerForm::gewaehlt() const {
    QTreeWidgetItem* item = baum->currentItem();
    if (!item)
        return nullptr;
    // An item whose key is unknown is treated like no current item: both give nullptr. The pointer
    // stays valid because knoten_ is not changed after the constructor.
    const auto it = byKey_.constFind(baum->keyOf(item));
    return it == byKey_.constEnd() ? nullptr : &knoten_[std::size_t(*it)];
}

bool OrdnerForm::okClick() {
    if (!wahl_.ok(gewaehlt(), boxen(), ergebnis_))
        return false;
    finish(QDialog::Accepted);
    return true;
}

void OrdnerForm::abbrechenClick() {
    wahl_.abbrechen(ergebnis_);
    finish(QDialog::Rejected);
}

void OrdnerForm::keineAuswahlClick() {
    wahl_.keineAuswahl(boxen(), ergebnis_);
    finish(QDialog::Accepted);
}

OrdnerErgebnis ordner(const OrdnerAufruf& aufruf, const OrdnerErgebnis& variablen, QWidget* parent) {
    OrdnerForm form(aufruf, variablen, ui::loggedInUserRights(), {}, parent);
    if (form.braucheDialog())
        form.exec();
    // ergebnis() refers into the form, which is destroyed on return, so the value is copied out.
    // The return code of exec is not needed, as ergebnis_ already reflects how the dialog was
    // left.
    return form.ergebnis();
}

}  // namespace mivo::masters
