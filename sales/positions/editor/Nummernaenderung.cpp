#include "sales/positions/editor/Nummernaenderung.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/Positionsnummern.h"
#include "sales/positions/editor/Puffer.h"
#include "schema/Fields.h"

#include <map>
#include <set>

namespace mivo::sales {

namespace P = mivo::fields::auftragdetail;

int positionsnummerGeaendert(PositionEdit& edit, const QString& alt, const QString& neu) {
    const QString von = alt.trimmed(), nach = neu.trimmed();
    if (von.isEmpty() || nach.isEmpty() || von == nach)
        return 0;
    db::DataSession& s = edit.session();
    const qint64 adtid = edit.position().id();
    const qint64 aufid = edit.naufid != 0 ? edit.naufid : edit.position().value(QString::fromUtf8(P::adt_naufid)).toInt();
    // The numbers as the buffers hold them, so that a second change in this editor finds the
    // sub-positions the first one renumbered.
    std::vector<qint64> unter;
    for (const qint64 id : puffer::mitWert(s, P::kTable, P::adt_naufid, aufid))
        if (id != adtid && istUnterposition(von, puffer::wert(s, P::kTable, id, P::adt_npos).toString()))
            unter.push_back(id);
    if (unter.empty())
        return 0;
    if (frame::basemsgbox(QStringLiteral("Sollen die untergeordneten Positionen auch neu nummeriert werden?\n"
                                         "Die Änderung wird mit der Position gespeichert."),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) != frame::ResultYes)
        return 0;
    // Each row is renumbered in the buffer that already holds it; every buffer of positions
    // keeps its current row.
    std::map<db::Cursor*, int> zeilen;
    for (const QString& alias : s.aliases())
        if (db::Cursor* c = s.cursor(alias); c && c->table() && c->table()->name == QString::fromUtf8(P::kTable))
            zeilen.emplace(c, c->position());
    std::set<db::Cursor*> halter;
    for (const qint64 id : unter)
        halter.insert(&puffer::zeile(s, P::kTable, id));
    int geaendert = 0;
    for (db::Cursor* c : halter)
        geaendert += unterpositionenUmnummerieren(*c, von, nach);
    for (const auto& [c, zeile] : zeilen)
        if (zeile >= 0)
            c->go(zeile);
    return geaendert;
}

}  // namespace mivo::sales
