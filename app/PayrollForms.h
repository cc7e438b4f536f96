#pragma once

namespace mivo::app {

// The payroll export dialog `dataline` (persons as a list argument, else the marked entries
// of the main list or the navigator's person).
void registerPayrollForms();

}  // namespace mivo::app
