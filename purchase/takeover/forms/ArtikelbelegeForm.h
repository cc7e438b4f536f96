#pragma once

#include "purchase/takeover/Artikelbelege.h"
#include "ui/base/StandardForm2.h"

#include <functional>
#include <vector>

class QTableWidget;

namespace mivo::purchase::takeover::forms {

// `bestell2` ("Bestellung" / "Preisanfrage"): the purchase orders or price requests holding one
// article. Opening first offers a new document of the kind with one position of the article;
// made, it opens in the purchase document form and this form does not show. OK only.
class ArtikelbelegeForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    // Opens a purchase document by id in the purchase document form (the program: `bestell`).
    using BelegOeffnen = std::function<void(qint64 besid, bool texte)>;

    // artid is given negative (as callers pass it); the flag "from an article" is not read.
    ArtikelbelegeForm(const ui::FormSetup& setup, qint64 artid, int art, qint64 adrid, ArtikelbelegDialoge dialoge, BelegOeffnen oeffnen,
                      QWidget* parent = nullptr);
    // False when a new document was made (or the article is missing): the form is not shown.
    bool geoeffnet() const { return geoeffnet_; }
    const std::vector<Artikelbeleg>& liste() const { return liste_; }
    void aktualisieren();  // the list again, on activation
    void doppelklick(int zeile);

    QTableWidget* grid = nullptr;

protected:
    bool event(QEvent* e) override;

private:
    qint64 artid_ = 0;
    int art_ = 0;
    BelegOeffnen oeffnen_;
    std::vector<Artikelbeleg> liste_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::purchase::takeover::forms
