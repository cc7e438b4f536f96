/*
 * Extends the delete list `curloeschen` from the top-level lines to everything the tree shows
 * beneath them. `loeschlisteAufbauen` supplies the top rows; each line is then resolved into
 * `curStckl`, copied into plain structures and appended row by row. `curStckl` is made afresh for
 * each line that is resolved, so its rows have to be taken over before the next line's turn. At
 * the end the list stands on the row it stood on before the additions.
 */
#include "articles/bom/Baumloeschliste.h"

#include "articles/ArtikelArt.h"
#include "articles/bom/Aufloesung.h"
#include "articles/bom/Zeilenliste.h"
#include "articles/bom/Zeilenoperationen.h"
#include "articles/bom/Zeilenpreise.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <vector>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace art = mivo::fields::artikel;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

struct Unterzeile {
    qint64 id = 0, komponente = 0;
    QString pos, text;
    db::Value menge, hoch, breit;
    Decimal preis;
};

}  // namespace

void baumLoeschlisteAufbauen(db::DataSession& session, qint64 owner, qint64 markiert, bool ekVerborgen) {
    loeschlisteAufbauen(session, markiert, true);
    db::Cursor* c = session.cursor(QStringLiteral("curloeschen"));
    const db::Cursor* liste = session.cursor(kCurStueckliste);
    if (!c || !liste)
        return;
    // Appending moves the current row, so the position set up by `loeschlisteAufbauen` is kept for
    // the end.
    const int aktuell = c->position();
    const bool kalkulation = artikelArt(session, owner) == kArtKalkulation;
    struct Oben {
        qint64 id, komponente;
        QString pos;
        Decimal menge;
    };
    std::vector<Oben> oben;
    // Rows marked as deleted in the line cursor are left out, so nothing is listed beneath them.
    for (int r = 0; r < liste->rowCount(); ++r)
        if (!liste->rowAt(r).deleted)
            oben.push_back({liste->value(r, liste->fieldIndex(n(stu::stu_nid))).toInt(), liste->value(r, liste->fieldIndex(n(stu::stu_nuartid))).toInt(),
                            liste->value(r, liste->fieldIndex(n(stu::stu_cpos))).toString().trimmed(),
                            liste->value(r, liste->fieldIndex(QStringLiteral("menge"))).toDecimal()});

    db::Database& db = session.database();
    // Gives an article's number and short text, trimmed; both are empty for id 0 and for an
    // article that is deleted or not found. It runs one query per call.
    const auto stamm = [&db](qint64 id) -> std::pair<QString, QString> {
        if (id == 0)
            return {};
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", art::art_nnr, art::art_ckbez,
                                          art::kTable, art::art_nid)
                                  .arg(db.falseLiteral()),
                              {id});
        return q.next() ? std::pair{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()} : std::pair<QString, QString>{};
    };
    for (const Oben& o : oben) {
        // A calculation reads its stored sub-lines, which all carry level 1 here and so pass the
        // level filter below.
        if (kalkulation)
            rekursion_stl(session, 1, o.id, o.pos);
        else {
            if (o.komponente == 0)
                continue;  // a free-text line has nothing beneath it
            // The line's position becomes the prefix of every path, and its quantity scales the
            // quantities beneath. Set times are switched off because only `curStckl` is read, and
            // a cycle goes to the error log without a message to the user.
            RekursionAufruf e;
            e.artikel = o.komponente;
            e.menge = o.menge;
            e.ohneZeiten = true;
            e.praefix = o.pos;
            e.kreisMelden = false;
            rekursion(session, e);
        }
        const db::Cursor* s = session.cursor(n(kCurStckl));
        if (!s)
            continue;
        const auto f = [s](const char* name) { return s->fieldIndex(n(name)); };
        const int sStufe = s->fieldIndex(QStringLiteral("stufe")), sPfad = s->fieldIndex(QStringLiteral("struktpos"));
        std::vector<Unterzeile> zeilen;
        for (int r = 0; r < s->rowCount(); ++r) {
            // An explosion starts at level 0 with the component's own lines. If the component
            // holds B and B holds C, B arrives with level 0 and is dropped, while C has level 1
            // and is listed. Without a level column no row is taken.
            if (sStufe < 0 || s->value(r, sStufe).toInt() < 1)
                continue;
            Unterzeile u;
            u.id = s->value(r, f(stu::stu_nid)).toInt();
            u.komponente = s->value(r, f(stu::stu_nuartid)).toInt();
            u.pos = s->value(r, sPfad).toString().trimmed();  // the explosion's path under the line's position
            u.text = s->value(r, f(stu::stu_cartbez)).toString().trimmed();
            u.menge = s->value(r, f(stu::stu_nmenge));
            u.hoch = s->value(r, f(stu::stu_nhoch));
            u.breit = s->value(r, f(stu::stu_nbreit));
            // The price is rolled up for a quantity of 1, so it is a unit price whatever the row's
            // quantity is.
            u.preis = ekVerborgen ? Decimal()
                                  : aufrollen(s->value(r, f(stu::stu_npreis)).toDecimal(), s->value(r, f(stu::stu_nkalk4)).toDecimal(),
                                              s->value(r, f(stu::stu_nkalk1)).toDecimal(), Decimal(1))
                                        .S;
            zeilen.push_back(std::move(u));
        }
        // The values are written to the row just appended, so `append` has to come first for every
        // entry.
        for (const Unterzeile& u : zeilen) {
            const auto [nr, kbez] = stamm(u.komponente);
            c->append();
            c->setValue(QStringLiteral("auswahl"), db::Value(false));
            c->setValue(QStringLiteral("pos"), db::Value(u.pos));
            c->setValue(QStringLiteral("nr"), db::Value(nr));
            // The line's own text wins; the article's short text only fills in when that is empty.
            c->setValue(QStringLiteral("bezeichnung"), db::Value(u.text.isEmpty() ? kbez : u.text));
            c->setValue(QStringLiteral("Menge"), u.menge);
            c->setValue(QStringLiteral("Preis"), db::Value::numeric(u.preis, 4));
            c->setValue(QStringLiteral("länge"), u.hoch);
            c->setValue(QStringLiteral("breite"), u.breit);
            c->setValue(n(stu::stu_nid), db::Value(u.id));
            c->setValue(QStringLiteral("lFett"), db::Value(false));
        }
    }
    // A position outside the list, such as −1 when there was no current row, leads to the first
    // row.
    if (aktuell >= 0 && aktuell < c->rowCount())
        c->go(aktuell);
    else
        c->first();
}

}  // namespace mivo::articles::bom
