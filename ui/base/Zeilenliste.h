#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QBoxLayout;
class QTableWidget;
class QWidget;

namespace mivo::ui {

class BaseButton;

// A list form's rows and its commands: a read-only grid of whole rows with small headers, and
// under it "Neu", "Bearbeiten", "Löschen"; a double click on a row edits it.
struct Zeilenliste {
    QTableWidget* grid = nullptr;
    BaseButton* neu = nullptr;
    BaseButton* bearbeiten = nullptr;
    BaseButton* loeschen = nullptr;
};

struct Zeilenbefehle {
    std::function<void()> neu, bearbeiten, loeschen;
};

// Builds the list into `layout`; each command runs guarded under `titel`, so an error is told
// in its name and the form stays usable.
Zeilenliste zeilenliste(QWidget* parent, QBoxLayout* layout, const QString& gridName, const QStringList& spalten, const QString& titel,
                        Zeilenbefehle befehle);

}  // namespace mivo::ui
