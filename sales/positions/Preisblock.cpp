#include "sales/positions/Preisblock.h"

#include "articles/KalkDienste.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"


namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::artikel;

namespace {
VkPreisDienst& registriert() {
    static VkPreisDienst dienst;
    return dienst;
}
}  // namespace

void setVkPreisDienst(VkPreisDienst dienst) { registriert() = std::move(dienst); }
const VkPreisDienst& vkPreisDienst() { return registriert(); }

namespace {
const hooks::Declaration kHooks("sales", {{"vkpreis", [] { return static_cast<bool>(vkPreisDienst()); }}});
}  // namespace

Preisblock preisblock(const PositionsPreisDaten& d) {
    Preisblock b;
    PreisEingabe e = d.preis;
    e.mitLeistungsstand = rechnungMitLeistungsstand(d.rgtyp);
    b.stueckpreis = stueckpreis(e);
    b.gesamtwert = zeilenwert(b.stueckpreis, d.menge);
    b.materialwert = d.materialwert;
    b.mindestpreis = d.stammartikel != 0 ? d.mindestpreis : Decimal(0);
    b.stammpreis = d.stammartikel != 0 ? d.stammpreis : Decimal(0);
    b.kalkpreis = d.kalkpreis;
    b.grundpreisEditierbar = b.fixEditierbar = b.transportEditierbar = !d.zwischensumme;
    b.transportSichtbar = !d.alternativ && !d.storniert && !d.intern && d.eltern == 0 && !d.zwischensumme;
    b.leistungsstandSichtbar = (d.auftragsart == 13 || d.auftragsart == 51) && e.mitLeistungsstand;
    b.leistungsstandEditierbar = b.leistungsstandSichtbar && !d.zwischensumme;
    b.stammTasten = d.stammartikel != 0;
    return b;
}

void stammpreiseLaden(db::DataSession& session, PositionsPreisDaten& d) {
    d.mindestpreis = Decimal(0);
    d.stammpreis = Decimal(0);
    if (d.stammartikel == 0)
        return;
    const QString alias = QStringLiteral("preisblock_artikel");
    db::Cursor& c = session.select(alias, db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::art_nmivk, A::kTable, A::art_nid),
                                   {d.stammartikel});
    if (c.rowCount() > 0)
        d.mindestpreis = c.value(0, 0).toDecimal();
    session.close(alias);
    d.stammpreis = articles::dienst(vkPreisDienst(), "vkpreis")(session, d.stammartikel, d.menge, d.beleg);
}

}  // namespace mivo::sales
