#pragma once

class QApplication;

namespace mivo::ui {

// Qt's own file dialog opens small, with its columns at fixed widths: the file kind
// ("Verzeichnis") and the date are cut. Installed once at start, before the first window:
// every file dialog of the program then opens wide enough and sizes those columns to their
// texts.
void fitStandardDialogs(QApplication& app);

}  // namespace mivo::ui
