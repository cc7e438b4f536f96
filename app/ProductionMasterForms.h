#pragma once

namespace mivo::app {

// The forms of the planning masters: `arbeits`, `maschinen`, `fertgrp`, `fertstufe`,
// `arbeitsplatz`, `kapagrp` (each started with id and folder), the rate history `arblohn(step)`
// and the weekly dialog `kapaman(group, week, year)`.
void registerProductionMasterForms();

}  // namespace mivo::app
