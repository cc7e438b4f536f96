#pragma once

#include "articles/forms/ArtikelSeite.h"

#include <QHash>

class QComboBox;
class QLabel;

namespace mivo::ui {
class BaseComboText;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::articles {

// "Details": the article's further master fields, bound to the form's buffered rows. Choosing
// a grade offers its specific weight (asked once per form); under "basismat2" the base material
// follows the first bill-of-material line; under "Fibu" = "3" the revenue account is hidden.
class DetailsSeite : public ArtikelSeite {
    Q_OBJECT
public:
    DetailsSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;

    // The grade rule after the grade input was validated.
    void werkstoffGewaehlt();
    // Typed into (or chosen from) the country list: into `art_cland` at once, as typed.
    void landGetippt(const QString& text);

    ui::BaseComboText* werkstoff = nullptr;
    QComboBox* land = nullptr;
    ui::BaseComboText* basismaterial = nullptr;
    ui::BaseComboText* erloeskonto = nullptr;
    QLabel* erloeskontoLabel = nullptr;
    QWidget* produktionsartikel = nullptr;  // only under the switch "Änderungen Produktion"
    QHash<QString, QWidget*> eingaben;  // by field name
    bool labfrage = false;               // the weight question was asked in this form
    int vkPreisLaeufe = 0;

private:
    void vkPreis();
    ArtikelSeitenKontext& kontext_;
};

}  // namespace mivo::articles
