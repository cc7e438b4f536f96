#pragma once

#include "ui/base/StandardForm2.h"

class QTableView;

namespace mivo::ui {
class BaseButton;
class BaseLabel;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::time::forms {

class UebertragTabelle;

// `perlohn(person)`: the person's dated wages. The list shows the periods oldest first, the boxes
// below edit the chosen one; "Hinzufügen" and "Löschen" store at once, OK stores the edits and
// refuses periods that end before they start or cover a common day.
class PerlohnForm : public ui::StandardForm2 {
public:
    static constexpr int kTyp = 0;
    PerlohnForm(const ui::FormSetup& setup, qint64 person, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    void hinzufuegen();
    void loeschen();

    ui::BaseLabel* name = nullptr;
    QTableView* tabelle = nullptr;
    UebertragTabelle* modell = nullptr;
    ui::BaseTextBox* kalk = nullptr;
    ui::BaseTextBox* stlohn = nullptr;
    ui::BaseTextBox* von = nullptr;
    ui::BaseTextBox* bis = nullptr;
    ui::BaseButton* hinzufuegenKnopf = nullptr;
    ui::BaseButton* loeschenKnopf = nullptr;

protected:
    bool beforeSave() override;

private:
    void zeilenLaden(qint64 waehlen);
    void zeileZeigen(int listenZeile);
    qint64 person_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::time::forms
