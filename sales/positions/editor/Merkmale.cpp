/*
 * Holds the characteristics of one article for the edited position: their typed values,
 * plausibility conditions and formulas. oeffnen reads the definitions, overlays the values found
 * in the session's cursor and sets up the top-level rows. eingabe and auswahl then change one
 * value, check it, put it into the numbered array MG and run neuBerechnen, which evaluates the
 * displayed rows from top to bottom. Failed checks and failed formulas are remembered by id, and
 * speichern writes nothing to the cursor while one of either remains. Formulas and conditions
 * share MG, the variable mw and the restricted function library.
 */
#include "sales/positions/editor/Merkmale.h"

#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/expr/ExprError.h"
#include "platform/expr/Expression.h"
#include "platform/expr/Functions.h"
#include "sales/positions/editor/PositionEdit.h"
#include "schema/Fields.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::sales {

namespace F = mivo::fields;
namespace M = F::merkmale;
namespace AP = F::aufparam;
using expr::Value;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Decimal places a value may carry; beyond them a function's result is rounded.
int stellen(const Value* a, int count, int at, const char* name) {
    // A missing or null digits argument means 0, so the result is a whole number.
    if (count <= at || a[at].isNull())
        return 0;
    if (!a[at].isNumber())
        throw expr::ExprError(QStringLiteral("%1: Stellen müssen eine Zahl sein").arg(QString::fromUtf8(name)));
    // The cast cuts off fractions: a digits argument of 2.9 counts as 2.
    return int(a[at].asDecimal().toDouble());
}
const db::Decimal& zahl(const Value* a, int at, const char* name) {
    if (!a[at].isNumber())
        throw expr::ExprError(QStringLiteral("%1: Zahl erwartet").arg(QString::fromUtf8(name)));
    return a[at].asDecimal();
}
// Shifts the decimal point by `st` places, takes ceil or floor, and shifts back. With st = 2 and
// auf, 12.341 becomes 1234.1, then 1235, then 12.35; with st = -1, 123 becomes 12.3, then 13, then
// 130. Direction follows the number line, not the magnitude: -1.5 rounded up to whole numbers is
// -1.
Value gerichtet(const db::Decimal& x, int st, bool auf) {
    db::Decimal faktor(1);
    for (int i = 0; i < std::abs(st); ++i)
        faktor = db::Decimal::mul(faktor, db::Decimal(10)).value();
    const auto skaliert = st >= 0 ? db::Decimal::mul(x, faktor) : db::Decimal::div(x, faktor);
    if (!skaliert)
        throw expr::ExprError(QStringLiteral("Zahl zu groß"));
    const db::Decimal g = auf ? skaliert->ceil() : skaliert->floor();
    const auto zurueck = st >= 0 ? db::Decimal::div(g, faktor) : db::Decimal::mul(g, faktor);
    if (!zurueck)
        throw expr::ExprError(QStringLiteral("Zahl zu groß"));
    return Value(*zurueck);
}

// The functions the formula editor offers for characteristics, and nothing else.
const expr::FunctionLibrary& formelFunktionen() {
    // Built once on first use and kept for the life of the program, because formelOptionen hands
    // out a pointer to it.
    static const expr::FunctionLibrary lib = [] {
        expr::FunctionLibrary l = expr::FunctionLibrary::only({QStringLiteral("IIF"), QStringLiteral("ROUND"),
                                                               QStringLiteral("CEILING"), QStringLiteral("FLOOR"),
                                                               QStringLiteral("BETWEEN")});
        const expr::FunctionLibrary& b = expr::FunctionLibrary::builtins();
        // The German names are copies of the built-in entries, so WENN, RUNDEN and ZWISCHEN behave
        // exactly as IIF, ROUND and BETWEEN, which stay usable too.
        expr::Function wenn = *b.find(QStringLiteral("IIF"));
        // A plain function evaluates both branches; the condition still picks the result.
        wenn.name = QStringLiteral("WENN");
        l.add(wenn);
        expr::Function runden = *b.find(QStringLiteral("ROUND"));
        runden.name = QStringLiteral("RUNDEN");
        l.add(runden);
        expr::Function zwischen = *b.find(QStringLiteral("BETWEEN"));
        zwischen.name = QStringLiteral("ZWISCHEN");
        l.add(zwischen);
        for (const auto& [name, auf] : {std::pair{"AUFRUNDEN", true}, std::pair{"ABRUNDEN", false}}) {
            expr::Function f;
            f.name = QString::fromLatin1(name);
            f.minArgs = 1;
            f.maxArgs = 2;
            f.result = expr::Kind::Number;
            // Plain copies for the capture, since C++17 does not let a lambda capture a structured
            // binding. The pointer refers to a string literal, so it stays valid inside the stored
            // function.
            const char* fname = name;
            const bool richtung = auf;
            f.impl = [fname, richtung](const Value* a, int count) {
                // Null in gives null out instead of an error; neuBerechnen later treats a formula
                // whose final result is null as not calculated.
                if (a[0].isNull())
                    return Value();
                return gerichtet(zahl(a, 0, fname), stellen(a, count, 1, fname), richtung);
            };
            l.add(std::move(f));
        }
        return l;
    }();
    return lib;
}

