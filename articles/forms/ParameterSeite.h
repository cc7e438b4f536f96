#pragma once

#include "articles/forms/ArtikelSeite.h"
#include "articles/forms/Formeleditoren.h"

#include <functional>
#include <optional>

class QTreeWidget;
class QLineEdit;

namespace mivo::db {
class Cursor;
}
namespace mivo::ui {
class BaseButton;
class BaseCombo;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::articles {

// "Parameter": the article's parameters (`merkmale`) as a tree, the current one edited below.
// Every row stays in the form's buffer until the form saves, so Cancel leaves none behind.
class ParameterSeite : public ArtikelSeite {
    Q_OBJECT
public:
    ParameterSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;

    void baumAufbauen();
    void knotenGeklickt(qint64 id);
    void hinzufuegen();
    void unterzeileHinzufuegen();
    void kopieren();
    void loeschen();
    void formel(int welche);  // 1 "Berechnungsformel", 2 "Anzeigen wenn"
    // The kind list was left: the sub-row button follows the kind.
    void artVerlassen();

    int nmax = 0;
    bool nogridrefresh = false;
    // The ids to delete, asked in "Parameter löschen" (the current one ticked); nullopt = cancelled.
    std::function<std::optional<QList<qint64>>(const QList<QPair<qint64, QString>>& zeilen, qint64 aktuell)> loeschAuswahl;
    FormelOeffnen formelEditor = formelOeffnen;

    QTreeWidget* baum = nullptr;
    ui::BaseButton *hinzu = nullptr, *unter = nullptr, *kopie = nullptr, *weg = nullptr;
    ui::BaseCombo* art = nullptr;
    QLineEdit* eltern = nullptr;
    QLineEdit* bedingung = nullptr;
    QWidget* eingaben = nullptr;

private:
    db::Cursor* merkmale() const;
    void seiteAuffrischen();
    ArtikelSeitenKontext& kontext_;
};

}  // namespace mivo::articles
