#pragma once

#include <QString>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::ui {

// The notes of one document: sales documents and projects (not_naufid, with the customer in
// not_nadrid) or purchase documents (not_nbesid). The rows live in the session's cursor
// `notizen` in date order and are written by the form's commit.
class Notes {
public:
    enum class Kind { Sales, Purchase };
    Notes(db::DataSession& session, Kind kind, qint64 documentId, qint64 customerId = 0);

    db::Cursor& cursor() const { return *cursor_; }
    static QString alias() { return QStringLiteral("notizen"); }

    // "Neue Notiz": a note of today by the logged-in user's short code; it becomes current.
    void newNote(const QString& text = {});
    // "Notiz löschen": the current note.
    bool deleteCurrent();
    // "Notiz suchen": the next note after the current one whose text holds `term` (case
    // folded, from the first note after the last); false when none holds it.
    bool findNext(const QString& term);
    // The notes not deleted ("Drucken" needs at least one).
    int liveCount() const;

private:
    Kind kind_;
    qint64 documentId_;
    qint64 customerId_;
    db::Cursor* cursor_;
};

}  // namespace mivo::ui
