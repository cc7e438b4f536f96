#pragma once

#include "sales/documents/forms/BelegPanels.h"

#include <functional>

class QFileSystemModel;
class QLineEdit;
class QToolButton;
class QTreeView;

namespace mivo::sales::outside::forms {

class Ordneransicht;

// The page "Ordner" of the sales document form: the document's folder on the file server in a
// folder view, with the way up, copying a file into the folder shown and scanning into it.
// Every showing saves the document first, so that a new one has its number and its folder.
class OrdnerPanel : public sales::forms::BelegSeite {
    Q_OBJECT
public:
    OrdnerPanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;

    // The folder the view shows; empty when none could be shown.
    QString pfad() const;
    void zeigen(const QString& ordner);
    void zurueck();
    void hinzufuegen();
    void scannen();

    // The file chooser (starting in a folder); a file dialog by default. Empty: nothing chosen.
    static void setDateiwahl(std::function<QString(QWidget*, const QString& start)> wahl);

    Ordneransicht* ordner() const { return ordner_; }
    QLineEdit* pfadZeile() const;
    QTreeView* ansicht() const;
    QFileSystemModel* modell() const;
    QToolButton* zurueckKnopf() const;
    QToolButton* hinzufuegenKnopf() const;
    QToolButton* scanKnopf() const;

private:
    sales::forms::BelegSeitenKontext& kontext_;
    Ordneransicht* ordner_ = nullptr;
};

}  // namespace mivo::sales::outside::forms
