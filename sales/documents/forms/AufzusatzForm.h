#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

namespace mivo::ui {
class Zusatzfelder;
}

namespace mivo::sales::forms {

// The extra-fields form `aufzusatz`: the custom fields of one sales document (definitions of
// type 122, values in `kdfelder` by `kdf_naufid`) on the custom-fields panel. OK stores the
// values in one commit; the document form, which saved everything before, is not touched.
class AufzusatzForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 122;

    AufzusatzForm(const ui::FormSetup& setup, qint64 aufid, ui::RightsCheck rights = ui::loggedInUserRights(),
                  QWidget* parent = nullptr);

    // False for a document that is not stored.
    bool geoeffnet() const { return geoeffnet_; }
    ui::Zusatzfelder* felder() const { return felder_; }

protected:
    bool beforeSave() override;

private:
    ui::Zusatzfelder* felder_ = nullptr;
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales::forms
