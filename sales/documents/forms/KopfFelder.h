#pragma once

#include "sales/documents/forms/BelegPanels.h"

#include <QHash>
#include <QVariant>
#include <QWidget>

class QLabel;
class QPushButton;

namespace mivo::ui {
class BaseCheckBox;
class BaseComboText;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::forms {

class BelegKopfseite;

// The header fields of the page "Daten" beyond the customer block: revision, "Fix", delivery
// period, booking date, customer's order date and number, predecessor, VAT key, persons,
// cost centre, building project, subject, process number, revenue account, the calculation
// program's number, the execution class and the manual-weight box. It places itself on the
// header page, binds its controls once the document is positioned (before the window shows)
// and runs the steps of leaving each field on the page's own number, date and customer boxes
// too.
class KopfFelder : public QWidget {
    Q_OBJECT
public:
    KopfFelder(BelegSeitenKontext& kontext, BelegKopfseite& seite);

    // Binds and shows the controls by the document's kind; run by the form once the document is
    // open, before it shows.
    void einrichten();

    ui::BaseTextBox* feld(const QString& name) const { return felder_.value(name); }
    ui::BaseCheckBox* haken(const QString& name) const { return haken_.value(name); }
    ui::BaseComboText* auswahl(const QString& name) const { return auswahl_.value(name); }
    QPushButton* textKnopf(const QString& feld) const { return textKnoepfe_.value(feld); }
    QLabel* beschriftung(const QString& name) const { return beschriftungen_.value(name); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::BaseTextBox* textfeld(const QString& feld, const QString& label);
    ui::BaseComboText* lookup(const QString& name, int typ, int subtyp, const char* anzeige, const char* nummer,
                              const QString& label);
    QLabel* label(const QString& name, const QString& text);
    QPushButton* textButton(const QString& feld);
    void binden(QWidget* control, const QString& feld);
    void beobachten(QWidget* w);
    // The leaving step of a box; false keeps the focus there.
    bool verlassen(QObject* box, bool geaendert);
    void vorgaengerGewaehlt();
    void vorgaengerZeigen();
    void aktualisieren();

    BelegSeitenKontext& kontext_;
    BelegKopfseite& seite_;
    QHash<QString, ui::BaseTextBox*> felder_;
    QHash<QString, ui::BaseCheckBox*> haken_;
    QHash<QString, ui::BaseComboText*> auswahl_;
    QHash<QString, QPushButton*> textKnoepfe_;
    QHash<QString, QLabel*> beschriftungen_;
    QHash<QObject*, QVariant> beimBetreten_;  // a box's value when it got the focus
    qint64 kundeVorher_ = 0;
    bool nrChanged_ = false;  // typed in the number field (never reset while the form is open)
    bool eingerichtet_ = false;
};

}  // namespace mivo::sales::forms
