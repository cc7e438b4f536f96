/*
 * Stands in for the post-costing routine so that tests decide its answers. SetUp installs the
 * double once the base tenant stands, and TearDown clears the services before the base goes. A
 * test fills antworten before the page computes and reads aufrufe afterwards.
 */
#pragma once

#include "sales/postcosting/Nachkalkdienste.h"
#include "sales/postcosting/Nachkalkulation.h"
#include "tests/sales/documents/editor/DocumentTenant.h"

#include <map>

namespace mivo::test {

// The text must parse as a number, since the result is dereferenced unchecked.
inline db::Decimal d(const char* t) { return *db::Decimal::parse(QString::fromUtf8(t)); }

// A sales tenant whose post-costing routine is a double: it answers with the totals and time
// lines set per position (0 the whole document) and notes every call.
template <class Basis = DocumentTenant>
class NachkalkTenantAuf : public Basis {
protected:
    void SetUp() override {
        Basis::SetUp();
        sales::postcosting::NachkalkDienste dienste;
        dienste.nachkalk = [this](db::DataSession&, const sales::postcosting::NachkalkAufruf& a)
            -> std::optional<sales::postcosting::NachkalkErgebnis> {
            aufrufe.push_back(a);
            // A position without a prepared answer gets a default-constructed result, not an
            // error.
            sales::postcosting::NachkalkErgebnis e = antworten[a.nadtid];
            // The filter thins only this copy's time lines; the totals stay as set.
            if (a.filter) {
                std::vector<sales::postcosting::Zeitzeile> bleiben;
                for (const auto& z : e.curplanung)
                    if (a.filter->passt(z))
                        bleiben.push_back(z);
                e.curplanung = bleiben;
            }
            return e;
        };
        sales::postcosting::setNachkalkDienste(std::move(dienste));
    }
    void TearDown() override {
        // The double captures this, so it must not outlive the fixture.
        sales::postcosting::setNachkalkDienste({});
        Basis::TearDown();
    }

public:
    std::map<qint64, sales::postcosting::NachkalkErgebnis> antworten;
    std::vector<sales::postcosting::NachkalkAufruf> aufrufe;
};
using NachkalkTenant = NachkalkTenantAuf<>;

}  // namespace mivo::test
