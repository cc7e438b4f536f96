#pragma once

#include "sales/panels/forms/TextePanel.h"
#include "ui/base/StandardForm.h"

namespace mivo::ui {
class BaseButton;
}

namespace mivo::sales::panels::forms {

// The dialog `auftext` ("Texte"): the text pages of one sales document in the caller's session.
// The texts land in the caller's `auftrag` row; the caller's own OK stores them, so OK here only
// closes (there is no Cancel: the caller's Cancel takes the texts back).
class AuftextDialog : public ui::StandardForm, public TexteHost {
    Q_OBJECT
public:
    // `setup.sharedSession` is the caller's session holding `auftrag`; nid is the document's id.
    AuftextDialog(const ui::FormSetup& setup, qint64 nid, QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }
    bool okClick();

    db::DataSession& session() override { return StandardForm::session(); }
    ui::Binder& binder() override { return StandardForm::binder(); }
    bool lesend() const override { return false; }

    TextePanel* panel = nullptr;
    ui::BaseButton* ok = nullptr;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales::panels::forms