expr::CompileOptions formelOptionen() {
    expr::CompileOptions o;
    o.functions = &formelFunktionen();
    o.arrays = {QStringLiteral("MG")};
    return o;
}

// Compiles on each call and lets syntax and evaluation errors escape as exceptions, so the caller
// has to catch them. `mw` is the characteristic's own input value, `mg` the values of all numbered
// ones.
Value auswerten(const QString& formel, const std::vector<Value>& mg, const Value& mw) {
    expr::Variables v;
    v.setArray(QStringLiteral("MG"), mg);
    v.set(QStringLiteral("mw"), mw);
    return expr::Expression::compile(formel, formelOptionen()).evaluate(v);
}

// A number as the input shows it: no trailing zeros, German decimal comma.
QString zahlText(const db::Decimal& d) {
    QString t = d.toString();
    // Zeros are cut only behind a decimal point; without this test 100 would turn into 1. "12.500"
    // becomes "12,5" and "3.00" becomes "3".
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t.replace(u'.', u',');
}

// Serves both the display and the stored text of computed values, so a changed format also changes
// what speichern writes. Null gives an empty string.
QString alsText(const Value& v) {
    if (v.isNumber())
        return zahlText(v.asDecimal());
    if (v.isText())
        return v.asText().trimmed();
    if (v.isLogical())
        return v.asBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    if (v.isDate())
        return v.asDate().toString(QStringLiteral("dd.MM.yyyy"));
    return QString();
}

// An option's name is a number when it reads wholly as one; otherwise MG holds its text.
Value optionswert(const QString& text) {
    // The whole text has to match: "12,5" becomes a number, while "12 mm" and "1.000,00" stay
    // text.
    static const QRegularExpression form(QStringLiteral("^\\s*-?[0-9]+([.,][0-9]+)?\\s*$"));
    if (form.match(text).hasMatch())
        return Value(expr::fn::val(text.trimmed().replace(u',', u'.')));
    return Value(text.trimmed());
}

}  // namespace

const QString& Merkmalwerte::nichtBerechnetText() {
    static const QString t = QStringLiteral("nicht berechnet");
    return t;
}

