/*
 * Updates the state of a print job once for each pass over its report.
 */
#include "frame/procs/ReportCopies.h"

namespace mivo::frame {

void letzte_seite(ReportCopies& job, int lastPage, bool printing) {
    job.lastpage = lastPage;
    job.ckopie.clear();
    if (!printing) {
        job.ngedruckt = 1;
        return;
    }
    job.ngedruckt = 2;
    ++job.nkopie;
    // The first printed pass is the original, so pass 3 becomes "2. Kopie".
    if (job.nkopie > 1)
        job.ckopie = QStringLiteral("%1. Kopie").arg(job.nkopie - 1);
}

}  // namespace mivo::frame
