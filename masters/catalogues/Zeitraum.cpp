/*
 * Holds the logic of the period dialog apart from its window: opening turns arguments, presets and
 * stored settings into a display record, and OK turns the edited record back into results and
 * settings. The same `Zeitraumwerte` goes through both, so the presets of one call are overwritten
 * by its results. The printer name is the exception, written on opening and on each valid choice
 * rather than on OK.
 */
#include "masters/catalogues/Zeitraum.h"

#include "frame/core/LocalSettings.h"

namespace mivo::masters::catalogues {

namespace {

const QString kSortierung = QStringLiteral("Sortierung in Nachkalkulation");
const QString kSortPfad = QStringLiteral("Nachkalkulation");
const QString kAlleOderAuswahl = QStringLiteral("Zeitraum-Alle oder Auswahl");
const QString kZeitraumPfad = QStringLiteral("Zeitraum");
const QString kAusdruck = QStringLiteral("Ausdruck");

// A setting never stored reads as "1", which means sorting by date, "Nach Auswahl" and several
// prints.
QString einstellung(const QString& name, const QString& path) {
    return frame::getsetting(name, QStringLiteral("1"), path).toString().trimmed();
}

}  // namespace

Zeitraumanzeige zeitraumOeffnen(const Zeitraumaufruf& aufruf, Zeitraumwerte& werte, const QDate& heute,
                                const QStringList& drucker, const QString& standarddrucker) {
    Zeitraumanzeige a;
    // Without valid presets the period runs from yesterday to today: opened on 10 March it shows 9
    // to 10 March. Each date falls back on its own.
    a.von = werte.dvon.isValid() ? werte.dvon : heute.addDays(-1);
    a.bis = werte.dbis.isValid() ? werte.dbis : heute;
    // Anything other than "2" counts as 1, so a damaged setting cannot yield an unknown sort
    // order.
    a.sort = einstellung(kSortierung, kSortPfad) == u"2" ? 2 : 1;
    a.nachAuswahl = einstellung(kAlleOderAuswahl, kZeitraumPfad) == u"1";
    // The two arrays let one loop serve the separately named members; their order must match the
    // box numbers.
    const QString* texte[4] = {&aufruf.ctext1, &aufruf.ctext2, &aufruf.ctext3, &aufruf.ctext4};
    const bool stand[4] = {werte.l1, werte.l2, werte.l3, werte.l4};
    for (int i = 0; i < 4; ++i) {
        a.check[i] = *texte[i];
        a.checkSichtbar[i] = !texte[i]->isEmpty();
        a.checkWert[i] = stand[i];
    }
    a.sortSichtbar = aufruf.lnachkalk;
    if (aufruf.lOneDate) {
        a.bisSichtbar = false;
        a.datumLabel = QStringLiteral("Datum");
    }
    a.vonSichtbar = !aufruf.lkeinZeitraum;
    a.auswahlSichtbar = aufruf.lauswahl;
    if (aufruf.lcaption) {
        a.mehrereSichtbar = true;
        a.mehrere = frame::getsetting(kAusdruck, QStringLiteral("1")).toString().trimmed() == u"1";
        a.caption = kZahlungenBis;
    }
    if (aufruf.ldrucker) {
        a.druckerSichtbar = true;
        a.drucker = drucker;
        // A default printer missing from the list gives -1, and the first entry is then selected;
        // an empty list keeps -1.
        a.druckerIndex = drucker.indexOf(standarddrucker);
        if (a.druckerIndex < 0 && !drucker.isEmpty())
            a.druckerIndex = 0;
        werte.cDrucker = standarddrucker;
    }
    // In dunning mode the caption stays "Zahlungen berücksichtigt bis".
    if (!aufruf.cCaption.isEmpty() && !aufruf.lcaption)
        a.caption = aufruf.cCaption;
    return a;
}

void zeitraumDruckerWaehlen(Zeitraumanzeige& anzeige, int index, Zeitraumwerte& werte) {
    // A list being cleared can report -1; the earlier choice then stays.
    if (index < 0 || index >= anzeige.drucker.size())
        return;
    anzeige.druckerIndex = index;
    werte.cDrucker = anzeige.drucker.at(index);
}

void zeitraumOk(const Zeitraumaufruf& aufruf, const Zeitraumanzeige& anzeige, Zeitraumwerte& werte) {
    werte.nOrder = anzeige.sort;
    frame::savesetting(kSortierung, QString::number(anzeige.sort), kSortPfad);
    // Always "1": the dialog opens on "Nach Auswahl" again.
    frame::savesetting(kAlleOderAuswahl, QStringLiteral("1"), kZeitraumPfad);
    werte.dvon = anzeige.von;
    werte.dbis = anzeige.bis;
    // A hidden box gives unticked.
    bool* ziel[4] = {&werte.l1, &werte.l2, &werte.l3, &werte.l4};
    for (int i = 0; i < 4; ++i)
        *ziel[i] = anzeige.checkSichtbar[i] && anzeige.checkWert[i];
    // Outside dunning mode the stored choice is left alone, so the next dunning run opens with the
    // user's last one.
    if (aufruf.lcaption) {
        werte.nMehrereAusdrucke = anzeige.mehrere ? 1 : 0;
        frame::savesetting(kAusdruck, anzeige.mehrere ? QStringLiteral("1") : QStringLiteral("0"));
    } else {
        werte.nMehrereAusdrucke = 0;
    }
    werte.lauswahl = anzeige.nachAuswahl;
    // Reset explicitly, because the caller may pass a record still marked from an earlier cancel.
    werte.labort = false;
}

}  // namespace mivo::masters::catalogues
