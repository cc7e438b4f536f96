#include "ui/base/FontTimer.h"

#include "ui/base/ExecCommands.h"

namespace mivo::ui {

FontTimer::FontTimer(ExecCommands* bar, QObject* parent) : QTimer(parent), bar_(bar) {
    setInterval(1000);
    connect(this, &QTimer::timeout, this, [this] {
        if (bar_)
            bar_->mirrorSelection();
    });
}

}  // namespace mivo::ui
