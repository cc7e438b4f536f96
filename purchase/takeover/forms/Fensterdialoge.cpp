/*
 * Builds the sets of callbacks through which the take-over code asks the user for a folder or for
 * suppliers. Building a set opens no window; a picker appears when its callback is called, and an
 * empty optional tells the caller that no choice was made.
 */
#include "purchase/takeover/forms/Fensterdialoge.h"

#include "frame/core/AppContext.h"
#include "masters/forms/OrdnerForm.h"
#include "platform/db/Database.h"
#include "purchase/takeover/Lieferantenliste.h"
#include "purchase/takeover/forms/Lieferantenauswahl.h"

#include <QPointer>
#include <QWidget>

namespace mivo::purchase::takeover::forms {

namespace {

std::function<std::optional<QString>(int)> ordnerPicker(QWidget* parent) {
    // QPointer turns null once the widget is destroyed, so a callback that outlives its window
    // opens the picker without a parent instead of using a dangling pointer.
    QPointer<QWidget> eltern(parent);
    return [eltern](int typ) -> std::optional<QString> {
        masters::OrdnerAufruf a;
        a.ntype = typ;
        a.lnocheck = true;
        masters::OrdnerErgebnis v;
        v.ckey = frame::appContext().nav.akt_ckey;
        const masters::OrdnerErgebnis e = masters::ordner(a, v, eltern.data());
        if (e.labort || e.ckey.trimmed().isEmpty())
            return std::nullopt;
        return e.ckey.trimmed();
    };
}

}  // namespace

Dialoge uebernahmeDialoge(QWidget* parent) {
    Dialoge d;
    d.ordner = ordnerPicker(parent);
    QPointer<QWidget> eltern(parent);
    d.lieferanten = [eltern]() -> std::optional<std::vector<qint64>> {
        // Looked up on every call, so the suppliers come from the tenant database open at that
        // moment; without one the result is the same as a cancelled picker.
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant)
            return std::nullopt;
        return lieferantenWaehlen(QStringLiteral("Preisanfrage auch an folgende Lieferanten stellen:"), lieferantenInOrdnern(*tenant), eltern.data());
    };
    return d;
}

WeitereDialoge weitereDialoge(QWidget* parent) {
    WeitereDialoge d;
    QPointer<QWidget> eltern(parent);
    d.lieferanten = [eltern](const QString& text, const std::vector<Lieferantenzeile>& zeilen) {
        return lieferantenWaehlen(text, zeilen, eltern.data());
    };
    return d;
}

ArtikelbelegDialoge artikelbelegDialoge(QWidget* parent) {
    ArtikelbelegDialoge d;
    d.ordner = ordnerPicker(parent);
    return d;
}

}  // namespace mivo::purchase::takeover::forms
