#pragma once

#include "sales/receivables/Skonto.h"
#include "sales/shipping/Lieferbedingungen.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

class QTabBar;

namespace mivo::ui {
class BaseEdit;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The delivery-terms master `lieferbedingungen(id, folder)`: short name, long text with one
// page per language and folders. The pages of further languages edit the term's
// `lieferbdglng` rows, made on their first showing and saved or dropped with the term.
class LieferbedingungenForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = lieferbedingungen::kTyp;

    // id 0 (or less) makes a new term; an id that is not found is told ("nicht gefunden") and
    // the form must not be shown. nkat: the folder the term is filed in.
    LieferbedingungenForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
                          QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }
    qint64 lbdid() const { return lbdid_; }
    // Shows the long text of the language tab at `index`.
    void seiteWaehlen(int index);

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    QTabBar* sprachseiten = nullptr;
    ui::BaseEdit* langtext = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    bool beforeSave() override;

private:
    void seiteBinden(int index);

    std::vector<skonto::Sprache> sprachen_;
    qint64 lbdid_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales::forms
