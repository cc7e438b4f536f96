#pragma once

namespace mivo::app {

// The exchange form `xml` of the toolbar member "XML".
void registerXmlExchangeForms();

}  // namespace mivo::app
