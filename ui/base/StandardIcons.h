#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

namespace mivo::ui {

// A style's standard icon, read from the style once: the style builds each one anew from
// several image files, which for forms with many small buttons was a good part of opening them.
// (The program's style keeps them as well: ui/base/ProgramStyle.h.)
QIcon standardIcon(const QWidget& widget, QStyle::StandardPixmap bild);

}  // namespace mivo::ui
