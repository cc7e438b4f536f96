#pragma once

namespace mivo::sales::print {

class DruckDialog;

// The print dialog's mail action: the chosen entry as a PDF once per distinct recipient of the
// marked rows, each handed to the print run's mail step (`drucken(1, 4, file, true, address)`).
void mailAktion(DruckDialog& dialog);

// "Microsoft Fax": the chosen entry as a TIFF, the number formatted and confirmed in the fax
// dialog, then sent through the registered fax transport; failures "Faxen ist fehlgeschlagen".
void faxAktion(DruckDialog& dialog);

}  // namespace mivo::sales::print
