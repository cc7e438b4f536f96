#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::app {

// The keys of the folders a new tenant is given: the order bills of material's on every new
// tenant, the suppliers' on the demo tenant.
inline const QString kStuecklistenordner = QStringLiteral("AST-ALLG");
inline const QString kDemoLieferantenordner = QStringLiteral("ADR-LIEF");

// What every new tenant starts with once its tables stand: a folder for the order bills of
// material. Run by the tenant creator (app/ProgramRegistration.cpp).
void grunddatenAnlegen(db::Database& database);

// The demo tenant's sample firm: the own address with its postal block, phone, fax, mail,
// VAT id and bank, which the letterheads print; and what a first purchase needs: units, the
// currency EUR, a supplier folder with one supplier (the default stock place comes with every
// tenant).
void registerDemoTenant();

}  // namespace mivo::app
