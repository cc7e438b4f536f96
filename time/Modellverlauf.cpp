/*
 * Checks a person's list of model periods and returns the first objection as text, or an empty
 * string when none is found.
 */
#include "time/Modellverlauf.h"

#include "time/Loehne.h"

namespace mivo::time {

namespace {
// Two periods are apart when one ends before the other starts: an end on 31 January and a start on
// 31 January overlap, a start on 1 February does not.
bool ueberschneiden(const Modellzeitraum& a, const Modellzeitraum& b) {
    // Open ends reach as far as any date; both ends are days of the period.
    const bool aVorB = a.bis.isValid() && b.von.isValid() && a.bis < b.von;
    const bool bVorA = b.bis.isValid() && a.von.isValid() && b.bis < a.von;
    return !aVorB && !bVorA;
}
}  // namespace

QString modellverlaufPruefen(const std::vector<Modellzeitraum>& zeitraeume) {
    for (const Modellzeitraum& z : zeitraeume) {
        if (z.modell <= 0)
            return QStringLiteral("Bitte wählen Sie für jeden Zeitraum ein Arbeitszeitmodell.");
        if (z.von.isValid() && z.bis.isValid() && z.bis < z.von)
            return QStringLiteral("Ein Zeitraum endet vor seinem Beginn („Bis“ liegt vor „Von“).");
    }
    // Runs after the single checks because ueberschneiden relies on periods that do not end before
    // they start.
    for (std::size_t i = 0; i < zeitraeume.size(); ++i)
        for (std::size_t k = i + 1; k < zeitraeume.size(); ++k)
            if (ueberschneiden(zeitraeume[i], zeitraeume[k]))
                return QString::fromUtf8(kZeitraeumeUeberschneiden);
    return {};
}

}  // namespace mivo::time
