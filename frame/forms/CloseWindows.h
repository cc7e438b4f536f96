#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace mivo::frame {

// Saves one form through its invokable `bool saveall()` (a form without one has nothing to
// save). True when the form has nothing unsaved left; false when its save failed or threw
// (the form has shown why).
bool saveForm(QWidget* form);

// Closes the open entry forms, newest first, keeping the first `keep` (the frame window and the
// navigator). A form with a border is asked to save through its invokable `bool saveall()`
// when it has one; a form whose save fails or throws stays open, so that no changes are lost.
// Returns the number of forms closed.
int close_windows(const QList<QPointer<QWidget>>& openForms, int keep = 2);

}  // namespace mivo::frame
