#pragma once

#include "ui/base/Rollbereich.h"

#include "sales/documents/editor/BelegAnsicht.h"
#include "sales/documents/forms/BelegPanels.h"

#include <QHash>
#include <QWidget>

#include <array>

class QHBoxLayout;
class QLabel;
class QMouseEvent;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QTableWidget;

namespace mivo::ui {
class BaseCheckBox;
class BaseComboText;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::forms {

class PositionsBaumAnsicht;
class BelegStatuskaesten;
class KundenKopfteil;
class BelegartenAuswahl;

// The page "Daten": the document's header fields, its status boxes and free markers, the
// totals, the payments of an invoice or credit note, the position tree and the position
// buttons. Controls are bound to the document's session by `einrichten`, once the document is
// positioned.
class BelegKopfseite : public QWidget {
    Q_OBJECT
public:
    BelegKopfseite(BelegSeitenKontext& kontext, QWidget* parent = nullptr);

    // Binds the controls and applies what the kind shows.
    void einrichten(const BelegAnsicht& ansicht);
    // `set_captions` on the header's labels and buttons.
    void beschriften(const BelegBeschriftung& b);
    // The totals (`awert`) and, for invoices and credit notes, the payments list.
    void summenZeigen();
    void zahlungenZeigen();
    // Rebuilds the position tree (`pos_aktualisieren`), keeping the removed columns away.
    void baumAktualisieren();
    // Enables and shows the position commands by the read-only rules and the kind (also at
    // every refresh).
    void knoepfeAnwenden();
    // First focus: the customer box.
    void fokus();

    ui::BaseTextBox* feld(const QString& name) const { return felder_.value(name); }
    QLabel* beschriftung(const QString& name) const { return beschriftungen_.value(name); }
    ui::BaseCheckBox* haken(const QString& name) const { return haken_.value(name); }
    QPushButton* knopf(const QString& name) const { return knoepfe_.value(name); }
    QLineEdit* summe(const QString& caption) const { return summen_.value(caption); }
    ui::BaseComboText* kunde() const { return kunde_; }
    ui::BaseComboText* prioritaet() const { return prioritaet_; }
    // The payments list; made when a kind that shows it is set up, null before.
    QTableWidget* zahlungen() const { return zahlungen_; }
    PositionsBaumAnsicht* baum() const { return baum_; }
    // The column the page's parts are stacked in (inside the scrolled holder).
    QVBoxLayout* aufbau() const { return aussen_; }
    ui::Rollbereich* rollbereich() const { return rollbereich_; }

signals:
    // A position command beside the tree was clicked (its name; expand and collapse all are the
    // tree's own).
    void befehl(const QString& name);
    // "auf Abruf" was changed by the user: the captions follow.
    void abrufGeaendert();
    // A click on the page itself (not on a control): the important notes show again.
    void angeklickt();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    ui::BaseTextBox* textfeld(const QString& feld, const char* text);
    QLabel* label(const QString& name, const QString& text);
    ui::BaseCheckBox* kasten(const QString& feld, const QString& text);
    // The constructor's parts, in the order the page is built (the tab order follows it).
    void kopfLinksBauen(QHBoxLayout* oben);
    void kopfMitteBauen(QHBoxLayout* oben);
    void statusBauen(QHBoxLayout* oben);
    void werteReiheBauen(QVBoxLayout* aussen);
    QTableWidget* zahlungslisteBauen();
    void baumReiheBauen(QVBoxLayout* aussen);
    QLineEdit* summenfeld(const QString& caption);
    void binden(QWidget* control, const QString& feld);

    BelegSeitenKontext& kontext_;
    QHash<QString, ui::BaseTextBox*> felder_;
    QHash<QString, QLabel*> beschriftungen_;
    QHash<QString, ui::BaseCheckBox*> haken_;
    QHash<QString, QPushButton*> knoepfe_;
    QHash<QString, QLineEdit*> summen_;
    ui::BaseComboText* kunde_ = nullptr;
    ui::BaseComboText* prioritaet_ = nullptr;
    QWidget* summenBlock_ = nullptr;
    QWidget* restwertBlock_ = nullptr;
    QTableWidget* zahlungen_ = nullptr;
    QHBoxLayout* werteReihe_ = nullptr;
    PositionsBaumAnsicht* baum_ = nullptr;
    ui::Rollbereich* rollbereich_ = nullptr;
    QVBoxLayout* aussen_ = nullptr;
    QVector<int> entfernteSpalten_;
    bool zahlungenSichtbar_ = false;

public:
    // The flags and status boxes of the kind, the locks and the invoice kind.
    BelegStatuskaesten* statuskaesten() const { return statuskaesten_; }

private:
    BelegStatuskaesten* statuskaesten_ = nullptr;
    // Customer part: contacts, order number, postal blocks, delivery addresses, new customer.
public:
    KundenKopfteil* kundenteil() const { return kundenteil_; }
private:
    KundenKopfteil* kundenteil_ = nullptr;
    // The document type picker.
public:
    BelegartenAuswahl* belegart() const { return belegart_; }
private:
    BelegartenAuswahl* belegart_ = nullptr;
};

}  // namespace mivo::sales::forms
