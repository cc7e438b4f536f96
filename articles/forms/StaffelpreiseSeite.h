#pragma once

#include "articles/forms/ArtikelSeite.h"

namespace mivo::articles {

class Staffelpreisblock;

// Page "Staffelpreise" of the article form: the quantity-break block on its own, tier prices
// from the form's costing; usable while the article is neither locked nor read-only and the
// user may change sales prices.
class StaffelpreiseSeite : public ArtikelSeite {
    Q_OBJECT
public:
    StaffelpreiseSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;

    Staffelpreisblock* block = nullptr;

private:
    ArtikelSeitenKontext& kontext_;
};

}  // namespace mivo::articles
