#include "sales/positions/Stueckpreis.h"

#include "articles/Rechnen.h"

namespace mivo::sales {

using namespace articles::rechnen;

bool rechnungMitLeistungsstand(int rgtyp) { return rgtyp == 2 || rgtyp == 3; }

Decimal stueckpreis(const PreisEingabe& e) {
    const Decimal hundert = zahl(100);
    const Decimal vpe(e.vpe <= 0 ? 1 : e.vpe);
    Decimal p = add(e.vko, e.tk);
    p = mul(p, sub(hundert, e.rab));
    p = mul(p, add(hundert, e.tz));
    p = div(p, mul(mul(hundert, hundert), vpe));
    p = runden(p, e.stellen);
    if (e.mitLeistungsstand)
        p = runden(div(mul(p, e.fort), hundert), 2);
    return p;
}

Decimal zeilenwert(const Decimal& preis, const Decimal& menge) { return runden(mul(preis, menge), 2); }

std::optional<QString> vpeFehler(qint64 vpe) {
    if (vpe == 0)
        return QStringLiteral("VPE 0 ist nicht möglich");
    if (vpe < 0)
        return QStringLiteral("Die VPE darf nicht negativ sein.");
    return std::nullopt;
}

std::optional<QString> rabattFehler(const Decimal& rabatt) {
    if (rabatt.sign() < 0 || Decimal(100) < rabatt)
        return QStringLiteral("Der Rabatt muss zwischen 0 und 100 % liegen.");
    return std::nullopt;
}

std::optional<QString> mindestpreisFehler(const Decimal& grundpreis, const Decimal& mindestpreis) {
    if (mindestpreis != Decimal(0) && grundpreis < mindestpreis)
        return QStringLiteral("Mindestpreis wird unterschritten");
    return std::nullopt;
}

std::optional<Decimal> staffelrabatt(const Staffeln& staffeln, const Decimal& menge, const Decimal& rabatt,
                                     StaffelZustand& zustand) {
    if (!zustand.marke)
        return std::nullopt;
    const std::optional<int> stufe = staffelFuer(staffeln, menge);
    const Staffel* beste = stufe ? &staffeln[std::size_t(*stufe)] : nullptr;
    if (!beste) {
        // The mark stays: a later, larger quantity still adjusts.
        if (zustand.ausStaffel && rabatt != Decimal(0)) {
            zustand.ausStaffel = false;
            return Decimal(0);
        }
        return std::nullopt;
    }
    if (beste->rabatt == rabatt)
        return std::nullopt;
    zustand.marke = false;
    zustand.ausStaffel = true;
    return beste->rabatt;
}

}  // namespace mivo::sales
