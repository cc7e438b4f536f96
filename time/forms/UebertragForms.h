#pragma once

#include "frame/forms/UserauswahlTree.h"
#include "ui/base/StandardForm2.h"

#include <functional>
#include <optional>

class QDateEdit;
class QTableView;

namespace mivo::ui {
class BaseButton;
class BaseLabel;
}  // namespace mivo::ui

namespace mivo::time::forms {

class UebertragTabelle;

// `zeitübertrag(person)`: the person's carry-over records of one year by month, all editable;
// the account columns as the wage types caption them. Changes stay buffered until OK.
class ZeituebertragForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    ZeituebertragForm(const ui::FormSetup& setup, qint64 person, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    void jahrZeigen(int jahr);
    int jahr() const;
    void neu();
    void loeschen();

    ui::BaseLabel* name = nullptr;
    QDateEdit* jahrWahl = nullptr;
    ui::BaseButton* zurueck = nullptr;
    ui::BaseButton* vor = nullptr;
    QTableView* tabelle = nullptr;
    UebertragTabelle* modell = nullptr;
    ui::BaseButton* neuKnopf = nullptr;
    ui::BaseButton* loeschenKnopf = nullptr;

protected:
    bool beforeSave() override;

private:
    qint64 person_ = 0;
    bool geoeffnet_ = false;
};

// `zeitübertrag2`: every person's record of one month; "Neu" asks for a person and refuses a
// second record of the month ("Bereits vorhanden"), also one another workstation stored first.
class Zeituebertrag2Form : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    using Personenwahl = std::function<std::optional<frame::UserauswahlAnswer>(const frame::UserauswahlRequest&)>;
    explicit Zeituebertrag2Form(const ui::FormSetup& setup, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    void monatZeigen(const QDate& tag);
    void neu();
    void loeschen();
    Personenwahl personenwahl;  // default: `userauswahl` over the tenant

    QDateEdit* monatWahl = nullptr;
    QTableView* tabelle = nullptr;
    UebertragTabelle* modell = nullptr;
    ui::BaseButton* neuKnopf = nullptr;
    ui::BaseButton* loeschenKnopf = nullptr;

protected:
    bool beforeSave() override;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::time::forms
