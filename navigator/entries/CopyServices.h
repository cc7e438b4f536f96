#pragma once

#include <QString>
#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::navigator::entries {

// The supplier's price row of an article as a purchase position takes it; both empty when
// the supplier has none.
struct SupplierPrice {
    QString cartnr;  // the supplier's article number
    QString ckbez;   // the supplier's short text
};

// Services of other subsystems a copy calls, registered at start by their owners. They write
// through the caller's session inside the entry's transaction and throw on failure, so that
// the entry is rolled back whole. A copy that needs a missing one says "<name> nicht verfügbar"
// and writes nothing.
struct CopyServices {
    // `copycalculation`: the stored calculation of a sales document onto its copy.
    std::function<void(db::DataSession&, qint64 source, qint64 copy)> copycalculation;
    // `pos_kopieren`: a sales position's own dependent data (calculation when asked, bill of
    // material, work steps, side record).
    std::function<void(db::DataSession&, qint64 newPosition, qint64 sourcePosition, bool calculation)> posKopieren;
    // `copy_artikel`: the article's data, set times, bill of material and texts onto the copy;
    // the copy's short text gets " - Kopie".
    std::function<void(db::DataSession&, qint64 source, qint64 copy)> copyArtikel;
    // `preis_suchen`: the supplier's price row of the article.
    std::function<SupplierPrice(db::DataSession&, qint64 article, qint64 supplier)> preisSuchen;
    // The journal (`SaveChangeIntoJournal`): a change text and its action for one row.
    std::function<void(db::DataSession&, const QString& table, qint64 id, const QString& change, const QString& action)> journal;
};
void setCopyServices(CopyServices services);
const CopyServices& copyServices();

// "<name> nicht verfügbar"
QString serviceMissingText(const QString& name);

}  // namespace mivo::navigator::entries
