#pragma once

#include "office/forms/ProjektHinweisFenster.h"
#include "office/forms/ProjektSeite.h"
#include "ui/base/Binder.h"

#include <QHash>
#include <QPointer>

class QComboBox;

namespace mivo::ui {
class BaseCheckBox;
class BaseComboText;
}  // namespace mivo::ui

namespace mivo::office::forms {

// The page "Daten": customer, contact, leader, deputies and worker, group, the customer's
// order number and cost centre, description, the two address blocks and the status flags,
// bound to the project row (saved with the form). A customer change asks and refills what
// follows the customer; the window of important notes shows when the page is clicked and after
// a customer change, and closes when the page is left.
class ProjektDatenSeite : public ProjektSeite {
    Q_OBJECT
public:
    ProjektDatenSeite(projects::Projekt& projekt, QWidget* parent);
    void aktivieren() override;
    bool verlassen() override;
    void gespeichert() override { binder_.refresh(); }

    QWidget* feld(const QString& name) const { return felder_.value(name); }
    ui::BaseCheckBox* haken(const QString& name) const { return haken_.value(name); }
    QComboBox* kontakte() const { return kontakte_; }
    ProjektHinweisFenster* hinweisFenster() const { return fenster_; }

    // The important notes window (again); false when there is nothing to show.
    bool hinweiseZeigen();
    void hinweiseSchliessen();
    // "Kunde" left after a change.
    void kundeGewechselt();
    // The contact drop-down filled before it opens.
    void kontakteFuellen();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void binden(QWidget* control, const char* feld);
    void abschlussFolgen();

    ui::Binder binder_;
    QHash<QString, QWidget*> felder_;
    QHash<QString, ui::BaseCheckBox*> haken_;
    QComboBox* kontakte_;
    QPointer<ProjektHinweisFenster> fenster_;
    qint64 kundeVorher_ = 0;
    bool erstesZeigen_ = true;
};

}  // namespace mivo::office::forms
