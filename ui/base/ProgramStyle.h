#pragma once

#include <QColor>

class QWidget;

namespace mivo::ui {

// Makes the application's style the program's own: the platform's style, which also
//  - keeps the standard icons it built (Qt's own dialogs, the file dialog above all, ask for them
//    anew on each opening, and the style reads them from their image files each time);
//  - draws the frames, marks, panels and one-line captions a form shows dozens of from pictures
//    and layouts kept (ui/base/Zeichenpuffer.h);
//  - fills the selected tab of a marked tab bar and a marked tool button while it is checked in
//    the selection colour (the chosen page of a form).
// A style sheet per bar or button did the colouring before: it put each of them and every
// caption under style-sheet styling, which a form with dozens of page buttons paid on opening.
// Called once at start, before the first window; a second call changes nothing.
void installProgramStyle();

// The light blue of the chosen page.
QColor selectionColour();

// Marks a tab bar (its selected tab) or a tool button (while checked) to be drawn in the
// selection colour by the program's style. Under another style it stays as that one draws it.
void markSelection(QWidget& widget);
bool selectionMarked(const QWidget* widget);

}  // namespace mivo::ui
