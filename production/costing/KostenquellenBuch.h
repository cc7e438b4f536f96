#pragma once

#include "production/costing/Kalkulationsbasis.h"

#include <optional>

// The actual costs as the sources hand them in: each source's lines with what they add to the
// totals. A source that restarts the actual totals discards the sources before it, their lines
// with their values, so that the totals always equal the listed lines.
namespace mivo::production::costing::quellen {

// Where a material value goes in the split into electrical and other parts.
enum class Teil { keiner, elektro, mech };

struct Istbeitrag {
    Decimal mat, fremd, lohn2, rueck, masch, sonst, zeit2;
    Decimal matNetto, fremdNetto, rueckNetto, maschNetto, sonstNetto;
    Decimal matElektro, matMech;
    std::vector<nk::Kostenzeile> zeilen;

    // Adds a value of cost kind `art`: kind 1 to the labour with its hours, 2 to material (its
    // net value and, rounded to the cent, its part), 3 outside work, 4 machine costs, 5
    // provisions, any other to the other costs; without a net value no net total grows.
    void buchen(int art, const Decimal& wert, const std::optional<Decimal>& netto, const Decimal& stunden, Teil teil);
};

class Istbuch {
public:
    // The actual material the target material stands for until a source restarts.
    void vorgabe(const Decimal& nistmat) { vorgabe_ = nistmat; }
    // Discards what was handed in so far, the target material as actual material too.
    void neustart();
    void uebernehmen(Istbeitrag beitrag);
    bool neuGestartet() const { return neuGestartet_; }
    // Assigns the seven actual totals, the net totals and the split, and appends the lines.
    void abschliessen(nk::Summen& summen, std::vector<nk::Kostenzeile>& kalkdetails) const;

private:
    Decimal vorgabe_;
    bool neuGestartet_ = false;
    std::vector<Istbeitrag> beitraege_;
};

}  // namespace mivo::production::costing::quellen
