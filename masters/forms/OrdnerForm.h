#pragma once

#include "masters/OrdnerWahl.h"
#include "ui/base/StandardForm.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <QHash>

class QLabel;
class QTreeWidgetItem;

namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::masters {

// The folder picker "Kategorie wählen": the folders of one entry type in the category tree;
// its rules are OrdnerWahl's. The caller's variables come in and go out as OrdnerErgebnis.
class OrdnerForm : public ui::StandardForm {
    Q_OBJECT
public:
    OrdnerForm(const OrdnerAufruf& aufruf, const OrdnerErgebnis& variablen, ui::RightsCheck rights = ui::loggedInUserRights(),
               const ui::FormSetup& setup = {}, QWidget* parent = nullptr);

    // False when the tree decided alone (one node with lnocheck, or none): the result stands
    // and the dialog is not to be shown.
    bool braucheDialog() const { return braucheDialog_; }
    const OrdnerErgebnis& ergebnis() const { return ergebnis_; }
    const std::vector<OrdnerKnoten>& knoten() const { return knoten_; }

    // The buttons' actions; okClick is false while the dialog stays open.
    bool okClick();
    void abbrechenClick();
    void keineAuswahlClick();

    ui::KatTreeView* baum = nullptr;
    ui::BaseCheckBox* kopie = nullptr;
    ui::BaseCheckBox* ansprech = nullptr;
    ui::BaseCheckBox* nuransprech = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;
    ui::BaseButton* keineAuswahl = nullptr;
    // Shown when the type has no folder yet: the tree holds its registry nodes only.
    QLabel* ohneOrdner = nullptr;

protected:
    void escapeConfirmed() override { abbrechenClick(); }
    void closeBoxRequested() override {}  // the dialog has no close box

private:
    OrdnerBoxen boxen() const;
    const OrdnerKnoten* gewaehlt() const;

    OrdnerWahl wahl_;
    OrdnerErgebnis ergebnis_;
    std::vector<OrdnerKnoten> knoten_;
    QHash<QString, int> byKey_;
    bool braucheDialog_ = true;
};

// Opens the picker modally (unless the tree decides alone) and returns the caller's variables
// as the way of leaving assigned them.
OrdnerErgebnis ordner(const OrdnerAufruf& aufruf, const OrdnerErgebnis& variablen = {}, QWidget* parent = nullptr);

}  // namespace mivo::masters
