/*
 * Collects the payment switches from global settings, a feature switch and one workstation setting
 * into a plain value that the caller owns.
 */
#include "sales/receivables/Zahlungseinstellungen.h"

#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"

namespace mivo::sales {

Zahlungseinstellungen Zahlungseinstellungen::lesen() {
    // Only "1", with surrounding blanks ignored, switches a setting on; "true" or "2" counts as
    // off.
    const auto an = [](const QString& v) { return v.trimmed() == u"1"; };
    Zahlungseinstellungen e;
    e.zahlungstabelle = an(frame::getglobsetting(QStringLiteral("zahlungstabelle")));
    e.arKumuliert = an(frame::getglobsetting(QStringLiteral("ar_kumuliert")));
    e.umsatzabschlag = an(frame::gettestsetting(QStringLiteral("umsatzabschlag")));
    e.abschlagBezahlt = an(frame::getglobsetting(QStringLiteral("Abschlagbezahlt")));
    e.abzuegeSepKonto = an(frame::getglobsetting(QString::fromUtf8("abzügesepkonto")));
    e.infoZahlung = an(frame::getsetting(QStringLiteral("info_zahlung"), QStringLiteral("0")).toString());
    return e;
}

}  // namespace mivo::sales
