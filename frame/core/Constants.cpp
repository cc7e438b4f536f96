#include "frame/core/Constants.h"

#include <array>

namespace mivo::frame {

QString aplantext(int kind) {
    static const std::array<const char*, 20> texts = {
        "Begonnen", "Beendet", "Unterbrochen", "Wiederaufgenommen", "Pause begonnen",
        "Pause beendet", "Arbeitsbeginn", "Arbeitsende", "Urlaub", "Krank", "Schule",
        "unbezahlter Urlaub", "Sonderurlaub", "Überstundenausgleich", "Arztbesuch", "Lehrgang",
        "", "", "", "Nicht begonnen"};
    if (kind < 1 || kind > 20)
        kind = 20;
    return QString::fromUtf8(texts[kind - 1]);
}

bool aplanGesperrt(int kind) { return kind == 3 || kind == 4; }

QString kopieLabel(int copy) {
    if (copy <= 1)
        return {};
    return QStringLiteral("%1. Kopie").arg(copy - 1);
}

}  // namespace mivo::frame
