#pragma once

#include "masters/forms/AdrSeitenInhalt.h"

namespace mivo::ui {
class BaseAnhang;
class BaseButton;
}  // namespace mivo::ui

namespace mivo::masters {

// "Dokumente": the address's attachments (`adr_manhang`, kept in the form's buffer until the
// save) and the three buttons of the document archive.
class AdrDokumente : public AdrSeitenInhalt {
    Q_OBJECT
public:
    AdrDokumente(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);
    void auffrischen() override;

    void anzeigen();
    void strukturAnlegen();
    void verschlagworten();

    ui::BaseAnhang* baseanhang1 = nullptr;
    ui::BaseButton* eloAnzeigen = nullptr;
    ui::BaseButton* eloStruktur = nullptr;
    ui::BaseButton* eloVerschlagworten = nullptr;
    // One of the 45 waits for the archive's return file (a test shortens it).
    int warteMs = 1000;

private:
    AdresseForm& form_;
    AdresseFormStand& stand_;
};

}  // namespace mivo::masters
