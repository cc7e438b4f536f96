#pragma once

#include <QObject>

namespace mivo::frame {

// Requests between forms; the main window listens and coalesces them.
class AppEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void listRefreshRequested();      // refresh the main list
    void treeRebuildRequested();      // rebuild the folder tree
    void fullQueryRequested();        // full list query instead of the incremental refresh
    void newEntrySaved(qint64 id);    // the main list selects the new entry
    void entryFormClosed();
};

AppEvents& appEvents();

}  // namespace mivo::frame
