#pragma once

#include "output/viewer/StampList.h"

#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <functional>

namespace mivo::output {

// What the image viewer reaches outside itself. Each member may stay empty: the viewer then
// says in German that the function is not available and writes nothing.
struct PicViewServices {
    // "Druckvorschau ": runs the report layout ("picview" upright, "picview2" landscape) as a
    // preview over the rows of `images`, one page bitmap per row.
    std::function<void(const QString& layout, const QStringList& images)> printImages;
    // The stamp menu over the user's stamps: the chosen stamp's file, empty for "Stempel
    // bearbeiten" or no choice. Empty: stampMenuAtMouse.
    std::function<QString(const std::vector<Stamp>& stamps)> stampMenu;
    // The stamp list `stempel1`.
    std::function<void()> stempel1;
    // Program of the outside fax editor; the button is shown only while it names a file.
    QString faxEditor;
    // File dialogs: the chosen file, empty when cancelled. Empty members use Qt's dialogs.
    std::function<QString(const QString& caption, const QString& filter)> openFile;
    std::function<QString(const QString& caption, const QString& filter, const QString& defaultName)> saveFile;
};

void setPicViewServices(PicViewServices services);
const PicViewServices& picViewServices();

// The German answer of a function whose hook is not wired: "<function> ist nicht verfügbar."
void reportNotAvailable(QAnyStringView hook, const QString& function);

// The program's open dialog and stamp menu: Qt's file dialog, and a context menu at the mouse
// with every stamp, a separator and "Stempel bearbeiten" (the chosen stamp's file, empty for
// "Stempel bearbeiten" or no choice).
QString openFileDialog(const QString& caption, const QString& filter);
QString stampMenuAtMouse(const std::vector<Stamp>& stamps);

// The file dialogs of the services, falling back to the program's.
QString chooseOpenFile(const std::function<QString(const QString&, const QString&)>& dialog, const QString& caption,
                       const QString& filter);
QString chooseSaveFile(const std::function<QString(const QString&, const QString&, const QString&)>& dialog,
                       const QString& caption, const QString& filter, const QString& defaultName);

}  // namespace mivo::output
