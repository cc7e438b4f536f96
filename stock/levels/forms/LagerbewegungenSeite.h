#pragma once

#include "articles/forms/ArtikelSeite.h"
#include "stock/levels/Bewegungsliste.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace mivo::stock::levels::forms {

// The article's movements page `lagerbewegungen`: newest first, a place filter, deleted rows on
// request; deletes one movement after an administrator's confirmation and opens the manual
// posting for the article.
class LagerbewegungenSeite : public articles::ArtikelSeite {
    Q_OBJECT
public:
    LagerbewegungenSeite(articles::ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override { aktivieren(false); }

    void filtern(int index);
    void loeschen();
    void neueBuchungen();
    const std::vector<Bewegungszeile>& zeilen() const { return zeilen_; }

    // The administrator's confirmation (title "Sperre"); replaced in tests.
    std::function<bool()> bestaetigen;

    QTableWidget* liste = nullptr;
    QComboBox* lagerort = nullptr;
    QCheckBox* geloeschte = nullptr;
    QPushButton *weg = nullptr, *neu = nullptr;
    QLabel* keine = nullptr;

private:
    void listeZeigen();
    articles::ArtikelSeitenKontext& kontext_;
    std::vector<Bewegungszeile> zeilen_;
    bool gebaut_ = false;
};

}  // namespace mivo::stock::levels::forms
