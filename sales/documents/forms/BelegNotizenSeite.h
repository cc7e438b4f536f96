#pragma once

#include "sales/documents/forms/BelegPanels.h"

namespace mivo::ui {
class Notizen;
}

namespace mivo::sales::forms {

// The page "Notizen" of a sales document: the general note bound to the document's remark and
// the grid of its notes. The notes stay editable on a read-only document (only the check boxes
// keep the form's state); the rows are saved with the document.
class BelegNotizenSeite : public BelegSeite {
    Q_OBJECT
public:
    BelegNotizenSeite(BelegSeitenKontext& kontext, QWidget* parent);
    void aktivieren(bool erstes) override;
    void auffrischen() override;
    ui::Notizen* notizen() const { return notizen_; }

private:
    void freigeben();

    BelegSeitenKontext& kontext_;
    ui::Notizen* notizen_;
};

// Whether the page's caption stands out: the document has a remark or at least one live note.
bool belegHatNotizen(SalesDocument& doc);

}  // namespace mivo::sales::forms
