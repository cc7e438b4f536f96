#pragma once

#include "time/imports/Pausenhupe.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class QLabel;

namespace mivo::time::imports::forms {

// `pausenhupe`: a small window that looks at the clock every second and gives the break
// signal; it shows today's signal times and the next one. Closing it ends the mode.
class PausenhupeForm : public QWidget {
    Q_OBJECT
public:
    explicit PausenhupeForm(std::unique_ptr<Pausenhupe> hupe, QWidget* parent = nullptr);

    Pausenhupe& hupe() { return *hupe_; }
    QLabel* naechstesLabel() const { return naechstes_; }
    // One clock look, as the timer does every second.
    void pruefen();

private:
    void anzeigen();
    std::unique_ptr<Pausenhupe> hupe_;
    QLabel* zeiten_ = nullptr;
    QLabel* naechstes_ = nullptr;
    QTimer sekunde_;
};

// The signal as set up: the sound file of the global setting "Pausensignal" (section
// "Zeiterfassung") when it names an existing ".wav" file and a player is installed, else the
// system's beep.
Pausenhupe::Signal standardSignal();

}  // namespace mivo::time::imports::forms
