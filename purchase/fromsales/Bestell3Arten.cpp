#include "purchase/fromsales/Bestell3Arten.h"

namespace mivo::purchase::fromsales {

namespace {
const Bestell3Art kArten[] = {
    {0, "Bestellungen", 3, 12, "bestellt", "Wareneingang", true},
    {1, "Preisanfragen", 2, 19, "Anfrage", "Preis", true},
    {10, "Materialanforderungen", 3, 112, nullptr, nullptr, true},
    {11, "Materialanfragen", 2, 119, nullptr, nullptr, true},
    {666, "Brennaufträge", 4, 666, "Fertigung", "Gefertigt", false},
    {665, "Brennanfragen", 5, 665, "Anfrage", "Preis", false},
};
}  // namespace

const Bestell3Art* bestell3Art(int nart) {
    for (const Bestell3Art& a : kArten)
        if (a.nart == nart)
            return &a;
    return nullptr;
}

bool istBrennArt(int nart) { return nart == 665 || nart == 666; }

QString titel(int nart) {
    const Bestell3Art* a = bestell3Art(nart);
    return a ? QString::fromUtf8(a->titel) : QString();
}

}  // namespace mivo::purchase::fromsales
