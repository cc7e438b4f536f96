#pragma once

#include "ui/base/StandardForm.h"

#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QListWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::exchange::forms {

// The file dialog for the spreadsheet and the filter name's input box; tests answer them.
// An empty file or a nullopt name means cancelled.
struct ImportassiDialoge {
    std::function<QString(const QString& start)> tabelle;
    std::function<std::optional<QString>()> filtername;
};
ImportassiDialoge& importassiDialoge();

// `importassi`: links the column titles of a spreadsheet to the parts-list fields and keeps
// them as filter files. It writes nothing but those files; `labort` is false after "OK".
class ImportassistentForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    ImportassistentForm(const ui::FormSetup& setup, const QStringList& spaltentitel, QString programmordner, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    void verknuepfen();
    void entfernen();
    void filterLaden(const QString& name);
    bool speichern();  // true when a filter file was written
    void okClick();
    void cancelClick();
    QStringList links() const;

    bool labort = true;
    QListWidget* felder = nullptr;      // "Felder": the sheet's column titles
    QListWidget* mivoFelder = nullptr;  // "mivo-Felder"
    QListWidget* verknuepft = nullptr;  // "Verknüpfte Felder"
    ui::BaseButton* verknuepfenKnopf = nullptr;
    ui::BaseButton* entfernenKnopf = nullptr;
    QComboBox* importfilter = nullptr;
    ui::BaseButton* speichernKnopf = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    QString programmordner_;
};

// Asks for the spreadsheet and reads its titles; null (not opened) on cancel or with the message
// when the file cannot be read.
std::unique_ptr<ImportassistentForm> importassistentForm(const ui::FormSetup& setup, const QString& datei = {});

}  // namespace mivo::exchange::forms
