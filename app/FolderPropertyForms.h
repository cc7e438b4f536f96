#pragma once

namespace mivo::app {

// Folder properties and text blocks: the text block form `texte(nid, nkat)` of the type codes
// 400 + kind, the long-text editor `text(csource, ccaption)`, the document texts `auftext(nid)`,
// and the hooks of the document forms they serve (`gettext`, "Text bearbeiten").
void registerFolderPropertyForms();

}  // namespace mivo::app
