/*
 * Calculates purchase prices in one shared formula and applies it to two kinds of cursor rows. The
 * cursor variants copy the row's fields into a plain struct, call the formula and put the rounded
 * results back into the buffer.
 */
#include "purchase/Positionspreis.h"

#include "platform/db/Cursor.h"
#include "purchase/Betraege.h"
#include "schema/Fields.h"

namespace mivo::purchase {

namespace B = mivo::fields::bestelldetails;

// Example: price 100, pack 10, 2 price units give 20. Surcharges 0.5 per kg and 200 per tonne make
// 0.7 per kg, times 5 kg is 3.5, so npreiso is 23.500. Less 10 % is 21.15, plus 2 % is 21.573,
// plus 1 in money is 22.573, so npreis is 22.57. The final price builds on the unrounded steps,
// not on npreiso.
Positionspreise preisBerechnen(const Preisangaben& p, const db::Decimal& preiseinheiten) {
    // Guards the division below: a pack size of 0 or less counts as 1.
    const db::Decimal vpe(p.nvpe <= 0 ? 1 : p.nvpe);
    const db::Decimal grund = geteilt(mal(p.npreis2, preiseinheiten), vpe, 6);
    const db::Decimal zuschlagJeKg = plus(p.nlz, geteilt(p.nsz, dezimal(1000), 6));
    const db::Decimal vorRabatt = plus(grund, mal(zuschlagJeKg, p.ngew));
    const db::Decimal nachRabatt = prozentual(vorRabatt, -p.nrab, 8);
    const db::Decimal mitTeuerung = prozentual(nachRabatt, p.ntz, 8);
    return {gerundet(vorRabatt, 3), gerundet(plus(plus(mitTeuerung, p.ntza), p.ntzb), 2)};
}

void preisBerechnen(db::Cursor& c, const db::Decimal& preiseinheiten) {
    const auto d = [&](const char* f) { return c.value(QString::fromUtf8(f)).toDecimal(); };
    Preisangaben p;
    p.npreis2 = d(B::bdt_npreis2);
    p.nvpe = int(c.value(QString::fromUtf8(B::bdt_nvpe)).toInt());
    p.nlz = d(B::bdt_nlz);
    p.nsz = d(B::bdt_nsz);
    p.ngew = d(B::bdt_ngew);
    p.nrab = d(B::bdt_nrab);
    p.ntz = d(B::bdt_ntz);
    p.ntza = d(B::bdt_ntza);
    p.ntzb = d(B::bdt_ntzb);
    const Positionspreise r = preisBerechnen(p, preiseinheiten);
    c.setValue(QString::fromUtf8(B::bdt_npreiso), db::Value::numeric(r.npreiso, 3));
    c.setValue(QString::fromUtf8(B::bdt_npreis), db::Value::numeric(r.npreis, 2));
}

db::Decimal materfPreisBerechnen(db::Cursor& c, const db::Decimal& preiseinheiten) {
    namespace M = mivo::fields::materf;
    const auto d = [&](const char* f) { return c.value(QString::fromUtf8(f)).toDecimal(); };
    Preisangaben p;
    p.npreis2 = d(M::maf_nek);
    p.nvpe = int(c.value(QString::fromUtf8(M::maf_nvpe)).toInt());
    p.nlz = d(M::maf_nlz);
    p.nsz = d(M::maf_nsz);
    p.ngew = d(M::maf_ngew);
    p.nrab = d(M::maf_nrab);
    p.ntz = d(M::maf_ntz);
    p.ntza = d(M::maf_ntza);
    p.ntzb = d(M::maf_ntzb);
    const Positionspreise r = preisBerechnen(p, preiseinheiten);
    // Starts from the final price already rounded to two decimals: 22.57 with 5 % gives 23.6985. A
    // quantity of 3 then returns 71.10.
    const db::Decimal fuerNachkalkulation = gerundet(prozentual(r.npreis, d(M::maf_nkalk3), 8), 4);
    c.setValue(QString::fromUtf8(M::maf_npreiso), db::Value::numeric(r.npreiso, 4));
    c.setValue(QString::fromUtf8(M::maf_npreis), db::Value::numeric(r.npreis, 2));
    c.setValue(QString::fromUtf8(M::maf_npreisf), db::Value::numeric(fuerNachkalkulation, 4));
    return gerundet(mal(d(M::maf_nmenge), fuerNachkalkulation), 2);
}

}  // namespace mivo::purchase
