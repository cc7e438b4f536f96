#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace mivo::masters::catalogues {

// The arguments of the period dialog `zeitraum`, all optional.
struct Zeitraumaufruf {
    QString ctext1, ctext2;      // check boxes 1 and 2 when not empty
    bool lnachkalk = false;      // the sort choice
    bool lOneDate = false;       // one date "Datum"
    QString cCaption;            // the window caption when not empty
    QString ctext3, ctext4;      // check boxes 3 and 4
    bool lauswahl = false;       // the choice "Nach Auswahl" / "Alle"
    bool ldrucker = false;       // the printer list
    bool lcaption = false;       // dunning mode: the several-prints box, caption "Zahlungen berücksichtigt bis"
    bool lkeinZeitraum = false;  // no first date
};

// The results record: the caller fills its presets, the dialog writes its results into it;
// whatever the dialog does not write keeps the caller's value. An invalid date is "not a date".
struct Zeitraumwerte {
    QDate dvon, dbis;
    bool l1 = false, l2 = false, l3 = false, l4 = false;
    int nOrder = 0;
    bool lauswahl = false;
    int nMehrereAusdrucke = 0;
    QString cDrucker;
    bool labort = false;
};

// What the dialog shows on opening, and (edited by the user) what OK reads back.
struct Zeitraumanzeige {
    QString caption = QStringLiteral("Zeitraum");
    QString datumLabel = QStringLiteral("Zeitraum");
    bool vonSichtbar = true;
    bool bisSichtbar = true;
    QDate von, bis;
    QString check[4];
    bool checkSichtbar[4] = {false, false, false, false};
    bool checkWert[4] = {false, false, false, false};
    bool sortSichtbar = false;
    int sort = 1;  // 1 "Nach Datum sortieren", 2 "Nach Name sortieren"
    bool auswahlSichtbar = false;
    bool nachAuswahl = true;  // false: "Alle"
    bool mehrereSichtbar = false;
    bool mehrere = false;     // "bei vers. Mahnstufen mehrere Ausdrucke"
    bool druckerSichtbar = false;
    QStringList drucker;
    int druckerIndex = -1;
};

inline const QString kMehrereAusdrucke = QStringLiteral("bei vers. Mahnstufen mehrere Ausdrucke");
inline const QString kZahlungenBis = QStringLiteral("Zahlungen berücksichtigt bis");

// The opening: the controls from the arguments, the caller's presets and the workstation's
// settings; with the printer list `cDrucker` receives the default printer's name at once.
Zeitraumanzeige zeitraumOeffnen(const Zeitraumaufruf& aufruf, Zeitraumwerte& werte, const QDate& heute,
                                const QStringList& drucker, const QString& standarddrucker);
// Another printer chosen in the list: its name goes into `cDrucker` at once.
void zeitraumDruckerWaehlen(Zeitraumanzeige& anzeige, int index, Zeitraumwerte& werte);
// OK: the results and the workstation's settings.
void zeitraumOk(const Zeitraumaufruf& aufruf, const Zeitraumanzeige& anzeige, Zeitraumwerte& werte);
// Cancel, the close box or a confirmed Escape: only `labort`.
inline void zeitraumAbbrechen(Zeitraumwerte& werte) { werte.labort = true; }

// `zeitraum2`: invoice date (`dvon`) and booking date (`dbis`), both opening on today.
struct Zeitraum2werte {
    QDate dvon, dbis;
    bool labort = false;
};

}  // namespace mivo::masters::catalogues
