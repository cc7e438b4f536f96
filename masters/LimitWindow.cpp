#include "masters/LimitWindow.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/expr/Functions.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::masters {

namespace {

using db::Decimal;

Decimal exact(std::optional<Decimal> d) { return d.value_or(Decimal()); }

class Unavailable : public LimitWindow {
public:
    void setBusy(bool) override {}
    void show(const LimitWindowValues&) override {
        frame::nichtVerfuegbar("limitWindow", QStringLiteral("Das Fenster „Limitüberprüfung“ ist in diesem Programm nicht verfügbar."),
                               frame::IconExclamation);
    }
};

LimitWindow*& registered() {
    static LimitWindow* window = nullptr;
    return window;
}

}  // namespace

Decimal LimitWindowValues::differenz() const {
    const Decimal exposure =
        exact(Decimal::sub(exact(Decimal::add(exact(Decimal::add(offeneAuftraege, offeneLieferscheine)), offeneRechnungen)),
                           offeneGutschriften));
    return exact(Decimal::sub(limit, exposure));
}

bool LimitWindowValues::ueberschritten() const { return differenz().sign() < 0; }

QString LimitWindowValues::hinweis() const {
    if (!gueltigBis.isValid())
        return {};
    const qint64 n = today.daysTo(gueltigBis);
    if (n < 0)
        return QStringLiteral("Kreditlimit ist nicht mehr gültig");
    if (n == 0)
        return QStringLiteral("Kreditlimit läuft heute ab");
    if (n <= 6)
        return QStringLiteral("Kreditlimit läuft in ") + QString::number(n) + QStringLiteral(" Tagen ab");
    return {};
}

QString LimitWindowValues::betrag(const Decimal& amount) const {
    if (betraegeVerborgen)
        return QStringLiteral("*");
    return expr::fn::transformNumber(amount, QStringLiteral("###,###,###.## €")).trimmed();
}

void setLimitWindow(LimitWindow* window) { registered() = window; }

LimitWindow& limitWindow() {
    static Unavailable unavailable;
    return registered() ? *registered() : unavailable;
}

namespace {
const hooks::Declaration kHooks("masters", {{"limitWindow", [] { return registered() != nullptr; }}});
}  // namespace

}  // namespace mivo::masters
