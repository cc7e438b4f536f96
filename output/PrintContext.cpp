/*
 * Copies the print values of a PrintContext into named variables that layouts can read.
 */
#include "output/PrintContext.h"

namespace mivo::output {

// A snapshot: later changes to the context do not reach it, so it has to be built after the copy
// counters are set. With lfuss off, fusstext reads as empty.
PrintValues::PrintValues(const PrintContext& c) {
    set(QStringLiteral("lfirstreportinset"), expr::Value(c.lfirstreportinset));
    set(QStringLiteral("lnopreview"), expr::Value(c.lnopreview));
    set(QStringLiteral("npagecount"), expr::Value(qint64(c.npagecount)));
    set(QStringLiteral("ncopies"), expr::Value(qint64(c.ncopies)));
    set(QStringLiteral("lkopf"), expr::Value(c.lkopf));
    set(QStringLiteral("lfuss"), expr::Value(c.lfuss));
    set(QStringLiteral("fusstext"), expr::Value(c.lfuss ? c.fusstext : QString()));
    set(QStringLiteral("ngedruckt"), expr::Value(qint64(c.copies.ngedruckt)));
    set(QStringLiteral("nkopie"), expr::Value(qint64(c.copies.nkopie)));
    set(QStringLiteral("ckopie"), expr::Value(c.copies.ckopie));
}

}  // namespace mivo::output
