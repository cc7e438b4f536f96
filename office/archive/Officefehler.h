#pragma once

#include <QString>

namespace mivo::office::archive {

// A refusal the office suite's runs hand up (platform/office: convert, print), as the user reads
// it: while the suite is not installed the support log names it once as the missing program;
// the text itself is passed on unchanged.
QString officeFehler(const QString& fehler);

}  // namespace mivo::office::archive
