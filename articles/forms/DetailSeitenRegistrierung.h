#pragma once

namespace mivo::articles {

// The article form's detail pages (parameters, dimensions, details, accessories, revenue
// accounts, pictures, regional validity) in its page registry, and the weight dialog.
void registerArtikelDetailSeiten();

}  // namespace mivo::articles
