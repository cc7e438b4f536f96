#pragma once

namespace mivo::ui {
class BaseCombo;
}

namespace mivo::time::bookings::forms {

// Fills the booking-kind choice with kinds 1 to `bis`; the kinds that are shown but not
// offered stay in the list, disabled, so a stored one still reads right.
void buchungsartenAnbieten(ui::BaseCombo& art, int bis);

}  // namespace mivo::time::bookings::forms
