#pragma once

#include <QString>

namespace mivo::frame {

// The copy counter of a print job (`letzte_seite`, called from the report layouts).
struct ReportCopies {
    int lastpage = 0;
    QString ckopie;
    int ngedruckt = 0;  // 1 previewed, 2 printed
    int nkopie = 0;     // printed passes so far
};
// One pass over the report: in print the second and later passes are marked "n. Kopie".
void letzte_seite(ReportCopies& job, int lastPage, bool printing);

}  // namespace mivo::frame
