#pragma once

#include <QtGlobal>
#include <optional>

namespace mivo::articles {
struct MaterialForm;
}

namespace mivo::articles::bom {

// What decides which dimension boxes of a line may be edited.
struct FreigabeEingabe {
    std::optional<int> einheitArt;  // kind `ein_ntyp` of the line's price unit, when it exists
    bool komponente = false;        // the line has a component article
    // The component's flags: length, width, depth, thickness, outer and inner diameter, weight.
    bool lhoch = false, lbreit = false, ltief = false, ldick = false, ldu = false, ldu2 = false, lgew = false;
    bool lform = false;             // the component is sold in material forms
    qint64 nform = 0;               // its fixed material form
    const MaterialForm* form = nullptr;  // the material form chosen for the line
};

struct Freigabe {
    bool laenge = false, breite = false, tiefe = false, dicke = false, du = false, du2 = false;
    bool materialform = false;  // the material-form choice is shown
    // Width, depth, thickness and the diameters that are disabled are set to 0 in the line.
    bool gesperrteNullen = false;
};

// The enabling of the dimension block: by the price unit's kind (m² length and width; running
// metre and piece none; any other kind length, width and depth), then by the component's flags
// when it sets any, then by its material form.
Freigabe dimensionenFreigeben(const FreigabeEingabe& e);

}  // namespace mivo::articles::bom
