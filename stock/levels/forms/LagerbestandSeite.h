#pragma once

#include "articles/forms/ArtikelSeite.h"
#include "stock/levels/Bestandsliste.h"

#include <QMap>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace mivo::ui {
class BaseTextBox;
}

namespace mivo::stock::levels::forms {

// The article's stock page `lagerbestand`: its entries per place with the totals, the open
// quantities, the order-proposal settings, valuation, home place and stock flags; adds, edits
// and deletes entries. The setting "einflager" other than "0" makes it the simple mode: one
// entry on the first place, whose stock the user types as the article's (the article's save
// copies it into that entry).
class LagerbestandSeite : public articles::ArtikelSeite {
    Q_OBJECT
public:
    LagerbestandSeite(articles::ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override { aktivieren(false); }

    void bestandAktualisieren();  // the totals from the listed entries into the article
    void hinzufuegen();
    void bearbeiten();
    void entfernen();
    bool einfacherModus() const { return einfach_; }
    const std::vector<Bestandszeile>& zeilen() const { return zeilen_; }

    // Opens the entry form modally (entry id, article id); replaced in tests.
    std::function<void(qint64, qint64)> eintragOeffnen;

    QTableWidget* liste = nullptr;
    QCheckBox* nullAusblenden = nullptr;
    QLabel* bestandBeschriftung = nullptr;
    QLineEdit *meter = nullptr, *kilo = nullptr, *verfuegbar = nullptr;
    QLabel *meterBeschriftung = nullptr, *kiloBeschriftung = nullptr;
    QPushButton *neu = nullptr, *aendern = nullptr, *weg = nullptr;
    QMap<QString, ui::BaseTextBox*> felder;    // by field name
    QMap<QString, QPushButton*> infoKnoepfe;   // by tooltip

private:
    void listeZeigen();
    articles::ArtikelSeitenKontext& kontext_;
    std::vector<Bestandszeile> zeilen_;
    bool einfach_ = false;
};

// Takes the stored values of `felder` of the form's current article row into its buffer,
// where the user has not changed them: what the stock routines wrote meanwhile is then no
// change of the form and no conflict at its save.
void gespeicherteWerteUebernehmen(articles::ArtikelSeitenKontext& kontext, const QStringList& felder);

}  // namespace mivo::stock::levels::forms
