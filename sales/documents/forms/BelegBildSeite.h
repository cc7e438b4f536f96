#pragma once

#include "sales/documents/forms/BelegPanels.h"

namespace mivo::ui {
class BildFeld;
}

namespace mivo::sales::forms {

// The page "Bild" of a sales document: the first line of `auf_mbild` as picture; "..." puts a
// chosen file in its place, the delete button empties it, both in the document's buffer.
class BelegBildSeite : public BelegSeite {
    Q_OBJECT
public:
    BelegBildSeite(BelegSeitenKontext& kontext, QWidget* parent);
    void aktivieren(bool erstes) override;
    void auffrischen() override;
    ui::BildFeld* feld() const { return feld_; }

private:
    BelegSeitenKontext& kontext_;
    ui::BildFeld* feld_;
};

}  // namespace mivo::sales::forms
