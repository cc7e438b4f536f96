/*
 * Turns what a user types on a bill line into stored values and back, and passes a changed
 * quantity on to what depends on it. The text and number helpers are pure functions; the lookups
 * for cost types and certificates read the database and give nullopt when the line should keep its
 * value. A quantity change runs through LetzteMengen, which remembers the last quantity other than
 * 0, into mengeAendern, which writes to the session's buffers and leaves the commit to the form's
 * save.
 */
#include "articles/bom/Zeilenfelder.h"

#include "articles/Rechnen.h"
#include "articles/bom/Zeilenregeln.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace sol = mivo::fields::sollzeit;
namespace art = mivo::fields::artikel;
namespace grp = mivo::fields::stugrp;
namespace ein = mivo::fields::mengeneinheit;
namespace txt = mivo::fields::texte;
using namespace rechnen;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
constexpr int kStueck = 4;

// The buffer holding the set times of `artikel`: the session's own `sollzeit` for the form's
// article (where `artikel` of the page stands), else one of that article's own beside it, so
// that a component's line edited from the page scales its set times and they are saved with
// the form like the owner's.
db::Cursor& sollzeitPuffer(db::DataSession& session, qint64 artikel, const Seitenpuffer& puffer) {
    const db::Cursor* form = session.cursor(puffer.artikel);
    const bool eigener = !form || form->eof() || form->bof() || form->value(n(art::art_nid)).toInt() == artikel;
    const QString alias = eigener ? n(sol::kTable) : n(sol::kTable) + QStringLiteral("_") + QString::number(artikel);
    // A buffer already open is reused, so earlier scaling that is not saved yet stays in it.
    if (db::Cursor* c = session.cursor(alias))
        return *c;
    return session.openTable(n(sol::kTable), alias, db::OpenSpec::byKey(n(sol::sol_nartid), artikel));
}
}  // namespace

std::optional<Decimal> zahlAusEingabe(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return Decimal();
    // Points count as grouping only when each is followed by exactly three digits: "1.234,5"
    // becomes 1234.5 and "1.234" becomes 1234, while "1.5" stays 1.5. Static, so the pattern is
    // built once.
    static const QRegularExpression deutsch(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    if (deutsch.match(t).hasMatch())
        t.remove(u'.');
    t.replace(u',', u'.');
    return Decimal::parse(t);
}

QString zahlAnzeige(const Decimal& wert, int stellen) {
    QString t = stellen >= 0 ? wert.toString(stellen) : wert.toString();
    return t.replace(u'.', u',');
}

std::optional<QString> langtextNachBeschreibung(const QString& beschreibung, const QString& langtext,
                                                const QString& komponentenName, bool mitKomponente) {
    const QString b = beschreibung.trimmed();
    if (!mitKomponente || b.isEmpty())
        return std::nullopt;
    // After one replacement the long text is "Platte", a carriage return and "aus Stahl", which no
    // longer equals the name, so a second description leaves it alone.
    if (!langtext.trimmed().isEmpty() && langtext.trimmed() != komponentenName.trimmed())
        return std::nullopt;
    return b + QStringLiteral("\raus ") + komponentenName.trimmed();
}

// A factor of 1.15 shows as 15, and a factor of 1 as 0.
Decimal zuschlagAnzeige(const Decimal& faktor) { return mul(sub(faktor, Decimal(1)), Decimal(100)); }

QString einstellungText(const Decimal& wert) {
    return QStringLiteral("%1").arg(runden(wert, 2).toString(), 10);
}

std::optional<Decimal> kostenartFaktor(db::Database& db, qint64 grpid) {
    if (grpid == 0)
        return std::nullopt;
    const QVariant satz = db.scalar(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", grp::grp_nsatz, grp::kTable, grp::grp_nid)
            .arg(db.falseLiteral()),
        {grpid});
    const Decimal s = db::fromVariant(satz).toDecimal();
    if (!satz.isValid() || s <= Decimal())
        return std::nullopt;
    return zuschlagFaktor(s);
}

QString ersteZeileErsetzen(const QString& memo, const QString& zeile) {
    // The cut is made in front of the break, so the old line ending survives: "a\r\nb" with "x"
    // gives "x\r\nb".
    const qsizetype ende = memo.indexOf(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    return ende < 0 ? zeile : zeile + memo.mid(ende);
}

namespace {
std::optional<Zeugnis> zeugnisLesen(db::Database& db, const QString& wo, const QVariant& wert) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE ", txt::txt_cbez, txt::txt_mtxt, txt::kTable) + wo +
                              QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral() + QStringLiteral(" ORDER BY ") +
                              QString::fromUtf8(txt::txt_nid),
                          {wert});
    // Ordered by id, so of several blocks with the same name the lowest id wins.
    if (!q.next())
        return std::nullopt;
    return Zeugnis{q.value(0).toString().trimmed().left(20), q.value(1).toString()};
}
}  // namespace

