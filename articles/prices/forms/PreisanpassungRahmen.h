#pragma once

#include "articles/prices/Artikelliste.h"
#include "articles/prices/forms/PreisReiter.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace mivo::db {
class Database;
}

namespace mivo::articles::prices {

// What the bulk price forms share: the price tabs, the choice "nur ausgewählte Artikel" /
// "Alle Artikel dieses Ordners", the buttons "Preise manuell anpassen", "OK", "Abbrechen" and
// the run with its progress window, message and list refresh.
class PreisanpassungRahmen : public QWidget {
    Q_OBJECT
public:
    const Artikelliste& liste() const { return liste_; }
    // OK; false when the form stays open.
    virtual bool ok() = 0;
    // "Preise manuell anpassen": closes and opens the entry grid on the same articles.
    void manuell();

    QRadioButton* nurAusgewaehlte = nullptr;
    QRadioButton* alleArtikel = nullptr;
    QPushButton* btnManuell = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    PreisReiter* reiter = nullptr;

protected:
    // Lays out the tabs and the article choice; the form adds its own rows to inhalt() and
    // then calls knoepfeAnlegen().
    PreisanpassungRahmen(db::Database& db, Artikelliste liste, PreisReiter::Seite seite, const QString& name,
                         QString manuellForm, QWidget* parent);
    QVBoxLayout* inhalt() const { return layout_; }
    // Shown centred over the window it was opened from, unless its caller placed it; Esc is
    // "Abbrechen", as in the dialogs.
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void knoepfeAnlegen();
    // Runs the adjustment under a progress window; tells a failure (nothing saved), or shows
    // the count, refreshes the lists and closes.
    bool laufen(bool alleArtikel, const std::function<PreisLauf(const Fortschritt&)>& lauf);

    db::Database& db_;
    Artikelliste liste_;

private:
    QVBoxLayout* layout_ = nullptr;
    QString manuellForm_;
};

}  // namespace mivo::articles::prices
