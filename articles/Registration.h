#pragma once

namespace mivo::articles {

// Fills the hooks the article services offer to lower layers (the currency catalogue's price run).
void registerArticleServices();

}  // namespace mivo::articles
