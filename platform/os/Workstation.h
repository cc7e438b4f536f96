#pragma once

#include <QString>

namespace mivo::os {

// Computer name, " # " and the name of the account the process runs under (from the
// operating system, never from the environment): identifies a running instance, binds a
// workstation to a person and ends log lines.
QString workstationIdentification();
// Fixes the identification (tests, stations that run under a fixed name); empty = the real one.
void setWorkstationIdentification(const QString& identification);

}  // namespace mivo::os
