#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace mivo::office::projects {
class Projekt;
struct WichtigeHinweise;
}  // namespace mivo::office::projects

namespace mivo::office::forms {

// The small window of important notes over the lower edge of the data page: always on top,
// fixed size, bold black on yellow. One note is editable (a change of that note in the form's
// buffer), several are shown together read-only.
class ProjektHinweisFenster : public QWidget {
    Q_OBJECT
public:
    ProjektHinweisFenster(projects::Projekt& projekt, QWidget* parent);

    // Shows the notes as collected; false (and hidden) when there are none. `rahmen` is the
    // widget whose lower edge the window lies over and whose width it takes.
    bool zeigen(QWidget* rahmen, const projects::WichtigeHinweise& h);
    QPlainTextEdit* text() const { return text_; }

private:
    projects::Projekt& projekt_;
    QPlainTextEdit* text_;
    qint64 notiz_ = 0;
    bool fuellen_ = false;
};

}  // namespace mivo::office::forms
