#include "articles/bom/Beschichtungen.h"

#include "articles/Rechnen.h"
#include "articles/bom/Zeilenregeln.h"
#include "frame/data/SaveRoutine.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace stb = mivo::fields::stbeschichtungen;
namespace bes = mivo::fields::beschichtung;
using namespace rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

struct Katalogeintrag {
    int art = 0;
    Decimal preis;
};

std::optional<Katalogeintrag> eintrag(db::Database& db, qint64 besid) {
    if (besid == 0)
        return std::nullopt;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", bes::bes_nart, bes::bes_npreis,
                                      bes::kTable, bes::bes_nid)
                              .arg(db.falseLiteral()),
                          {besid});
    if (!q.next())
        return std::nullopt;
    return Katalogeintrag{q.value(0).toInt(), db::fromVariant(q.value(1)).toDecimal()};
}

// The quantity of one coating per unit of the line, by the coating's kind.
Decimal menge(int art, const Decimal& ngew, const Decimal& ngew2, const Decimal& flaeche) {
    return mengeJeEinheit(art, gewicht(ngew, ngew2), flaeche, ngew);
}

}  // namespace

Decimal mengeJeEinheit(int art, const Decimal& gewicht, const Decimal& flaeche, const Decimal& sonst) {
    if (art <= 1)
        return gewicht;
    if (art == 2 || art == 3)
        return flaeche;
    return sonst;
}

std::optional<Decimal> beschichtungsPreis(db::Database& db, qint64 besid) {
    const auto e = eintrag(db, besid);
    return e ? std::optional<Decimal>(e->preis) : std::nullopt;
}

Beschichtungsstand beschichtungAufrollen(db::DataSession& session, qint64 stuid, const Decimal& flaeche,
                                         const Decimal& zeilenFlaeche, const Seitenpuffer& puffer) {
    Beschichtungsstand st;
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l || stuid == 0 || !l->locateById(stuid))
        return st;
    db::Database& db = session.database();
    db::Cursor* zeilen = session.cursor(kBeschichtungsZeilen);
    if (!zeilen)
        zeilen = &session.openTable(n(stb::kTable), kBeschichtungsZeilen, db::OpenSpec::byKey(n(stb::stb_nstuid), stuid));
    else if (!zeilen->hasPendingChanges())
        zeilen->requery({stuid});
    const Decimal ngew = l->value(n(stu::stu_ngew)).toDecimal(), ngew2 = l->value(n(stu::stu_ngew2)).toDecimal();

    QHash<qint64, std::optional<Katalogeintrag>> katalog;
    const auto nachschlagen = [&](qint64 id) -> const std::optional<Katalogeintrag>& {
        auto it = katalog.find(id);
        if (it == katalog.end())
            it = katalog.insert(id, eintrag(db, id));
        return *it;
    };

    const int besFeld = zeilen->fieldIndex(n(stb::stb_nbesid)), mengeFeld = zeilen->fieldIndex(n(stb::stb_nmenge));
    const int preisFeld = zeilen->fieldIndex(n(stb::stb_npreis)), zeileFeld = zeilen->fieldIndex(n(stb::stb_nstuid));
    Decimal summe;
    for (int r = 0; r < zeilen->rowCount(); ++r) {
        if (zeilen->rowAt(r).deleted || zeilen->value(r, zeileFeld).toInt() != stuid)
            continue;
        st.mehrere = true;
        const auto& k = nachschlagen(zeilen->value(r, besFeld).toInt());
        const Decimal m = runden(k ? menge(k->art, ngew, ngew2, zeilenFlaeche) : Decimal(), 3);
        if (zeilen->value(r, mengeFeld).toDecimal() != m) {
            zeilen->setValue(r, mengeFeld, db::Value::numeric(m, 3));
            zeilen->go(r);
            frame::mivo_tblupdate(session, kBeschichtungsZeilen);
        }
        summe = add(summe, mul(m, zeilen->value(r, preisFeld).toDecimal()));
    }

    if (st.mehrere) {
        st.faktor = Decimal(1);
        st.preis = runden(summe, 2);
    } else {
        const auto& k = nachschlagen(l->value(n(stu::stu_nbesid)).toInt());
        st.faktor = k ? menge(k->art, ngew, ngew2, flaeche) : Decimal();
        st.preis = l->value(n(stu::stu_nbeschichtung)).toDecimal();
    }
    bool geaendert = false;
    const auto setzen = [&](const char* feld, const Decimal& wert) {
        const int i = l->fieldIndex(n(feld));
        const int stellen = l->fields()[std::size_t(i)].decimals;
        const Decimal w = runden(wert, stellen);
        if (l->value(l->position(), i).toDecimal() != w) {
            l->setValue(l->position(), i, db::Value::numeric(w, stellen));
            geaendert = true;
        }
    };
    setzen(stu::stu_nbfaktor, st.faktor);
    if (st.mehrere) {
        setzen(stu::stu_nbeschichtung, st.preis);
        if (geaendert)
            frame::mivo_tblupdate(session, puffer.stueckliste);
    }
    return st;
}

}  // namespace mivo::articles::bom
