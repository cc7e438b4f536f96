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
    // A form stored rows of the document (a position's OK): its open document form shows them.
    void documentChanged(qint64 documentId);
    // A text for the main window's status line, shown without waiting (never a box).
    void statusTextChanged(const QString& text);
    // The text just shown is a passing note: the status line clears it after a while.
    void statusNoticeGiven(const QString& text);
};

AppEvents& appEvents();

// Shows a text in the status line of the main window; without one nobody listens.
void setStatusText(const QString& text);
// A passing note (a drawn number): shown like setStatusText, and cleared after a few seconds
// unless another text took its place meanwhile.
void setStatusNotice(const QString& text);
// The same as setStatusText, but only the first time this exact text is given in this process: what a save
// left out for want of a subsystem is told once, not at every save.
void setStatusTextOnce(const QString& text);
// What a saved entry form asks of the navigator: a new list, and for a new entry its row chosen.
void requestListAfterSave(bool newEntry, qint64 id);
// Forgets which texts were told: after a new login they are told again.
void forgetStatusTextsTold();

}  // namespace mivo::frame
