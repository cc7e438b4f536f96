#pragma once

#include "articles/forms/ArtikelSeite.h"

class QPushButton;

namespace mivo::ui {
class BaseGrid;
}

namespace mivo::articles {

// Page "VPE": the packing units the article is bought in, edited in the work cursor
// `curVPEArtikel` (built once per form from the stored rows of the edited article); the
// article save writes them back.
class VpeSeite : public ArtikelSeite {
    Q_OBJECT
public:
    static constexpr const char* kAlias = "curVPEArtikel";

    VpeSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    // "Hinzufügen": a new row of the article, not yet stored.
    void hinzufuegen();
    // "Löschen": the current row is marked deleted and leaves the grid.
    void loeschen();

    ui::BaseGrid* grid = nullptr;
    QPushButton* neu = nullptr;
    QPushButton* weg = nullptr;

private:
    void knoepfeSetzen();
    ArtikelSeitenKontext& kontext_;
};

}  // namespace mivo::articles
