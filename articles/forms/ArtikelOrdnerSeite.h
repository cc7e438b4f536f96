#pragma once

#include "articles/forms/ArtikelSeite.h"

class QLabel;
class QTreeWidget;

namespace mivo::ui {
class BaseTextBox;
}

namespace mivo::articles {

// The folder name of an article number: the number trimmed, without the characters a folder
// name cannot or should not hold (! " § $ % & / ( ) = ? * \ + ' # ; :).
QString artikelOrdnerName(const QString& nummer);

// Page "Artikel-Ordner": the article's document folder (`art_cordner`) and a detail list of the
// files in it. A missing folder is created below the global setting "artikelordner".
class ArtikelOrdnerSeite : public ArtikelSeite {
    Q_OBJECT
public:
    ArtikelOrdnerSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);

    void aktivieren(bool erstes) override;
    void auffrischen() override;
    // Creates the folder of an article that has none (with the messages of a number missing
    // or a folder that cannot be made) and stores its path in the buffer. True when the
    // article has a folder afterwards.
    bool ordnerAnlegen();

    // The folder chooser of "..."; a directory dialog unless a test replaces it. Empty = none.
    static void setOrdnerWahl(std::function<QString(QWidget*, const QString& start)> wahl);

    ui::BaseTextBox* ordner = nullptr;
    QTreeWidget* dateien = nullptr;
    QLabel* hinweis = nullptr;  // why the list is empty: no folder, or the folder not reachable

private:
    void waehlen();
    void listeFuellen();
    ArtikelSeitenKontext& kontext_;
};

}  // namespace mivo::articles
