#pragma once

#include <QWidget>
#include <functional>

class QFileSystemModel;
class QLineEdit;
class QToolButton;
class QTreeView;

namespace mivo::sales::outside::forms {

// A folder on the file server in a details view ("Pfad", the way up, "..." copying a file in,
// scanning into the folder shown). Files are renamed and moved in the view; a double click
// opens a folder in place and a file with its program.
class Ordneransicht : public QWidget {
    Q_OBJECT
public:
    explicit Ordneransicht(QWidget* parent = nullptr);

    // The folder the view shows; empty when none could be shown.
    QString pfad() const;
    void zeigen(const QString& ordner);
    void leeren();
    void zurueck();
    void hinzufuegen();
    void scannen();

    // The file chooser (starting in a folder); a file dialog by default. Empty: nothing chosen.
    static void setDateiwahl(std::function<QString(QWidget*, const QString& start)> wahl);
    // Opens a file with its program; the desktop's by default.
    static void setDateiOeffnen(std::function<void(const QString& datei)> oeffnen);

    QLineEdit* pfadZeile() const { return pfad_; }
    QTreeView* ansicht() const { return ansicht_; }
    QFileSystemModel* modell() const { return modell_; }
    QToolButton* zurueckKnopf() const { return zurueck_; }
    QToolButton* hinzufuegenKnopf() const { return add_; }
    QToolButton* scanKnopf() const { return scan_; }

private:
    QLineEdit* pfad_ = nullptr;
    QToolButton* zurueck_ = nullptr;
    QToolButton* add_ = nullptr;
    QToolButton* scan_ = nullptr;
    QTreeView* ansicht_ = nullptr;
    QFileSystemModel* modell_ = nullptr;
};

}  // namespace mivo::sales::outside::forms
