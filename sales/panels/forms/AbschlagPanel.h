#pragma once

#include "sales/documents/forms/BelegPanels.h"

#include <QWidget>

#include <array>

class QLabel;
class QTableWidget;
class QTabWidget;
class QToolButton;

namespace mivo::ui {
class BaseEdit;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The down-payment half of the conditions page: an inner frame with the pages "Abschläge" (six
// slots with their reminder buttons, the sum of down-payment invoices) and "Einbehalte" (the
// document's retentions), the order's guarantee list with "Neue Bürgschaft", and the text on
// the down-payments made. Slot fields, sum and text stay in the document's buffer; reminders,
// retentions and guarantees are written at once by their forms.
class AbschlagPanel : public QWidget {
    Q_OBJECT
public:
    AbschlagPanel(BelegSeitenKontext& kontext, QWidget* parent = nullptr);

    // The host on every showing of the conditions page: the reminder buttons' pictures from the
    // document's tasks.
    void erinnerungenMarkieren();
    // Every refresh: whether the sum of down-payment invoices shows.
    void auffrischen();
    // `refresheinbehalte`.
    void einbehalteAuffrischen();
    // `bürgschaften`: builds the guarantee list; true for an order or an invoice, else the list
    // and its button are hidden.
    bool buergschaften();
    // `bürgschaftöffnen`: the guarantee of list row `zeile` in the guarantee form.
    void buergschaftOeffnen(int zeile);

    QTabWidget* seiten() const { return seiten_; }
    QToolButton* erinnerungsKnopf(int slot) const { return erinnerung_[std::size_t(slot - 1)]; }
    QTableWidget* einbehaltListe() const { return einbehalte_; }
    QToolButton* einbehaltNeu() const { return neu_; }
    QToolButton* einbehaltBearbeiten() const { return bearbeiten_; }
    QToolButton* einbehaltLoeschen() const { return loeschen_; }
    QTableWidget* buergschaftListe() const { return buergschaften_; }
    QToolButton* neueBuergschaft() const { return neueBuergschaft_; }
    QLabel* summeBeschriftung() const { return summeLabel_; }
    ui::BaseTextBox* summe() const { return summe_; }
    QLabel* textBeschriftung() const { return textLabel_; }
    ui::BaseEdit* text() const { return text_; }

private:
    QWidget* abschlagSeite();
    QWidget* einbehaltSeite();
    qint64 einbehaltAuswahl() const;
    void einbehaltOeffnen(qint64 adtid);
    void einbehaltWeg();
    void buergschaftNeu();

    BelegSeitenKontext& kontext_;
    QTabWidget* seiten_ = nullptr;
    std::array<QToolButton*, 6> erinnerung_{};
    QTableWidget* einbehalte_ = nullptr;
    QToolButton* neu_ = nullptr;
    QToolButton* bearbeiten_ = nullptr;
    QToolButton* loeschen_ = nullptr;
    QTableWidget* buergschaften_ = nullptr;
    QToolButton* neueBuergschaft_ = nullptr;
    QLabel* summeLabel_ = nullptr;
    ui::BaseTextBox* summe_ = nullptr;
    QLabel* textLabel_ = nullptr;
    ui::BaseEdit* text_ = nullptr;
    bool buergschaftslisteGebaut_ = false;
};

// The reminder button's picture: the file of the program folder when the installation has it,
// else the program's own drawing (a calendar sheet, with a tick when `markiert`).
QIcon erinnerungsSymbol(bool markiert);

}  // namespace mivo::sales::forms
