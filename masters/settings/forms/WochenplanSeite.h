#pragma once

#include "masters/settings/forms/SyseinstSeiten.h"

class QSpinBox;

namespace mivo::masters::settings::forms {

// "Wochenplan": how many calendar weeks the navigator's planning folders list (1 to 998).
class WochenplanSeite : public SyseinstSeite {
    Q_OBJECT
public:
    explicit WochenplanSeite(QWidget* parent = nullptr);
    void laden() override;
    QString schreiben() override;

    QSpinBox* wochen = nullptr;
};

}  // namespace mivo::masters::settings::forms
