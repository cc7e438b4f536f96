/*
 * Asks the registered construction program for its print variants and starts its runs for one
 * sales position; all three outputs go through `logiAusgabe`, which gets the job kind, the run and
 * a flag.
 */
#include "exchange/cad/LogikalListen.h"

#include "articles/costing/KalkulationLogi.h"
#include "articles/costing/Konstruktionsprogramm.h"

namespace mivo::exchange::cad {

namespace C = mivo::articles::costing;

namespace {
constexpr int kMaschine = 0;  // job kinds of the machining centre and of the section construction
constexpr int kSchnitt = 2;
}  // namespace

QStringList druckvarianten() {
    QStringList namen;
    C::Konstruktionsprogramm* k = C::konstruktionsprogramm();
    if (!k)
        return namen;
    const int anzahl = k->reportTypAnzahl();
    for (int i = 0; i < anzahl; ++i)
        namen << k->typName(k->reportTyp(i));
    return namen;
}

bool druckvarianteDrucken(db::DataSession& session, qint64 adtid, int platz) {
    if (platz < 0)
        return false;
    // The place becomes a type number through the same `reportTyp` call that built the list of
    // `druckvarianten`, so both must keep counting from 0 without leaving entries out.
    C::Konstruktionsprogramm* k = C::konstruktionsprogramm();
    return C::logiAusgabe(session, adtid, {k ? k->reportTyp(platz) : 0, C::LogiLauf::Druck, false});
}

bool baz_logi(db::DataSession& session, qint64 adtid, double) {
    return C::logiAusgabe(session, adtid, {kMaschine, C::LogiLauf::Maschine, true});
}

bool schnitt_logi(db::DataSession& session, qint64 adtid, double) {
    return C::logiAusgabe(session, adtid, {kSchnitt, C::LogiLauf::Schnitt, true});
}

}  // namespace mivo::exchange::cad