// Returns nullptr when the article has no characteristics, so the caller must test the result
// before using it.
std::unique_ptr<Merkmalwerte> Merkmalwerte::oeffnen(PositionEdit& edit, qint64 nartid) {
    std::unique_ptr<Merkmalwerte> w(new Merkmalwerte(edit));
    db::Database& db = edit.database();
    {
        // The unit's deleted test belongs to the join condition: in the WHERE clause it would drop
        // characteristics that have no unit. The column order has to match the indexes read below,
        // and the sort order decides both the row order and which option counts as first.
        QSqlQuery q = db.exec(
            db::sqlText(u"SELECT m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, e.{}, m.{}, m.{}, m.{} FROM {} m LEFT JOIN {} e ON e.{} = m.{} "
                        u"AND e.row_deleted = ",
                        M::mer_nid, M::mer_nart, M::mer_nparent, M::mer_nsort, M::mer_nnr, M::mer_cbez, F::mengeneinheit::ein_cbez,
                        M::mer_cmaske, M::mer_mauswahl, M::mer_mformel1, M::kTable, F::mengeneinheit::kTable,
                        F::mengeneinheit::ein_nid, M::mer_neinid) +
                db.falseLiteral() + db::sqlText(u" WHERE m.{} = ? AND m.row_deleted = ", M::mer_nartid) + db.falseLiteral() +
                db::sqlText(u" ORDER BY m.{}, m.{}", M::mer_nsort, M::mer_nid),
            {nartid});
        while (q.next()) {
            Merkmal m;
            m.id = q.value(0).toLongLong();
            m.art = q.value(1).toInt();
            m.parent = q.value(2).toLongLong();
            m.sort = q.value(3).toInt();
            m.nr = q.value(4).toInt();
            m.bez = q.value(5).toString().trimmed();
            m.einheit = q.value(6).toString().trimmed();
            m.maske = q.value(7).toString().trimmed();
            m.plausibilitaet = q.value(8).toString();
            m.formel = q.value(9).toString().trimmed();
            w->merkmale_.push_back(m);
        }
    }
    if (w->merkmale_.empty())
        return nullptr;

    w->schluessel_ = edit.position().value(n(F::auftragdetail::adt_nartid)).toInt();
    db::DataSession& s = edit.session();
    const QString alias = n(kAlias);
    db::Cursor* c = s.cursor(alias);
    // The cursor is opened once per session and refreshed for this position on later calls. With
    // pending changes it is used as it stands, so unsaved edits are kept; it may then contain rows
    // of another position, which is why the lookup below also compares the position key.
    if (!c)
        c = &s.openTable(n(AP::kTable), alias, db::OpenSpec::byKey(n(AP::adp_nadtid), w->schluessel_));
    else if (!c->hasPendingChanges())
        c->requery({w->schluessel_});
    for (Merkmal& m : w->merkmale_) {
        for (int r = 0; r < c->rowCount(); ++r) {
            if (c->isVisible(r) && c->value(r, c->fieldIndex(n(AP::adp_nmerid))).toInt() == m.id &&
                c->value(r, c->fieldIndex(n(AP::adp_nadtid))).toInt() == w->schluessel_) {
                // The first visible row wins; a characteristic without a row keeps its initial
                // value.
                m.wert = c->value(r, c->fieldIndex(n(AP::adp_cwert))).toString().trimmed();
                break;
            }
        }
    }
    int hoechste = 0;
    for (const Merkmal& m : w->merkmale_)
        hoechste = std::max(hoechste, m.nr);
    // MG has one slot per number up to the highest one used: with numbers 1, 2 and 5 it gets five
    // slots, and the unused slots 3 and 4 stay at 0, so a formula reading them finds a number.
    w->mg_.assign(std::size_t(hoechste), Value(db::Decimal(0)));
    // Options are never rows of their own, and characteristics below an option wait until auswahl
    // adds them.
    for (const Merkmal& m : w->merkmale_)
        if (m.parent == 0 && m.art != Merkmal::Option)
            w->zeileAnhaengen(w->zeilen_, m);
    return w;
}

void Merkmalwerte::zeileAnhaengen(std::vector<MerkmalZeile>& ziel, const Merkmal& m) const {
    ziel.push_back(MerkmalZeile{m.id, m.parent != 0, false});
}

const Merkmal* Merkmalwerte::merkmal(qint64 id) const {
    for (const Merkmal& m : merkmale_)
        if (m.id == id)
            return &m;
    return nullptr;
}

// Shares the lookup with the const version; casting const away is permitted because this method is
// itself not const. The pointer refers into merkmale_, which is filled only in oeffnen.
Merkmal* Merkmalwerte::finden(qint64 id) { return const_cast<Merkmal*>(merkmal(id)); }

std::vector<const Merkmal*> Merkmalwerte::optionen(qint64 box) const {
    std::vector<const Merkmal*> o;
    for (const Merkmal& m : merkmale_)
        if (m.parent == box && m.art == Merkmal::Option)
            o.push_back(&m);
    return o;
}

// The box stores the option's name, not its id, so the choice is found by comparing names. An
// empty or unknown name falls back to the first option in sort order; 0 means that the box is
// unknown or has no options.
qint64 Merkmalwerte::gewaehlteOption(qint64 box) const {
    const Merkmal* m = merkmal(box);
    const std::vector<const Merkmal*> o = optionen(box);
    if (!m || o.empty())
        return 0;
    for (const Merkmal* option : o)
        if (option->bez == m->wert.trimmed())
            return option->id;
    return o.front()->id;
}

