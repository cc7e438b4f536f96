#pragma once

namespace mivo::app {

// The desktop dialogs of the bulk changes and the working-day corrections: the invoice and
// booking dates (`zeitraum2`), the period (`zeitraum`), the preface text and the pick list
// `ergebnis`, which also offers the test certificates after a delivery note's print; and the
// bulk changes' routine for "Bezahlt" on invoices and credit notes.
void registerMassenForms();

}  // namespace mivo::app
