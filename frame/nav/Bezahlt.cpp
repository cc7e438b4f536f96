#include "frame/nav/Bezahlt.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"

#include <QString>

#include <map>
#include <set>

namespace mivo::nav {

namespace {

std::map<int, BezahltDienst>& dienste() {
    static std::map<int, BezahltDienst> d;
    return d;
}

const hooks::Declaration kHooks("nav::bezahlt", {{"rechnungen", [] { return bezahltVerfuegbar(13); }},
                                                 {"eingangsrechnungen", [] { return bezahltVerfuegbar(32); }},
                                                 {"eingangsgutschriften", [] { return bezahltVerfuegbar(1032); }},
                                                 {"gutschriften", [] { return bezahltVerfuegbar(51); }}});

// The hook's name in the catalog above; another list type has none.
QString hookName(int listType) {
    switch (listType) {
    case 13: return QStringLiteral("rechnungen");
    case 32: return QStringLiteral("eingangsrechnungen");
    case 1032: return QStringLiteral("eingangsgutschriften");
    case 51: return QStringLiteral("gutschriften");
    default: return QStringLiteral("bezahlt %1").arg(listType);
    }
}

}  // namespace

void setBezahltDienst(int listType, BezahltDienst dienst) { dienste()[listType] = std::move(dienst); }

bool bezahltVerfuegbar(int listType) {
    const auto it = dienste().find(listType);
    return it != dienste().end() && it->second;
}

int bezahltSetzen(int listType, const std::vector<qint64>& ids, const BezahltFortschritt& fortschritt) {
    if (!bezahltVerfuegbar(listType)) {
        frame::nichtVerfuegbar(hookName(listType), QStringLiteral("Bezahlt setzen ist für diese Liste nicht verfügbar"),
                               frame::IconExclamation);
        return 0;
    }
    // Each entry once, however often the list names it.
    std::vector<qint64> eintraege;
    std::set<qint64> gesehen;
    for (qint64 id : ids)
        if (id > 0 && gesehen.insert(id).second)
            eintraege.push_back(id);
    if (eintraege.empty()) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie die Rechnungen aus, die auf bezahlt gesetzt werden sollen!"),
                          frame::IconExclamation);
        return 0;
    }
    if (frame::basemsgbox(QStringLiteral("Wirklich %1 Rechnungen bzw. Gutschriften auf bezahlt setzen ?").arg(eintraege.size()),
                          frame::ButtonsYesNo | frame::IconQuestion) != frame::ResultYes)
        return 0;
    const BezahltDienst& dienst = dienste()[listType];
    int weitergegeben = 0;
    for (int i = 0; i < int(eintraege.size()); ++i) {
        if (fortschritt && !fortschritt(i, int(eintraege.size())))
            break;
        dienst(eintraege[std::size_t(i)]);
        ++weitergegeben;
    }
    return weitergegeben;
}

}  // namespace mivo::nav
