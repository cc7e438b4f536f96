#pragma once

#include "sales/documents/editor/Rechnungsart.h"
#include "sales/documents/editor/Statuskaesten.h"
#include "sales/documents/forms/BelegPanels.h"

#include <QHash>
#include <QWidget>

#include <vector>

class QComboBox;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace mivo::ui {
class BaseCheckBox;
class BaseComboText;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::forms {

class BelegKopfseite;

// The document's flags on the page "Daten": the status boxes of its kind under their headings,
// the order or invoice lock with "GESPERRT", the cancellation flag with "STORNO", the invoice
// kind with the down-payment number, the offer's sender and the dispatch, the colour; and what
// the page's own done flag, done date, "ohne Berechnung", free markers and project-monitor
// switch do beyond their fields. Built by the page, set up by its `einrichten`.
class BelegStatuskaesten : public QWidget {
    Q_OBJECT
public:
    BelegStatuskaesten(BelegSeitenKontext& kontext, BelegKopfseite& kopf, QWidget* parent = nullptr);

    // Builds the boxes of the document's kind and binds them; connects the page's own boxes.
    void einrichten();
    // Shows the locks, the labels and the invoice kind from the fields (every refresh).
    void auffrischen();

    // A box by its field; the locks are "auf_lsperre2" and "auf_lsperre", the cancellation flag
    // "auf_lstorno".
    QCheckBox* kasten(const QString& feld) const { return kaesten_.value(feld); }
    QGroupBox* gruppe(const QString& titel) const { return gruppen_.value(titel); }
    QLabel* gesperrtLabel() const { return gesperrt_; }
    QLabel* stornoLabel() const { return storno_; }
    QComboBox* rechnungsart() const { return rechnungsart_; }
    ui::BaseTextBox* abschlagsnummer() const { return abschlagNr_; }
    QLabel* abschlagsnummerLabel() const { return abschlagNrLabel_; }
    QPushButton* farbknopf() const { return farbknopf_; }

    // The lock box was clicked: the lock change after its checks; a stored change gives up the
    // form and opens the document again.
    void sperreGeklickt(bool rechnung);
    // The user picked an invoice kind (its index in the list).
    void rechnungsartGewaehlt(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* gruppeFuer(const QString& titel);
    void setze(QWidget* w);
    void bindeAnFeld(QWidget* control, const QString& feld);
    void farbeWaehlen();
    void farbeZeigen();

    BelegSeitenKontext& kontext_;
    BelegKopfseite& kopf_;
    QHash<QString, QCheckBox*> kaesten_;
    QHash<QString, QGroupBox*> gruppen_;
    QHash<QGroupBox*, int> belegt_;  // boxes set into each heading
    int statusZeilen_ = 5;           // rows of the status heading's columns
    QHash<QObject*, Statuskasten> tooltips_;
    std::vector<Rechnungsart> arten_;
    QWidget* reihe_ = nullptr;
    QLabel* gesperrt_ = nullptr;
    QLabel* storno_ = nullptr;
    QComboBox* rechnungsart_ = nullptr;
    QLabel* rechnungsartLabel_ = nullptr;
    ui::BaseTextBox* abschlagNr_ = nullptr;
    QLabel* abschlagNrLabel_ = nullptr;
    QWidget* farbfeld_ = nullptr;
    QPushButton* farbknopf_ = nullptr;
    bool eingerichtet_ = false;
};

}  // namespace mivo::sales::forms
