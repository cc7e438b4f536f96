#pragma once

#include "production/dayplan/TagplanLast.h"
#include "production/dayplan/Tagplanform.h"
#include "production/dayplan/forms/Tagplanteile.h"
#include "ui/base/StandardForm.h"

#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTextEdit;
class QVBoxLayout;

namespace mivo::ui {
class BaseButton;
class BaseComboText;
}

namespace mivo::production::forms {
class Werkerbaum;
}
namespace mivo::production::weekplan::forms {
class Gruppenwahl;
}

namespace mivo::production::dayplan::forms {

// The grids of the day's load: one row per worker or machine, and the day plans of the
// chosen one. Shared by the day-plan entry and the day plans per project.
class Lastraster {
public:
    static void zeilenZeigen(QTableWidget* grid, const Werkerlast& last, Lastsicht sicht);
    static void detailsZeigen(QTableWidget* grid, const Werkerlast& last, Lastsicht sicht, qint64 ressource);
};

// The form `tagplan`: one work step of one position on a day with its workers, beside the
// load of every worker or machine planned that day. Opened with (id, week plan, work step,
// total minutes, target time, position); with an id alone it edits that day plan.
class TagplanForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 41;
    TagplanForm(const ui::FormSetup& setup, const Tagplanform::Aufruf& aufruf, QWidget* parent = nullptr);
    bool geoeffnet() const { return form_ != nullptr; }
    Tagplanform* logik() { return form_.get(); }

    bool okClick();
    void cancelClick();
    void aktualisieren();
    // Shows the plan. Without `eingaben` the boxes OK takes over keep what the user entered:
    // leaving another box must not put the stored values back over them.
    void anzeigen(bool eingaben = true);

    QLineEdit *positionsNr = nullptr, *positionsText = nullptr, *gesamtmenge = nullptr, *lieferdatum = nullptr, *fertigungstermin = nullptr,
              *woche = nullptr, *menge = nullptr, *gesamt = nullptr, *gesamtStd = nullptr, *bisher = nullptr, *bisherStd = nullptr,
              *rest = nullptr, *restStd = nullptr, *jeWerker = nullptr, *startzeit = nullptr, *sortierung = nullptr, *istzeit = nullptr,
              *gefertigt = nullptr;
    ui::BaseComboText* arbeitsschritt = nullptr;
    weekplan::forms::Gruppenwahl* gruppe = nullptr;
    QTextEdit* hinweise = nullptr;
    QCheckBox *fix = nullptr, *erledigt = nullptr, *qsWerker = nullptr, *qsKontrolle = nullptr, *montage = nullptr, *schicht = nullptr;
    QLabel *rasterDatum = nullptr, *bundesland = nullptr, *plz = nullptr;
    ui::BaseButton* tage[7] = {};
    production::forms::Werkerbaum* werker = nullptr;
    QTableWidget *last = nullptr, *plaene = nullptr;
    ui::BaseButton *aktualisierenKnopf = nullptr, *wochenplanKnopf = nullptr, *fertigungKnopf = nullptr, *positionKnopf = nullptr,
                   *auftragKnopf = nullptr, *ok = nullptr, *abbrechen = nullptr;

protected:
    void closeBoxRequested() override { cancelClick(); }

private:
    void bauen();
    void planAufbauen(QVBoxLayout* links);
    QHBoxLayout* wochentageAufbauen();
    QGroupBox* ressourcenAufbauen();
    void lastAufbauen(QVBoxLayout* rechts);
    void verbinden();
    void werkerAuflisten();
    bool uebernehmen();
    std::vector<Planhaken> haken() const;
    void oeffneNach(const QString& form, const QVariantList& args);

    std::unique_ptr<Tagplanform> form_;
    Werkerlast last_;
    Lastsicht sicht_ = Lastsicht::Personen;
    bool imAufbau_ = false;
};

}  // namespace mivo::production::dayplan::forms
