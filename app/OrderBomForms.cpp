#include "app/OrderBomForms.h"

#include "app/EntryFormSetup.h"
#include "purchase/orderbom/Stuecklistenarten.h"
#include "purchase/orderbom/forms/StuecklisteForm.h"

namespace mivo::app {

void registerOrderBomForms() {
    for (const QString& name : {QStringLiteral("stueckliste"), QStringLiteral("stueckliste2")})
        nav::registerEntryForm(name, [](const nav::EntryFormCall& call) {
            const auto arg = [&](int i) { return call.args.value(i).toLongLong(); };
            // Opened modally from the sales forms: they wait for it.
            return showEntryForm(std::make_unique<purchase::orderbom::StuecklisteForm>(
                                     entryFormSetup(QStringLiteral("stueckliste"), purchase::orderbom::kTypStueckliste), arg(0), arg(1), arg(2), arg(3)),
                                 true);
        });
}

}  // namespace mivo::app
