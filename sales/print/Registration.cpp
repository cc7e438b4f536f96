/*
 * Assigns lambdas to the one object that druckpruefungen() returns; each takes the session and a
 * record id and hands the session's database to the document functions.
 */
#include "sales/print/Registration.h"

#include "sales/print/Drucklauf.h"
#include "platform/db/DataSession.h"
#include "sales/documents/Einbehalte.h"
#include "sales/documents/Rabattgrenze.h"
#include "sales/documents/Vorkasse.h"

namespace mivo::sales::print {

void registerPrintServices() {
    Druckpruefungen& p = druckpruefungen();
    p.auftragDurchVorkasseGesperrt = [](db::DataSession& session, qint64 id) {
        return sales::auftragDurchVorkasseGesperrt(session.database(), id, true);
    };
    p.rabattgrenze = [](db::DataSession& session, qint64 id) { return sales::rabattgrenze(session.database(), id); };
    // The texts travel in the print values as an array; the return value is true even for a record
    // without texts.
    p.einbehaltTextArray = [](db::DataSession& session, DruckKontext& k, qint64 id) {
        std::vector<expr::Value> texte;
        for (const QString& text : sales::einbehaltTexte(sales::gespeicherteEinbehalte(session.database(), id)))
            texte.emplace_back(text);
        k.print.values.setArray(QStringLiteral("aeinbehalte"), std::move(texte));
        return true;
    };
}

}  // namespace mivo::sales::print
