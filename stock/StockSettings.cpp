/*
 * Each read function fills a new struct from the settings layers, so a change to a setting shows
 * at the next call. The switches looked up by key are on only for the text "1" after trimming;
 * "true" or an empty text reads as off.
 */
#include "stock/StockSettings.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"

namespace mivo::stock {

namespace {
bool lagernichtauftrag() {
    const QString global = frame::getglobsetting(QStringLiteral("lagernichtauftrag"), QStringLiteral("0"));
    return frame::getsetting(QStringLiteral("lagernichtauftrag"), global).toString().trimmed() == QLatin1String("1");
}
// Decoded as UTF-8 because keys such as "Abrufaufträge statt Abrufe" contain umlauts.
bool globOn(const char* key) {
    return frame::getglobsetting(QString::fromUtf8(key), QStringLiteral("0")).trimmed() == QLatin1String("1");
}
bool testOn(const char* key) {
    return frame::gettestsetting(QString::fromUtf8(key)).trimmed() == QLatin1String("1");
}
}  // namespace

PostingSettings readPostingSettings() {
    PostingSettings s;
    s.lagernichtauftrag = lagernichtauftrag();
    s.lagerfifo = globOn("lagerfifo");
    s.kalkulationInLagbuchen = testOn("kalkulationInLagbuchen");
    // Kept as text, not turned into a bool; the assignment replaces the struct's default "0" even
    // if the lookup yields an empty text.
    s.artikelabmessungIgnorieren = frame::gettestsetting(QStringLiteral("artikelabmessung_ignorieren")).trimmed();
    return s;
}

OpenOrderSettings readOpenOrderSettings() {
    OpenOrderSettings s;
    s.lagernichtauftrag = lagernichtauftrag();
    s.lager1stufig = globOn("lager1stufig");
    s.aenderungenProduktion = testOn("Änderungen Produktion");
    s.abrufauftraegeStattAbrufe = globOn("Abrufaufträge statt Abrufe");
    s.optimierungMengeAendern = frame::appContext().options.gloptimierungmengeaendern;
    return s;
}

}  // namespace mivo::stock
