#pragma once

#include "sales/followup/Nachfolgerliste.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::sales::followup::forms {

// `uauftrag`: the existing successors of the target kind with their values, "Gesamtwert",
// "Summe" and "Restwert". Answer `nauftrag`: the chosen document, 0 for a new one, -1 when
// cancelled (also by the window's close box).
class UauftragForm : public QDialog {
    Q_OBJECT
public:
    UauftragForm(db::Database& database, qint64 quelle, int zielArt, QWidget* parent = nullptr);

    // False when nothing is listed: the screen is not shown and the answer is 0.
    bool zeigen() const { return !liste_.zeilen.empty(); }
    qint64 nauftrag() const { return nauftrag_; }
    const Nachfolgerliste& liste() const { return liste_; }

    // The whole run: the answer without showing anything when nothing is listed.
    static qint64 waehlen(db::Database& database, qint64 quelle, int zielArt, QWidget* parent = nullptr);

    QTableWidget* grid = nullptr;
    QLineEdit* gesamtwert = nullptr;
    QLineEdit* summe = nullptr;
    QLineEdit* restwert = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* neu = nullptr;
    ui::BaseButton* abbrechen = nullptr;

public slots:
    void reject() override;  // "Abbrechen" and the close box

private:
    void uebernehmen();

    Nachfolgerliste liste_;
    qint64 nauftrag_ = -1;
};

}  // namespace mivo::sales::followup::forms
