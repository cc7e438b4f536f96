#pragma once

#include "production/dayplan/Tagplan2form.h"
#include "production/dayplan/TagplanLast.h"
#include "production/dayplan/forms/Tagplanteile.h"
#include "ui/base/StandardForm.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::production::dayplan::forms {

// The form `tagplan2`: a worker on an order for a day with its total time, the planned-so-far
// figures, the worker's shift for that day and the load of every worker planned on orders.
// Opened with (id, order); modal.
class Tagplan2Form : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 41;
    Tagplan2Form(const ui::FormSetup& setup, qint64 nid, qint64 naufid, QWidget* parent = nullptr);
    bool geoeffnet() const { return form_ != nullptr; }
    Tagplan2form* logik() { return form_.get(); }

    bool okClick();
    void cancelClick();
    void aktualisieren();
    void anzeigen();

    QLineEdit *projekt = nullptr, *beschreibung = nullptr, *lieferdatum = nullptr, *fertigungstermin = nullptr, *gesamt = nullptr,
              *gesamtStd = nullptr, *bisher = nullptr, *bisherStd = nullptr, *werker = nullptr, *werkerStd = nullptr, *rest = nullptr,
              *restStd = nullptr, *heute = nullptr, *heuteStd = nullptr;
    QCheckBox *fix = nullptr, *qsWerker = nullptr, *erledigt = nullptr, *qsKontrolle = nullptr, *montage = nullptr, *schichtdienst = nullptr;
    QComboBox* schicht = nullptr;
    QTableWidget* last = nullptr;
    ui::BaseButton *aktualisierenKnopf = nullptr, *ok = nullptr, *abbrechen = nullptr;

protected:
    void closeBoxRequested() override { cancelClick(); }

private:
    void bauen();
    bool uebernehmen();
    std::vector<Planhaken> haken() const;

    std::unique_ptr<Tagplan2form> form_;
    bool imAufbau_ = false;
};

}  // namespace mivo::production::dayplan::forms
