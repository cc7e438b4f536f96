#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <array>
#include <functional>
#include <stdexcept>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

using db::Decimal;

// The article's dimensions and free parameters, as every costing routine takes them.
struct KalkMasse {
    Decimal breit, hoch, tief;
    std::array<Decimal, 6> param;
};

// `mat_kalkulieren`: recomputes price, quantity and weight of the lines of `artnid` (all lines
// when `stuid` is 0) in the session's buffer `stuecklisteAlias`; nothing is committed.
struct MatKalkAufruf {
    qint64 artnid = 0;
    qint64 stuid = 0;
    bool neu = true;
    KalkMasse masse;
    QString stuecklisteAlias;
};

// One set time's labour as `zeit_kalkulieren` leaves it in `curlohnzeit`.
struct LohnZeit {
    Decimal anzahl, elohn1, elohn2, losgroesse;
};

// One row of the labour list (grouped per production stage or per set time, in minutes or hours).
struct LohnZeile {
    QString name;
    Decimal te, tr, satz, satzalt, kosten;
    qint64 nferid = 0;
};

// `zeit_kalkulieren` over the set times of `artnid` in the buffer `sollzeitAlias`.
struct ZeitKalkAufruf {
    qint64 artnid = 0;
    KalkMasse masse;
    Decimal faktor1 = Decimal(1);
    Decimal menge = Decimal(1);
    bool laserzeiten = false;  // the two further arguments: laser times and laser work steps
    bool gruppiert = true;     // the list per production stage (else per set time)
    bool stunden = false;      // the list in hours (else minutes)
    QString sollzeitAlias;
};
struct ZeitErgebnis {
    Decimal lohn;
    Decimal sumZeitTe, sumZeitTr;  // minutes
    Decimal tvf, thf, tef;  // the three time shares of the piece time
    Decimal qm;             // the area the times were computed for
    std::vector<LohnZeit> lohnzeit;
    std::vector<LohnZeile> liste;
};

// The totals `kalkulieren` leaves beside its price: the times (minutes), the weight and the
// area per piece.
struct KalkSummen {
    Decimal zeitTe, zeitTr, zeitVf, zeitHf, zeitEf, gewicht, flaeche;
};

// `kalkulieren`: the formula sales price of an article, 0 when there is none. With `summen`
// given, its totals are written there.
struct KalkulierenAufruf {
    qint64 artnid = 0;
    KalkMasse masse;
    Decimal menge = Decimal(1);
    KalkSummen* summen = nullptr;
};

// `kalkzuschläge`: the amount plus the article's six surcharges, and each surcharge's amount.
struct KalkZuschlaege {
    Decimal betrag;
    std::array<Decimal, 6> p;
};

// A laser component turned into a laser calculation for a sales position.
struct LaserKalkulation {
    qint64 kalkulation = 0;  // the new laser calculation article
    qint64 blech = 0;        // the sheet material its laser data name, 0 when none
    Decimal gewicht;         // weight per piece of the laser part
};

// The costing routines of later subsystems, reached through this registry. A routine that is
// not registered stops the step that needs it with "<Funktion> nicht verfügbar".
struct KalkDienste {
    std::function<void(db::DataSession&, const MatKalkAufruf&)> matKalkulieren;
    std::function<ZeitErgebnis(db::DataSession&, const ZeitKalkAufruf&)> zeitKalkulieren;
    std::function<Decimal(db::DataSession&, const KalkulierenAufruf&)> kalkulieren;
    std::function<KalkZuschlaege(db::DataSession&, qint64 artnid, const Decimal& betrag)> kalkzuschlaege;
    // The laser costing page: the price per piece of a laser article at a quantity.
    std::function<Decimal(db::DataSession&, qint64 artnid, const Decimal& menge)> laserPreis;
    // A laser component copied into a new laser calculation bound to the position `adtid`.
    std::function<LaserKalkulation(db::DataSession&, qint64 komponente, qint64 adtid)> laserKalkulation;
};

void setKalkDienste(KalkDienste dienste);
const KalkDienste& kalkDienste();

// Thrown where a needed routine is missing; what() is the German message.
class DienstFehlt : public std::runtime_error {
public:
    explicit DienstFehlt(const QString& funktion);
    QString text() const { return QString::fromUtf8(what()); }
};

// The registered routine, or DienstFehlt naming it.
template <class Fn>
const Fn& dienst(const Fn& fn, const char* funktion) {
    if (!fn)
        throw DienstFehlt(QString::fromUtf8(funktion));
    return fn;
}

}  // namespace mivo::articles
