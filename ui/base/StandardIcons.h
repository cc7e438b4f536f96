#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

namespace mivo::ui {

// A style's standard icon, read from the style once: the style builds each one anew from
// several image files, which for forms with many small buttons was a good part of opening them.
QIcon standardIcon(const QWidget& widget, QStyle::StandardPixmap bild);

// Makes the application's style keep the standard icons it built. Qt's own dialogs (the file
// dialog above all, with its tool buttons and file icons) ask the style for them anew on each
// opening, and the style reads them from their image files each time. Called once at start,
// before the first window.
void keepStandardIcons();

}  // namespace mivo::ui
