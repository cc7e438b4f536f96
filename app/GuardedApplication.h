#pragma once

#include <QApplication>

namespace mivo::app {

// The application object of the interactive program. Qt does not let an exception pass
// through its event loop (it aborts the process), so one thrown by an event handler is caught
// here: the user is told, the error is logged and the program ends with fatalExitCode.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace mivo::app
