#pragma once

namespace mivo::articles {

// The article form's price pages in its page registry: supplier prices, the inner page
// "VK-Preise" and the quantity breaks.
void registerArtikelPreisSeiten();

}  // namespace mivo::articles
