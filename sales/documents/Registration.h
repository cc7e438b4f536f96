#pragma once

namespace mivo::sales {

// Fills the hooks of the lower libraries with the services of the sales document records:
// the prepayment lock of the stock postings and of the document steps that ask it.
void registerDocumentServices();

}  // namespace mivo::sales
