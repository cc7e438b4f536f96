/*
 * Holds three replaceable callbacks through which lookup boxes reach the registry rows, the picker
 * and the entry forms. Each setter replaces the previous callback, and each call checks for an
 * empty one first: an unknown type gives no row silently, while picking and opening tell the user
 * and report nothing done.
 */
#include "ui/base/entryparts/LookupRegistry.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::ui {

namespace {
// Created at first use, so a setter or a query running during static initialisation finds a
// constructed object.
LookupTypeSource& typeSource() {
    static LookupTypeSource source;
    return source;
}
LookupPicker& picker() {
    static LookupPicker p;
    return p;
}
LookupEntryOpener& opener() {
    static LookupEntryOpener o;
    return o;
}
}  // namespace

void setLookupTypeSource(LookupTypeSource source) { typeSource() = std::move(source); }

std::optional<LookupTypeRow> lookupTypeRow(int typeCode) {
    if (!typeSource())
        return std::nullopt;
    return typeSource()(typeCode);
}

void setLookupPicker(LookupPicker p) { picker() = std::move(p); }
const LookupPicker& lookupPicker() { return picker(); }

std::optional<LookupPick> navigatorPick(const LookupPickRequest& request, const QString& was) {
    if (!picker()) {
        frame::nichtVerfuegbar("lookupPicker", QStringLiteral("%1 nicht verfügbar").arg(was), frame::IconExclamation);
        return std::nullopt;
    }
    return picker()(request);
}

void setLookupEntryOpener(LookupEntryOpener o) { opener() = std::move(o); }

bool openLookupEntry(const LookupOpenCall& call) {
    if (!opener()) {
        frame::nichtVerfuegbar("lookupEntryOpener", QStringLiteral("nicht verfügbar"), frame::IconExclamation, QStringLiteral("mivo"));
        return false;
    }
    return opener()(call);
}

namespace {
// The lambdas look at the callbacks when they are called, so a callback registered later is still
// seen.
const hooks::Declaration kHooks("ui", {{"lookupTypeSource", [] { return static_cast<bool>(typeSource()); }},
                                       {"lookupPicker", [] { return static_cast<bool>(picker()); }},
                                       {"lookupEntryOpener", [] { return static_cast<bool>(opener()); }}});
}  // namespace

}  // namespace mivo::ui
