#include "masters/exchange/VcardLand.h"

#include "masters/AdressSeiteRegeln.h"
#include "platform/db/Database.h"
#include "schema/Fields.h"

namespace mivo::masters::exchange {

namespace {

bool istKuerzel(const QString& t) {
    if (t.isEmpty() || t.size() > 3)
        return false;
    for (const QChar c : t)
        if (!c.isLetter())
            return false;
    return true;
}

}  // namespace

VcardLand vcardLand(db::Database& db, const QString& text) {
    const QString t = text.simplified();
    VcardLand out;
    if (t.isEmpty())
        return out;
    if (db.tableExists(QString::fromLatin1(fields::isoland::kTable))) {
        std::optional<IsoLand> l = landNachKuerzel(db, t);
        if (!l)
            l = landNachName(db, t);
        if (l && !l->kuerzel.isEmpty()) {
            out.kuerzel = l->kuerzel;
            out.name = l->name;
            return out;
        }
    }
    if (istKuerzel(t)) {
        out.kuerzel = t.toUpper();
        return out;
    }
    out.name = t;
    out.hinweis = QStringLiteral("Das Land „%1“ steht nicht in der Ländertabelle: es wurde als Ländername übernommen, "
                                 "das Länderkürzel ist leer geblieben.")
                      .arg(t);
    return out;
}

}  // namespace mivo::masters::exchange
