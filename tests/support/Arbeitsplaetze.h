#pragma once

#include <QStringList>
#include <vector>

namespace mivo::test {

// Workstations in processes of their own, started together: runs `programm` once per argument
// list, waits until each has printed its first line ("bereit" once it is set up), then sends
// each a line in turn, without waiting in between, so that they go on at the same moment.
// Returns what each printed afterwards, trimmed, in start order; a first line other than
// "bereit" fails the test.
QStringList zugleichFreigeben(const QString& programm, const std::vector<QStringList>& argumente);

}  // namespace mivo::test