std::optional<Zeugnis> zeugnisNachName(db::Database& db, const QString& name) {
    if (name.trimmed().isEmpty())
        return std::nullopt;
    return zeugnisLesen(db, db::sqlText(u"TRIM({}) = ?", txt::txt_cbez), name.trimmed());
}

std::optional<Zeugnis> zeugnisNachId(db::Database& db, qint64 id) {
    if (id <= 0)
        return std::nullopt;
    return zeugnisLesen(db, db::sqlText(u"{} = ?", txt::txt_nid), id);
}

bool mengeAendern(db::DataSession& session, qint64 owner, qint64 stuid, const Decimal& alt, const Decimal& neu,
                  const Seitenpuffer& puffer) {
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l || !l->locateById(stuid))
        return false;
    const int mengeFeld = l->fieldIndex(n(stu::stu_nmenge));
    l->setValue(l->position(), mengeFeld, db::Value::numeric(neu, l->fields()[std::size_t(mengeFeld)].decimals));
    const qint64 einheit = l->value(n(stu::stu_neinid2)).toInt();
    const bool stueck =
        einheit != 0 && session.database()
                                .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", ein::ein_ntyp, ein::kTable, ein::ein_nid), {einheit})
                                .toInt() == kStueck;
    if (stueck && !neu.isZero()) {
        // Stands in for 0 so that the division below is defined; the set times are then scaled by
        // the new quantity alone.
        const Decimal vorher = alt.isZero() ? Decimal(1) : alt;
        db::Cursor* zeiten = &sollzeitPuffer(session, owner, puffer);
        const int f = zeiten->fieldIndex(n(sol::sol_nmenge)), s = zeiten->fieldIndex(n(sol::sol_nstuid)),
                  a = zeiten->fieldIndex(n(sol::sol_nartid));
        const int stellen = zeiten->fields()[std::size_t(f)].decimals;
        // A set time of 6 with the quantity going from 2 to 3 becomes 6 × 3 ÷ 2 = 9. Multiplying
        // first leaves the rounding to the end. Deleted rows and rows of other lines are skipped.
        for (int r = 0; r < zeiten->rowCount(); ++r)
            if (!zeiten->rowAt(r).deleted && zeiten->value(r, s).toInt() == stuid && zeiten->value(r, a).toInt() == owner)
                zeiten->setValue(r, f, db::Value::numeric(runden(div(mul(zeiten->value(r, f).toDecimal(), neu), vorher), stellen), stellen));
    }
    unterzeilenMengeSetzen(session, puffer.stueckliste, stuid, neu);
    // Puts the buffer back on the line, whatever row the sub-line update left current.
    l->locateById(stuid);
    return true;
}

void LetzteMengen::merken(qint64 stuid, const Decimal& menge) {
    // When a line goes from 4 to 0 and then to 8, the 4 is kept, so the set times end up doubled.
    if (!menge.isZero())
        mengen_.insert(stuid, menge);
}

bool LetzteMengen::verlassen(db::DataSession& session, const db::Cursor& zeile, const Seitenpuffer& puffer) {
    const qint64 id = zeile.id();
    const Decimal neu = zeile.value(n(stu::stu_nmenge)).toDecimal();
    // A line never passed to `merken` has a kept quantity of 0, which counts as 1, so `merken`
    // must run when a line becomes current. The new quantity is noted only after this call; noted
    // earlier, it would make the ratio 1.
    const bool ok = mengeAendern(session, zeile.value(n(stu::stu_nartid)).toInt(), id, mengen_.value(id), neu, puffer);
    merken(id, neu);
    return ok;
}

}  // namespace mivo::articles::bom
