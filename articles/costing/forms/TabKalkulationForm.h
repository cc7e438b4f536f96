#pragma once

#include "articles/costing/KalkWerte.h"
#include "ui/base/StandardForm2.h"

#include <memory>
#include <vector>

class QTableWidget;

namespace mivo::articles::costing {

class KalkCombo;
class KalkGroupCheckBox;
class KalkTxt;

// The table costing `kalkulation`, opened with a sales document id or the negated id of an
// article: one value control per active costing field (a choice list for a field with
// choices), the costing positions with their values in the grid, and OK storing `curWerte` in
// one commit. The formulas and sums are an installation's (`KalkFormeln`).
class TabKalkulationForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    TabKalkulationForm(const ui::FormSetup& setup, qint64 nArtikelID, QWidget* parent = nullptr);
    ~TabKalkulationForm() override;

    bool geoeffnet() const { return geoeffnet_; }
    TabKalkulation& kalkulation() { return *kalk_; }
    std::vector<KalkTxt*> texte;
    std::vector<KalkCombo*> auswahlen;
    QTableWidget* flexGrid = nullptr;
    KalkGroupCheckBox* werteAusblenden = nullptr;

private:
    std::unique_ptr<TabKalkulation> kalk_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::articles::costing
