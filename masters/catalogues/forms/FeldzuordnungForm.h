#pragma once

#include "frame/nav/MenuBaum.h"
#include "masters/catalogues/Feldzuordnung.h"
#include "ui/base/StandardForm.h"

class QComboBox;
class QListWidget;

namespace mivo::ui {
class BaseButton;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::masters::catalogues {

// `feldzuordnung(cview, nstatus)`: the field mappings of one outside view into the table of an
// entry type, in the caller's data session. OK saves the mapping rows only.
class FeldzuordnungForm : public ui::StandardForm {
    Q_OBJECT
public:
    FeldzuordnungForm(const ui::FormSetup& setup, const QString& cview, int nstatus, const std::vector<nav::MenuBaumRow>& registry,
                      QWidget* parent = nullptr);

    // False when the type has no registry row or the view could not be opened (told).
    bool geoeffnet() const { return geoeffnet_; }

    void hinzufuegen();
    void loeschen();
    bool okClick();
    // The mappings' sources and targets as listed.
    void listenLesen();

    QComboBox* spalten = nullptr;
    QListWidget* quellen = nullptr;
    QComboBox* ziele = nullptr;
    QListWidget* zuordnungen = nullptr;
    ui::BaseTextBox* konstante = nullptr;
    ui::BaseButton* hinzufuegenKnopf = nullptr;
    ui::BaseButton* loeschenKnopf = nullptr;
    ui::BaseButton* ok = nullptr;

private:
    QString cview_;
    std::vector<Zielfeld> ziele_;
    std::vector<qint64> zeilen_;  // the mapping ids in list order
    bool geoeffnet_ = false;
};

}  // namespace mivo::masters::catalogues
