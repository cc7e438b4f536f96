#pragma once

namespace mivo::app {

// The entry forms of the article catalogues in the navigator's form registry.
void registerArticleForms();

}  // namespace mivo::app
