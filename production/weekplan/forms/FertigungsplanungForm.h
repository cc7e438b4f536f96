#pragma once

#include "production/weekplan/Fertigungsplanung.h"
#include "ui/base/StandardForm.h"

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::production::weekplan::forms {

// The production planning "PPS" of the marked orders: positions, their week plans and the day
// plans under them. "Wochenplanung" plans the chosen position into a week (or edits the chosen
// week plan) with `planung`; "Tagesplanung" makes a day plan of the chosen week plan (or edits
// the chosen day plan) with `tagplan`; the tree is read again when they close.
class FertigungsplanungForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    enum Art { Auftrag = 1, Position, Woche, Tag };
    static constexpr int kArtRolle = Qt::UserRole, kIdRolle = Qt::UserRole + 1, kPositionRolle = Qt::UserRole + 2;

    FertigungsplanungForm(const ui::FormSetup& setup, const QVector<qint64>& auftraege, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }
    void laden();
    void wochenplanung();
    void tagesplanung();
    // The item of that kind and id, or nullptr.
    QTreeWidgetItem* eintrag(Art art, qint64 id) const;

    QTreeWidget* baum = nullptr;
    ui::BaseButton* woche = nullptr;
    ui::BaseButton* tag = nullptr;
    ui::BaseButton* ok = nullptr;

private:
    QVector<qint64> auftraege_;
};

}  // namespace mivo::production::weekplan::forms
