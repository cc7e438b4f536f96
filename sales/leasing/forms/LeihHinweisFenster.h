#pragma once

#include "sales/leasing/Leihhinweise.h"

#include <QWidget>

class QPlainTextEdit;

namespace mivo::ui {
class StandardForm2;
}
namespace mivo::sales {
class SalesDocument;
}

namespace mivo::sales::leasing::forms {

// The window of important notes over the page frame: always on top, yellow, Arial bold 9. With
// exactly one note it edits that note in the form's buffers (saved or dropped with the form);
// with several it shows them all, read-only, under their count.
class LeihHinweisFenster : public QWidget {
    Q_OBJECT
public:
    LeihHinweisFenster(const LeihHinweise& h, ui::StandardForm2& form, SalesDocument& doc, QWidget* parent);
    QPlainTextEdit* text() const { return text_; }

private:
    QPlainTextEdit* text_ = nullptr;
};

// Runs the important-notes display for the form: no note closes a window still open; otherwise
// the window replaces the form's sub-window, placed with its bottom edge on the frame's.
void hinweiseZeigen(ui::StandardForm2& form, SalesDocument& doc, QWidget* rahmen);

// The alias under which the one editable note is open in the document's session.
inline constexpr const char* kHinweisAlias = "leih_hinweis";

}  // namespace mivo::sales::leasing::forms
