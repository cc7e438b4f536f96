#pragma once

namespace mivo::app {

// The article form's detail pages and dialogs (parameters, dimensions, details, accessories,
// revenue accounts, pictures, regional validity, weight dialog) and the material, grade,
// coating, sheet-format and grade-group forms.
void registerArticlePageForms();

}  // namespace mivo::app
