#pragma once

#include "articles/prices/Liste.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace mivo::db {
class Database;
}

namespace mivo::articles::prices {

class ListenTabelle;

// `preisverlauf` "Preisverlauf": the purchase positions of an article (of one supplier when
// given) with the price per kilogram; search, sort by a header, open a position, export.
class PreisverlaufDialog : public QDialog {
    Q_OBJECT
public:
    PreisverlaufDialog(db::Database& db, qint64 artikel, qint64 lieferant = 0, QWidget* parent = nullptr);

    // Rebuilds the list and goes back to the position that was current, when still there.
    void aufbauen();
    // A header click: ascending, the same header again descending, then ascending again.
    void sortierenNach(int spalte);
    void suchen(const QString& text);
    // "Export": the list as the search leaves it into the file; false when nothing was written.
    bool exportieren(const QString& datei);
    const Liste& liste() const { return liste_; }
    qint64 aktuellePosition() const;

    QLabel* ueberschrift = nullptr;
    QLineEdit* suche = nullptr;
    ListenTabelle* grid = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnSchliessen = nullptr;
    // Shows the written spreadsheet; the program opens it with the desktop's program.
    std::function<void(const QString&)> anzeigen;

protected:
    void changeEvent(QEvent* event) override;

private:
    void zeigen();
    db::Database& db_;
    qint64 artikel_, lieferant_;
    Liste liste_;
    std::vector<int> treffer_;
    int sortSpalte_ = -1;
    bool absteigend_ = false;
};

}  // namespace mivo::articles::prices