// Numbers count from 1; anything outside the array gives null.
Value Merkmalwerte::mg(int nr) const {
    if (nr < 1 || nr > int(mg_.size()))
        return Value();
    return mg_[std::size_t(nr - 1)];
}

bool Merkmalwerte::nichtBerechnet(qint64 id) const {
    return std::find(nichtBerechnet_.begin(), nichtBerechnet_.end(), id) != nichtBerechnet_.end();
}

// The value before any formula: a number for numeric input, text for a text characteristic, and
// for a choice box the chosen option's name read as number or text. A box without options gives an
// empty text.
Value Merkmalwerte::eingabewert(const Merkmal& m) const {
    if (m.art == Merkmal::Auswahlbox) {
        const Merkmal* option = merkmal(gewaehlteOption(m.id));
        return option ? optionswert(option->bez) : Value(QString());
    }
    if (m.art == Merkmal::Text)
        return Value(m.wert.trimmed());  // a text characteristic keeps its text
    return Value(expr::fn::val(m.wert.trimmed()));
}

// A failed calculation takes precedence over any value. Otherwise a characteristic with a formula
// and a valid number shows its MG slot, and the rest show their input.
QString Merkmalwerte::anzeige(qint64 id) const {
    if (nichtBerechnet(id))
        return nichtBerechnetText();
    const Merkmal* m = merkmal(id);
    if (!m)
        return QString();
    if (!m->formel.isEmpty() && m->nr >= 1 && m->nr <= int(mg_.size()))
        return alsText(mg_[std::size_t(m->nr - 1)]);
    return alsText(eingabewert(*m));
}

// Each non-blank line is a condition of its own and all must hold; nullopt means passed. The
// callers check before they update MG, so a condition sees the new value only as `mw`: when number
// 2 changes from 5 to 8, `mw` is 8 while slot 2 still holds 5.
std::optional<QString> Merkmalwerte::pruefen(const Merkmal& m, const Value& mw) const {
    for (const QString& zeile : m.plausibilitaet.split(u'\n')) {
        const QString bedingung = zeile.trimmed();
        if (bedingung.isEmpty())
            continue;
        try {
            expr::Variables v;
            v.setArray(QStringLiteral("MG"), mg_);
            v.set(QStringLiteral("mw"), mw);
            if (!expr::Expression::compile(bedingung, formelOptionen()).test(v))
                return QStringLiteral("Plausibilität nicht erfüllt !\n") + m.plausibilitaet.trimmed();
        } catch (const std::exception&) {
            // A condition that cannot be compiled or evaluated counts as violated, which also
            // blocks saving.
            return QStringLiteral("Bei der Berechnung der Formel ist ein Fehler aufgetreten");
        }
    }
    return std::nullopt;
}

// Returns false without changing anything for unknown ids, computed characteristics and options.
// After a failed check it also returns false, but the value is kept and the rows are recalculated.
bool Merkmalwerte::eingabe(qint64 id, const QString& text) {
    Merkmal* m = finden(id);
    if (!m || m->art == Merkmal::Berechnung || m->art == Merkmal::Option)
        return false;
    m->wert = m->art == Merkmal::Text ? text.trimmed() : zahlText(expr::fn::val(text.trimmed()));
    const Value mw = eingabewert(*m);
    const std::optional<QString> fehler = pruefen(*m, mw);
    // Removing the id first keeps it in the list at most once and clears an earlier violation when
    // the new value passes.
    verletzt_.erase(std::remove(verletzt_.begin(), verletzt_.end(), id), verletzt_.end());
    if (fehler) {
        verletzt_.push_back(id);
        frame::basemsgbox(*fehler, frame::IconStop, QStringLiteral("Plausibilität nicht erfüllt"));
    }
    if (m->nr >= 1 && m->nr <= int(mg_.size()))
        mg_[std::size_t(m->nr - 1)] = mw;
    neuBerechnen();
    return !fehler;
}

