/*
 * Checks a typed conversion factor as text, without converting it to a number, and passes price
 * recalculation on to a routine registered at run time. The routine sits in one process-wide slot
 * that registering replaces; while the slot is empty, the recalculation fails with a message.
 */
#include "masters/catalogues/Waehrung.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"

#include <QRegularExpression>

namespace mivo::masters::catalogues {

QString waehrungFaktorFehler(const QString& eingabe) {
    QString text = eingabe.trimmed();
    // An empty entry passes as no error, so a caller that needs a factor has to test for it
    // itself.
    if (text.isEmpty())
        return {};
    // German thousands points go; the comma (or a single point) separates the decimals.
    if (text.contains(QLatin1Char(',')))
        text = text.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression zahl(QStringLiteral("^[-+]?(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = zahl.match(text);
    if (!m.hasMatch())
        return QStringLiteral("Der Umrechnungsfaktor ist keine Zahl.");
    if (m.captured(2).size() > 6)
        return QStringLiteral("Der Umrechnungsfaktor darf höchstens 6 Nachkommastellen haben.");
    // Leading zeros don't count as places: "000000012,5" becomes "12" before the point and passes,
    // while "123456789" has nine places and is refused.
    QString vorne = m.captured(1);
    while (vorne.size() > 1 && vorne.startsWith(QLatin1Char('0')))
        vorne.remove(0, 1);
    if (vorne.size() > 8)
        return QStringLiteral("Der Umrechnungsfaktor ist zu groß.");
    return {};
}

namespace {
// The function-local static is built on first use, so registering works even during static
// initialisation of another source file.
WaehrungsPreislauf& preislauf() {
    static WaehrungsPreislauf lauf;
    return lauf;
}
const hooks::Declaration kHooks("masters::catalogues", {{"waehrungsPreislauf", [] { return static_cast<bool>(preislauf()); }}});
}  // namespace

void setWaehrungsPreislauf(WaehrungsPreislauf lauf) { preislauf() = std::move(lauf); }

bool waehrungsPreiseNeuBerechnen(db::Database& database, qint64 waehrung, QString& fehler) {
    if (!preislauf()) {
        fehler = frame::nichtVerfuegbarText("waehrungsPreislauf", QStringLiteral("Die Neuberechnung der Artikelpreise ist nicht verfügbar."));
        return false;
    }
    return preislauf()(database, waehrung, fehler);
}

}  // namespace mivo::masters::catalogues
