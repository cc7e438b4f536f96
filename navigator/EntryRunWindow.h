#pragma once

#include "frame/dialogs/StopQuestion.h"
#include "navigator/entries/EntryRun.h"

#include <QString>
#include <memory>

class QPushButton;
class QWidget;

namespace mivo::ui {
class Fortschritt;
}

namespace mivo::navigator {

// The progress window of a command over the ticked entries: "Fortschritt" with the entry
// count (shown for more than ten entries) and the stop request. Its button "Anhalten" or Esc
// asks "Programm anhalten"; Yes stops the run before the next entry, the entries done stay.
class EntryRunWindow {
public:
    explicit EntryRunWindow(const QString& caption, QWidget* parent = nullptr);
    ~EntryRunWindow();

    // Hand this to the request; it shows the progress and answers the stop request.
    entries::EntryProgress progress();
    bool stopped() const { return stop_.isSet(); }
    // Asks the stop question, as the button and Esc do.
    void askStop();

    ui::Fortschritt& window() { return *window_; }
    QPushButton* stopButton() const { return stopButton_; }

private:
    std::unique_ptr<ui::Fortschritt> window_;
    QPushButton* stopButton_ = nullptr;
    frame::StopFlag stop_;
};

}  // namespace mivo::navigator
