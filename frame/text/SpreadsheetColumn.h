#pragma once

#include <QString>

namespace mivo::frame {

// The letters of spreadsheet column n, counting from 1 (1 A, 27 AA, 702 ZZ, 703 AAA); empty
// for n < 1.
QString xlbereich(int n);

}  // namespace mivo::frame
