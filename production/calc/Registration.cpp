/*
 * Connects this module's functions to the sales side. The take-over services are fetched, changed
 * in one entry and set again, so entries filled by others stay in place; the print routine is
 * registered under its command name.
 */
#include "production/calc/Registration.h"

#include "sales/print/Drucklauf.h"
#include "platform/expr/Commands.h"
#include "production/calc/Kalkulationskopie.h"
#include "production/calc/Sollueberschreitung.h"
#include "sales/followup/TakeOver.h"

namespace mivo::production::calc {

void registerCalcServices() {
    sales::followup::TakeOverDienste d = sales::followup::takeOverDienste();
    d.copycalculation = [](db::DataSession& s, qint64 quelle, qint64 quellPos, qint64 ziel, qint64 zielPos, bool kopf) {
        return copycalculation(s, quelle, quellPos, ziel, zielPos, kopf);
    };
    sales::followup::setTakeOverDienste(std::move(d));
    sales::print::druckbefehle().registerRoutine(QStringLiteral("soll_ueberschritten"), sollUeberschrittenBefehl);
}

}  // namespace mivo::production::calc
