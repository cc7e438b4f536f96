#pragma once

#include "sales/documents/editor/SalesDocument.h"

#include <QVariantHash>

#include <memory>

namespace mivo::sales {

// A connection to an outside database as the ODBC class of the form base classes offers it:
// statements with ?name parameters whose values are always bound, results in a local cursor of
// the caller's session, `ncount` rows of the last query, `lasterror` after a failure. A failed
// setCdsn shows nothing: the caller tells the user, with lasterror as the detail.
class AussenSql {
public:
    virtual ~AussenSql() = default;
    virtual bool setCdsn(const QString& dsn) = 0;
    virtual bool exec(const QString& statement, const QVariantHash& variables = {},
                      const QString& cursor = QStringLiteral("curresult")) = 0;
    virtual void disconnect() = 0;
    virtual int ncount() const = 0;
    virtual QString lasterror() const = 0;
    // The outside connection's transaction through the driver's own calls: an ODBC driver need
    // not honour BEGIN and COMMIT sent as statements.
    virtual bool begin() = 0;
    virtual bool commit() = 0;
    virtual void rollback() = 0;
};

// `velmoraprojekt`: the order's project in the outside production database named by global
// setting "velmorawws" (an ODBC data source; empty or "0": none). An existing project of the
// order's number is renamed to the subject; otherwise the next project number is drawn under
// the outside index row (raised and read back in one outside transaction, retried when another
// workstation's insert clashes), the project is inserted and the number stored in the order's
// auf_nprojekt. Only orders; the order is already saved, and a failure here never undoes it.
// True when the outside project holds the order's number and subject.
bool velmoraprojekt(SalesDocument& doc);

}  // namespace mivo::sales
