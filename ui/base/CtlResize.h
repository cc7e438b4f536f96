#pragma once

#include <QSize>

class QWidget;

namespace mivo::ui {

// The factor panels are scaled by on small screens: min(width / 1260, height / 850), and 1
// from a width of 1920 pixels.
double ctlresizeFactor(const QSize& screen);

// Scales the panel and every control inside it (geometry and font size, cut to whole
// numbers) by the factor of its screen, while the workstation setting "resize" is not "0".
// Returns the factor applied (1 when nothing was done).
double ctlresize(QWidget* panel);
// The same with a given factor (layouts of the panel are left to do their work).
void scaleWidgets(QWidget* panel, double factor);

}  // namespace mivo::ui
