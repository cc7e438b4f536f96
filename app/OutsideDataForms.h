#pragma once

namespace mivo::app {

// The pages "Dokumente" and "Ordner" of the sales document form and the file list of the mail
// and fax take-over.
void registerOutsideDataForms();

}  // namespace mivo::app
