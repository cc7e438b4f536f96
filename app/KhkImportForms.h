#pragma once

namespace mivo::app {

// The imports of the accounting package's exports and the account assignment of incoming
// invoices: `khkimport` (the toolbar's "Sage-Import"), `khkkundenimport(file)` (the address
// list's "Import") and `kontierung(erg_nid)` (the incoming invoice form's "Kontierung").
void registerKhkImportForms();

}  // namespace mivo::app
