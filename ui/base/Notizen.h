#pragma once

#include "ui/base/entryparts/Notes.h"

#include <QWidget>
#include <functional>

class QLineEdit;

namespace mivo::ui {

class BaseButton;
class BaseEdit;
class BaseGrid;
class StandardForm2;

// The notes page of a document: the general note "Allgemein" bound to the document's memo,
// and the grid of its notes with "Neue Notiz", "Notiz löschen", "Notiz suchen", "Drucken".
// notizen is the page of sales documents and projects, notizen_bestell that of purchase
// documents; both keep their rows in the form's buffers.
class Notizen : public QWidget {
    Q_OBJECT
public:
    Notizen(StandardForm2& form, Notes::Kind kind, const QString& alias, const QString& memoField,
            qint64 documentId, qint64 customerId = 0, QWidget* parent = nullptr);

    // The note report (a later subsystem registers it): oldest and newest date of the notes.
    static void setReportRunner(std::function<void(db::Cursor& notes)> runner);

    Notes& notes() { return notes_; }
    BaseEdit* allgemein() const { return allgemein_; }
    BaseGrid* grid() const { return grid_; }
    QLineEdit* searchBox() const { return search_; }

    void neueNotiz();
    void notizLoeschen();
    bool notizSuchen();
    void drucken();

private:
    StandardForm2& form_;
    Notes notes_;
    BaseEdit* allgemein_;
    BaseGrid* grid_;
    QLineEdit* search_;
};

}  // namespace mivo::ui
