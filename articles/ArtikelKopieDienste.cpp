/*
 * Keeps one process-wide slot per service type, filled through a setter and read back through a
 * getter. A slot nobody has filled holds an empty std::function, so a caller must test it before
 * calling.
 */
#include "articles/ArtikelKopieDienste.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::articles {

DienstNichtVerfuegbar::DienstNichtVerfuegbar(const QString& funktion)
    : std::runtime_error(QStringLiteral("%1 nicht verfügbar").arg(funktion).toStdString()) {}

namespace {
// The static exists once per instantiation, so the type alone picks the slot: setter and getter
// must name the same Fn.
template <class Fn>
Fn& ablage() {
    static Fn fn;
    return fn;
}
}  // namespace

void setStuecklisteAlsUnterpositionen(StuecklisteAlsUnterpositionen fn) {
    ablage<StuecklisteAlsUnterpositionen>() = std::move(fn);
}
const StuecklisteAlsUnterpositionen& stuecklisteAlsUnterpositionen() { return ablage<StuecklisteAlsUnterpositionen>(); }

void setPositionsEditor(PositionsEditor fn) { ablage<PositionsEditor>() = std::move(fn); }
const PositionsEditor& positionsEditor() { return ablage<PositionsEditor>(); }

namespace {
// The lambdas look at the slot when called, so a later registration still counts.
const hooks::Declaration kHooks("articles",
                                {{"stuecklisteAlsUnterpositionen", [] { return static_cast<bool>(stuecklisteAlsUnterpositionen()); }},
                                 {"positionsEditor", [] { return static_cast<bool>(positionsEditor()); }}});
}  // namespace

}  // namespace mivo::articles
