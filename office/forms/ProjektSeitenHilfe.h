#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QTreeWidget;
class QWidget;

namespace mivo::db {
class Decimal;
}

namespace mivo::ui {
class StandardForm2;
}

namespace mivo::office::projects {
class Projekt;
}

// What the project pages share beyond their base: the enclosing project form, the list look of
// the list pages and a guard that tells a failed action instead of letting it escape.
namespace mivo::office::forms {

// The entry form the page stands in; null while the page is not placed in one.
ui::StandardForm2* projektFormular(QWidget* seite);
// Opened read-only: the project says so, or the form it stands in was opened so.
bool projektLesend(QWidget* seite, const projects::Projekt& projekt);

// An amount as the pages show it: two decimals and a decimal comma, no grouping, so that a box
// showing it reads it back unchanged.
QString betragText(const db::Decimal& betrag);

// A read-only list with the captions as columns, one row per entry, double click on a row.
QTreeWidget* projektListe(QWidget* parent, const QStringList& spalten);

// Runs the action; an exception is shown with the title, and false returned.
bool geschuetzt(const QString& titel, const std::function<void()>& aktion);

}  // namespace mivo::office::forms

class QToolButton;

namespace mivo::office::forms {

// The search-picture button without caption beside a box (text blocks, payment terms).
QToolButton* suchKnopf(QWidget* parent, const QString& hinweis);

}  // namespace mivo::office::forms
