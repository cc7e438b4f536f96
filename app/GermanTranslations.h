#pragma once

class QCoreApplication;

namespace mivo::app {

// Qt's own German texts (file dialogs, standard buttons, context menus of edit fields), from
// the translations installed with Qt. False when they are not installed: the dialogs then
// speak English, nothing else changes.
bool installGermanTranslations(QCoreApplication& app);

// Qt's own dialogs format dates by the system's locale, not the program's (the file dialog's
// date column): on a workstation set to another language they would read "31 Dec". Sets the
// process's time locale to German unless it is German already; LC_ALL, which would override
// it, is left as the user set it. Called before the application object, which reads it once.
void useGermanSystemDates();

}  // namespace mivo::app