bool Merkmalwerte::auswahl(qint64 box, qint64 option) {
    Merkmal* m = finden(box);
    const Merkmal* o = merkmal(option);
    // An option is accepted only for the box it belongs to.
    if (!m || !o || o->parent != box)
        return false;
    m->wert = o->bez;
    const Value mw = eingabewert(*m);
    const std::optional<QString> fehler = pruefen(*m, mw);
    verletzt_.erase(std::remove(verletzt_.begin(), verletzt_.end(), box), verletzt_.end());
    if (fehler) {
        verletzt_.push_back(box);
        frame::basemsgbox(*fehler, frame::IconStop, QStringLiteral("Plausibilität nicht erfüllt"));
    }
    if (m->nr >= 1 && m->nr <= int(mg_.size()))
        mg_[std::size_t(m->nr - 1)] = mw;
    // The first choice in a row shows the chosen option's sub-characteristics below it.
    const auto zeile = std::find_if(zeilen_.begin(), zeilen_.end(), [box](const MerkmalZeile& z) { return z.merkmal == box; });
    if (zeile != zeilen_.end() && !zeile->unterzeilen) {
        zeile->unterzeilen = true;
        // The new rows are collected separately and inserted in one go, because inserting into
        // zeilen_ can invalidate `zeile`. For the same reason the flag is set before the
        // insertion.
        std::vector<MerkmalZeile> neu;
        for (const Merkmal& u : merkmale_)
            if (u.parent == option && u.art != Merkmal::Option)
                zeileAnhaengen(neu, u);
        zeilen_.insert(zeile + 1, neu.begin(), neu.end());
    }
    neuBerechnen();
    return !fehler;
}

// One pass in row order. A formula sees this pass's results from the rows above it, but for rows
// below it the values MG held before: if row 1 now yields 4, a formula in row 2 that doubles it
// gives 8, whereas row 1 reading row 2 would still get the old figure.
void Merkmalwerte::neuBerechnen() {
    nichtBerechnet_.clear();
    for (const MerkmalZeile& z : zeilen_) {
        Merkmal* m = finden(z.merkmal);
        if (!m)
            continue;
        Value wert = eingabewert(*m);
        if (!m->formel.isEmpty()) {
            try {
                wert = auswerten(m->formel, mg_, wert);
                // A null result is thrown into the same handler as a real error, so both end up as
                // not calculated.
                if (wert.isNull())
                    throw expr::ExprError(QStringLiteral("kein Ergebnis"));
                // A computed value is what is stored, not the value it had when loaded.
                m->wert = alsText(wert);
            } catch (const std::exception&) {
                nichtBerechnet_.push_back(m->id);
                // The slot is set to null so that later formulas do not go on using the last
                // successful result.
                wert = Value();
            }
        }
        if (m->nr >= 1 && m->nr <= int(mg_.size()))
            mg_[std::size_t(m->nr - 1)] = wert;
    }
}

bool Merkmalwerte::speichern() {
    // Checks all characteristics before the first write, so the values are either all taken over
    // or none are, and the message names every one that blocks.
    QStringList falsch;
    for (const Merkmal& m : merkmale_)
        if (nichtBerechnet(m.id) || std::find(verletzt_.begin(), verletzt_.end(), m.id) != verletzt_.end())
            falsch << m.bez;
    if (!falsch.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Die Parameter wurden nicht gespeichert. Nicht berechnet oder nicht plausibel:\n") +
                              falsch.join(u'\n'),
                          frame::IconStop, QStringLiteral("Parameter"));
        return false;
    }
    db::DataSession& s = edit_.session();
    const QString alias = n(kAlias);
    // Relies on oeffnen having opened this cursor in the same session; there is no test for null
    // here.
    db::Cursor& c = *s.cursor(alias);
    for (const Merkmal& m : merkmale_) {
        // locate leaves the cursor on the matching row and a new record becomes the current one,
        // so the setValue calls below act on the right row in both cases.
        const bool da = c.locate([&](const db::Cursor& r) {
            return r.value(n(AP::adp_nmerid)).toInt() == m.id && r.value(n(AP::adp_nadtid)).toInt() == schluessel_;
        });
        if (!da) {
            frame::neuer_datensatz(s, alias, n(AP::adp_nid));
            c.setValue(n(AP::adp_nmerid), m.id);
            c.setValue(n(AP::adp_nadtid), schluessel_);
        }
        // Unchanged values are not written again, so their rows do not gain needless changes. A
        // new row always gets its value, even an empty one.
        if (c.value(n(AP::adp_cwert)).toString().trimmed() != m.wert || !da)
            c.setValue(n(AP::adp_cwert), m.wert);
    }
    return true;
}

}  // namespace mivo::sales
