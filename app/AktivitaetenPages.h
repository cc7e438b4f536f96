#pragma once

namespace mivo::app {

// The activities and quotas pages of the sales document form.
void registerAktivitaetenPages();

}  // namespace mivo::app
