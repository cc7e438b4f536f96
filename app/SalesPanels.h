#pragma once

namespace mivo::app {

// The text blocks, representatives and tender header pages of the sales document form.
void registerSalesPanels();

}  // namespace mivo::app
