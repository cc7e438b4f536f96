#pragma once

class QCoreApplication;

namespace mivo::app {

// Qt's own German texts (file dialogs, standard buttons, context menus of edit fields), from
// the translations installed with Qt. False when they are not installed: the dialogs then
// speak English, nothing else changes.
bool installGermanTranslations(QCoreApplication& app);

}  // namespace mivo::app
