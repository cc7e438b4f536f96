#pragma once

#include "articles/forms/ArtikelSeite.h"
#include "articles/forms/Formeleditoren.h"

class QLabel;
class QWidget;

namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseCombo;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::articles {

class MaterialFormKatalog;

// "Abmessungen": the article's dimensions with their query flags, material form and picture,
// program number, area formulas, order dimensions, the 2 × 6 free parameters and the dimension
// text, all bound to the form's buffered `artikel` and `artzusatz` rows. A changed dimension or
// parameter value recomputes the sales price once.
class AbmessungenSeite : public ArtikelSeite {
    Q_OBJECT
public:
    AbmessungenSeite(ArtikelSeitenKontext& kontext, const MaterialFormKatalog& formen, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;

    // Enables the inputs the material form asks for; hides a missing picture.
    void masseFreigeben();
    // The two formula buttons: the area-formula editor over `art_cqmformel` (2: `art_cqmformel2`).
    void flaechenformel(int welche);
    void weitereFelder();

    Formel3Oeffnen editor = formel3Oeffnen;  // the area-formula editor, modal

    ui::BaseTextBox *breit = nullptr, *hoch = nullptr, *tief = nullptr, *dick = nullptr, *du = nullptr, *du2 = nullptr;
    ui::BaseCombo* materialform = nullptr;
    QLabel* bild = nullptr;
    ui::BaseTextBox *qmformel = nullptr, *qmformel2 = nullptr;
    ui::BaseButton* weitere = nullptr;
    QWidget *standard = nullptr, *parameter = nullptr;
    int vkPreisLaeufe = 0;  // how often a change recomputed the sales price

private:
    void wertGeaendert();
    ArtikelSeitenKontext& kontext_;
    const MaterialFormKatalog& formen_;
};

}  // namespace mivo::articles
