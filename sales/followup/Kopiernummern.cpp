#include "sales/followup/Kopiernummern.h"

#include "sales/followup/Regeln.h"

#include <algorithm>

namespace mivo::sales::followup {

namespace {

// The value of the digits a top-level number begins with (0 when there are none).
qint64 wert(const QString& nummer) {
    qint64 v = 0;
    for (const QChar c : nummer.trimmed()) {
        if (!c.isDigit() || v > 99'999'999)
            break;
        v = v * 10 + c.digitValue();
    }
    return v;
}

}  // namespace

QString kopieNummer(const Nummernwahl& wahl, const QStringList& zielNummern, const QString& quellNummer) {
    const int schritt = std::max(1, wahl.schritt);
    const QString quelle = quellNummer.trimmed();
    if (wahl.beibehalten)
        return quelle;
    if (wahl.projekt)
        return wahl.zielNummer.trimmed() + u'/' + obereNummer(int(zielNummern.size()) + schritt, schritt);
    qint64 hoechste = 0;
    for (const QString& nr : zielNummern)
        if (!nr.contains(u'.'))
            hoechste = std::max(hoechste, wert(nr));
    const int punkt = int(quelle.indexOf(u'.'));
    // A sub-position follows the highest number, which is its copied parent's when the parent
    // came just before it.
    if (wahl.struktur && punkt >= 0)
        return obereNummer(int(hoechste), schritt) + quelle.mid(punkt);
    return obereNummer(int(hoechste) + schritt, schritt);
}

}  // namespace mivo::sales::followup
