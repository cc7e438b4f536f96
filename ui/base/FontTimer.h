#pragma once

#include <QPointer>
#include <QTimer>

namespace mivo::ui {

class ExecCommands;

// While enabled, shows the formatting of the selection in the formatting bar once a second.
class FontTimer : public QTimer {
    Q_OBJECT
public:
    explicit FontTimer(ExecCommands* bar, QObject* parent = nullptr);
    void setEnabled(bool on) { on ? start() : stop(); }
    bool enabled() const { return isActive(); }

private:
    QPointer<ExecCommands> bar_;
};

}  // namespace mivo::ui
