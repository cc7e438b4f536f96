/*
 * Turns the general lookup box into one for production groups, with its object name and settings
 * in place before Init() runs.
 */
#include "production/weekplan/forms/Gruppenwahl.h"

#include "schema/Fields.h"

namespace mivo::production::weekplan::forms {

Gruppenwahl::Gruppenwahl(QWidget* parent) : BaseComboText(parent) {
    setObjectName(QString::fromUtf8(fields::fertgrp::kTable));
    settings.ntype = 33;
    settings.canzeigefeld = QString::fromUtf8(fields::fertgrp::fgr_cbez);
    Init();
}

}  // namespace mivo::production::weekplan::forms
