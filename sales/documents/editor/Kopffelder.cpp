#include "sales/documents/editor/Kopffelder.h"

#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "sales/documents/editor/SalesDocument.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace mivo::sales {

namespace {

bool globalEins(const char* name) {
    return frame::getglobsetting(QString::fromUtf8(name), QStringLiteral("0")).trimmed() == u"1";
}

// One line per value: "<count>\t<value>".
const QString kDinEingaben = QStringLiteral("DIN-Eingaben");

std::vector<std::pair<int, QString>> dinGelesen() {
    std::vector<std::pair<int, QString>> werte;
    const QString text = frame::getsetting(kDinEingaben, QString()).toString();
    for (const QString& zeile : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int tab = zeile.indexOf(QLatin1Char('\t'));
        if (tab > 0)
            werte.emplace_back(zeile.left(tab).toInt(), zeile.mid(tab + 1));
    }
    std::stable_sort(werte.begin(), werte.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    return werte;
}

}  // namespace

KopffelderAnsicht kopffelderAnsicht(int art, const QString& caption) {
    using namespace belegart;
    KopffelderAnsicht k;
    k.buchungsdatum = art == kRechnung || art == kGutschrift;
    k.vorgaengerBox = art != kAnfrage && art != kWiederkehrend && art != 665 && art != 666;
    k.vorgaengerDatum = art != kAnfrage && art != 665 && art != 666;
    k.gewichtManuell = k.abruf = art != kPackzettel;
    if (art == kAnfrage || art == kAngebot)
        k.bestellNr = QStringLiteral("Anfrage-Nr. (Kunde)");
    k.bauvorhaben = !globalEins("Bauvorhaben");
    k.angebotGueltig = art == kAnfrage || art == kAngebot;
    k.schuecal = art == kAuftrag;
    k.din = globalEins("toblin_din") && !caption.contains(QStringLiteral("rechnungen"), Qt::CaseInsensitive);
    return k;
}

QStringList dinVorschlaege() {
    QStringList r;
    for (const auto& [anzahl, wert] : dinGelesen())
        r << wert;
    return r;
}

void dinMerken(const QString& wert) {
    const QString w = wert.trimmed();
    if (w.isEmpty())
        return;
    std::vector<std::pair<int, QString>> werte = dinGelesen();
    auto it = std::find_if(werte.begin(), werte.end(), [&](const auto& p) { return p.second == w; });
    if (it == werte.end())
        werte.emplace_back(1, w);
    else
        ++it->first;
    QStringList zeilen;
    for (const auto& [anzahl, text] : werte)
        zeilen << QString::number(anzahl) + QLatin1Char('\t') + text;
    frame::savesetting(kDinEingaben, zeilen.join(QLatin1Char('\n')));
}

}  // namespace mivo::sales
