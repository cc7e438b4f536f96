#pragma once

#include "ui/base/BaseComboText.h"

namespace mivo::production::weekplan::forms {

// The production-group lookup (type code 33, shown by `fgr_cbez`); 0 = none. A user's choice
// raises `changeRaised`.
class Gruppenwahl : public ui::BaseComboText {
    Q_OBJECT
public:
    explicit Gruppenwahl(QWidget* parent = nullptr);
    qint64 gruppe() const { return value(); }
    void setGruppe(qint64 id) { setValue(id); }
};

}  // namespace mivo::production::weekplan::forms
