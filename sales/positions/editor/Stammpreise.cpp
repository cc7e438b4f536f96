#include "sales/positions/editor/Stammpreise.h"

#include "articles/KalkDienste.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/Value.h"
#include "sales/positions/Preisblock.h"
#include "sales/positions/editor/Puffer.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;

namespace {
QString n(const char* feld) { return QString::fromUtf8(feld); }
}  // namespace

bool preisAusStammdaten(PositionEdit& edit) {
    db::Cursor& pos = edit.position();
    const qint64 stamm = pos.value(n(P::adt_nartid2)).toInt();
    if (stamm <= 0)
        return false;
    try {
        const Decimal preis = articles::dienst(vkPreisDienst(), "vkpreis")(
            edit.session(), stamm, pos.value(n(P::adt_nmenge)).toDecimal(), pos.value(n(P::adt_naufid)).toInt());
        pos.setValue(n(P::adt_nvko), db::Value::numeric(preis, 2));
        return true;
    } catch (const articles::DienstFehlt& f) {
        frame::basemsgbox(f.text(), frame::ButtonsOk | frame::IconExclamation, QStringLiteral("mivo"));
        return false;
    }
}

bool preisInStammdaten(PositionEdit& edit) {
    db::Cursor& pos = edit.position();
    const qint64 stamm = pos.value(n(P::adt_nartid2)).toInt();
    if (stamm <= 0)
        return false;
    if (frame::basemsgbox(QStringLiteral("Möchten Sie diesen Preis wirklich in den Artikelstammdaten eintragen?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Speichern in Artikelstammdaten")) !=
        frame::ResultYes)
        return false;
    const Decimal preis = pos.value(n(P::adt_nvko)).toDecimal();
    db::Cursor& artikel = puffer::zeile(edit.session(), F::artikel::kTable, stamm);
    const int stellen = artikel.fields()[std::size_t(artikel.fieldIndex(n(F::artikel::art_nvk)))].decimals;
    artikel.setValue(n(F::artikel::art_nvk), db::Value::numeric(preis, stellen));
    return true;
}

}  // namespace mivo::sales
