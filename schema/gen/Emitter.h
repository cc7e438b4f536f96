#pragma once

#include "schema/gen/Model.h"

#include <string>

namespace mivo::schemagen {

// The header of field-name constants: mivo::fields::<table>::<field> and mivo::tables::<table>.
std::string emitFieldsHeader(const Schema& schema);
// The compiled registry: the table definitions and one declaration per migration id.
std::string emitRegistrySource(const Schema& schema);
// A stable hash over everything that shapes a tenant database.
std::string registryHash(const Schema& schema);

}  // namespace mivo::schemagen
