#pragma once

namespace mivo::expr {
class CommandRegistry;
}

namespace mivo::app {

// Folder properties and text blocks: the text block form `texte(nid, nkat)` of the type codes
// 400 + kind, the long-text editor `text(csource, ccaption)`, the document texts `auftext(nid)`,
// and the hooks of the document forms they serve (`gettext`, "Text bearbeiten").
void registerFolderPropertyForms();
// The menu bar's command of the number range editor (DO FORM nummern).
void registerFolderPropertyCommands(expr::CommandRegistry& registry);

}  // namespace mivo::app
