#include "sales/positions/editor/Staffelpreise.h"

#include "articles/KalkDienste.h"
#include "articles/Rechnen.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/Value.h"
#include "sales/positions/editor/PositionDienste.h"
#include "schema/Fields.h"

#include <stdexcept>

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace R = articles::rechnen;

namespace {

QString n(const char* field) { return QString::fromUtf8(field); }
const Decimal kHundert(100);

}  // namespace

std::optional<StaffelWerte> staffelAbleiten(const Decimal& grundpreis, StaffelFeld feld, const Decimal& wert) {
    if (grundpreis.isZero())
        return std::nullopt;
    if (feld == StaffelFeld::Prozent || wert.isZero()) {
        const Decimal prozent = feld == StaffelFeld::Prozent ? wert : Decimal();
        return StaffelWerte{R::runden(R::div(R::mul(grundpreis, R::sub(kHundert, prozent)), kHundert), 2), prozent};
    }
    const Decimal anteil = R::runden(R::div(wert, R::div(grundpreis, kHundert)), 2);
    return StaffelWerte{wert, R::sub(kHundert, anteil)};
}

void staffelpreis(PositionEdit& edit, int stufe, StaffelFeld feld, const Decimal& wert) {
    static const char* const preise[] = {P::adt_nvk1, P::adt_nvk2, P::adt_nvk3, P::adt_nvk4, P::adt_nvk5,
                                         P::adt_nvk6, P::adt_nvk7, P::adt_nvk8, P::adt_nvk9};
    static const char* const prozente[] = {P::adt_nproz1, P::adt_nproz2, P::adt_nproz3, P::adt_nproz4, P::adt_nproz5,
                                           P::adt_nproz6, P::adt_nproz7, P::adt_nproz8, P::adt_nproz9};
    if (stufe < 1 || stufe > 9)
        throw std::out_of_range("Staffel außerhalb 1 bis 9");
    db::Cursor& pos = edit.position();
    const QString preisFeld = n(preise[stufe - 1]), prozentFeld = n(prozente[stufe - 1]);
    pos.setValue(feld == StaffelFeld::Preis ? preisFeld : prozentFeld, db::Value::numeric(wert, 2));
    const std::optional<StaffelWerte> w = staffelAbleiten(pos.value(n(P::adt_nvko)).toDecimal(), feld, wert);
    if (!w)
        return;
    pos.setValue(preisFeld, db::Value::numeric(w->preis, 2));
    pos.setValue(prozentFeld, db::Value::numeric(w->prozent, 2));
}

std::optional<StaffelLayout> staffelseiteAktivieren(PositionEdit& edit, bool staffelAlt) {
    if (staffelAlt)
        return StaffelLayout::AeltereTafel;
    try {
        articles::dienst(positionDienste().staffelpreise, "staffelpreise")(edit);
        return StaffelLayout::Raster;
    } catch (const articles::DienstFehlt& f) {
        frame::basemsgbox(f.text(), frame::ButtonsOk | frame::IconExclamation);
        return std::nullopt;
    }
}

std::optional<StaffelLayout> staffelseiteAktivieren(PositionEdit& edit) {
    return staffelseiteAktivieren(
        edit, frame::gettestsetting(QStringLiteral("Änderungen Staffelpreise vom 27.05.2015")).trimmed() != u"0");
}

}  // namespace mivo::sales
