/*
 * Recalculates price, weight and area of an article's bill-of-material lines from its current
 * dimensions and parameters. A Lauf object serves one call: laufen collects the lines, reads their
 * components in one query, sets up the calculation and hands each line to zeile. Formulas see the
 * variables that the constructor set, and compiled formulas and components are shared between the
 * lines. Results go into the line buffer and are not committed here; a line that fails keeps its
 * values and adds a message.
 */
#include "articles/bom/MatKalkulieren.h"

#include "articles/bom/Flaeche.h"

#include "articles/KalkDaten.h"
#include "articles/MengeBerechnen.h"
#include "articles/Rechnen.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/expr/ExprError.h"
#include "platform/expr/Expression.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace art = mivo::fields::artikel;
using db::Decimal;
using namespace rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

const Decimal& tausendstel() {
    static const Decimal v = *Decimal::parse(u"0.001");
    return v;
}

// The line's fields by index, looked up once per call.
struct Felder {
    explicit Felder(const db::Cursor& c) {
        const auto i = [&c](const char* name) { return c.fieldIndex(n(name)); };
        nid = i(stu::stu_nid), nartid = i(stu::stu_nartid), nuartid = i(stu::stu_nuartid), nmenge = i(stu::stu_nmenge);
        breit = i(stu::stu_nbreit), hoch = i(stu::stu_nhoch), tief = i(stu::stu_ntief), dick = i(stu::stu_ndick);
        du = i(stu::stu_ndu), du2 = i(stu::stu_ndu2), nform = i(stu::stu_nform), ngew = i(stu::stu_ngew);
        lgew = i(stu::stu_lgew), neinid = i(stu::stu_neinid), neinid2 = i(stu::stu_neinid2), nek = i(stu::stu_nek);
        npreis = i(stu::stu_npreis), nqm = i(stu::stu_nqm), lqm = i(stu::stu_lqm), cpos = i(stu::stu_cpos);
        cartbez = i(stu::stu_cartbez), nbesid = i(stu::stu_nbesid);
        formel[0] = i(stu::stu_mformel1), formel[1] = i(stu::stu_mformel2), formel[2] = i(stu::stu_mformel3);
        formel[3] = i(stu::stu_mmenge);
        // formel and ziel are paired by index: the first three formulas give width, length and
        // depth, the fourth gives the quantity. A change to one array needs the same change in the
        // other.
        ziel[0] = breit, ziel[1] = hoch, ziel[2] = tief, ziel[3] = nmenge;
    }
    int nid, nartid, nuartid, nmenge, breit, hoch, tief, dick, du, du2, nform, ngew, lgew, neinid, neinid2, nek, npreis, nqm,
        lqm, cpos, cartbez, nbesid;
    int formel[4];
    int ziel[4];
};

class Lauf {
public:
    Lauf(db::DataSession& s, const MatKalkAufruf& a)
        : s_(s), a_(a), einheiten_(Mengeneinheiten::lesen(s.database())) {
        const QString namen[] = {QStringLiteral("B"), QStringLiteral("H"), QStringLiteral("T")};
        const Decimal werte[] = {a.masse.breit, a.masse.hoch, a.masse.tief};
        for (int i = 0; i < 3; ++i)
            vars_.set(namen[i], expr::Value(werte[i]));
        // The index starts at 0 and the names at 1, so param[0] becomes P1 and param[5] becomes
        // P6.
        for (int i = 0; i < 6; ++i)
            vars_.set(QStringLiteral("P%1").arg(i + 1), expr::Value(a.masse.param[std::size_t(i)]));
    }

    MatKalkErgebnis laufen() {
        MatKalkErgebnis e;
        db::Cursor* c = s_.cursor(a_.stuecklisteAlias);
        if (!c)
            return e;
        const Felder f(*c);
        std::vector<int> zeilen;
        QList<qint64> komponenten;
        for (int r = 0; r < c->rowCount(); ++r) {
            const db::CursorRow& row = c->rowAt(r);
            // A stuid of 0 selects the article's whole bill; another value limits the run to that
            // one line. Rows deleted in the buffer are skipped either way.
            if (row.deleted || row.values[std::size_t(f.nartid)].toInt() != a_.artnid ||
                (a_.stuid != 0 && row.values[std::size_t(f.nid)].toInt() != a_.stuid))
                continue;
            zeilen.push_back(r);
            if (const qint64 k = row.values[std::size_t(f.nuartid)].toInt(); k != 0)
                komponenten << k;
        }
        artikelLesen(komponenten);
        // The material-form catalogue is read only when a line names a form.
        static const MaterialFormKatalog keine;
        const bool mitFormen = std::any_of(zeilen.begin(), zeilen.end(), [&](int r) { return c->value(r, f.nform).toInt() != 0; });
        // Created here and not in the constructor because the catalogue depends on the lines
        // found. The empty catalogue is static, so it outlives the calculation.
        kalk_.emplace(s_, mitFormen ? materialformen() : keine);
        // A failing line does not stop the run; its message is collected and shown with the others
        // in one box at the end.
        for (int r : zeilen) {
            QString fehler;
            if (zeile(*c, f, r, fehler))
                ++e.berechnet;
            else
                e.fehler << fehler;
        }
        if (!e.fehler.isEmpty())
            frame::basemsgbox(e.fehler.join(u'\n'), frame::IconExclamation, QStringLiteral("Stückliste"));
        return e;
    }

private:
    // The components, read once for all lines.
    void artikelLesen(const QList<qint64>& ids) {
        // Without ids the query would end in an IN with no values. An id may occur twice in the
        // list, which does not matter since the result is keyed by article.
        if (ids.isEmpty())
            return;
        db::Database& db = s_.database();
        QVariantList p;
        for (qint64 id : ids)
            p << id;
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} IN (",
                                          art::art_nid, art::art_ngewart, art::art_ngew, art::art_ndick, art::art_lgew,
                                          art::art_neinid, art::art_neinid2, art::art_nek, art::art_nvk, art::art_nnr,
                                          art::art_cqmformel, art::art_cqmformel2, art::kTable, art::art_nid)
                                  .arg(db.falseLiteral()) +
                                  db::placeholders(p.size()) + QStringLiteral(")"),
                              p);
        const auto d = [&q](int i) { return db::fromVariant(q.value(i)).toDecimal(); };
        while (q.next()) {
            KalkArtikel k;
            k.nid = q.value(0).toLongLong();
            k.ngewart = q.value(1).toInt();
            k.ngew = d(2);
            k.ndick = d(3);
            k.lgew = q.value(4).toBool();
            k.neinid = q.value(5).toLongLong();
            k.neinid2 = q.value(6).toLongLong();
            k.nek = d(7);
            k.nvk = d(8);
            k.nnr = q.value(9).toString().trimmed();
            artikel_.insert(k.nid, k);
            const QStringList formeln{q.value(10).toString().trimmed(), q.value(11).toString().trimmed()};
            // Only components with at least one area formula are entered, so contains() tells
            // zeile whether there is one. The other text of the pair may be empty.
            if (!formeln[0].isEmpty() || !formeln[1].isEmpty())
                flaechenformeln_.insert(k.nid, formeln);
        }
    }

    std::optional<Decimal> formel(const QString& text, QString& fehler) {
        auto it = formeln_.find(text);
        try {
            // Lines often share a formula, so its compiled form is kept under its text. A formula
            // that does not compile throws before the insert and is reported for each line that
            // uses it.
            if (it == formeln_.end())
                it = formeln_.insert(text, expr::Expression::compile(text));
            const expr::Value v = it->evaluate(vars_);
            if (!v.isNumber()) {
                fehler = QStringLiteral("Fehler in Formel: \"%1\" ergibt keine Zahl").arg(text);
                return std::nullopt;
            }
            return v.asDecimal();
        } catch (const expr::ExprError& e) {
            fehler = e.text() + QStringLiteral(" (\"%1\")").arg(text);
            return std::nullopt;
        }
    }

    // An area formula of the component; one that fails gives 0 and says so in the status line.
    Decimal flaeche(const QString& text, const MengeEingabe& in) {
        // Unlike a failing dimension formula, a failing area formula does not reject the line.
        if (const auto v = flaechenformel(text, in.nhoch, in.nbreit, in.ndu, in.ndick))
            return *v;
        frame::setStatusText(kFormelFehler);
        return Decimal();
    }

    static QString zeilenName(const db::Cursor& c, const Felder& f, int r) {
        const QString pos = c.value(r, f.cpos).toString().trimmed();
        const QString bez = c.value(r, f.cartbez).toString().trimmed();
        // Position 10 with the text "Platte" gives "Zeile 10 (Platte)"; without a position the
        // line's id is shown. Both values go into one arg() call, so a percent sign with a digit
        // in the position text is not replaced by the second value.
        return QStringLiteral("Zeile %1%2").arg(pos.isEmpty() ? QString::number(c.value(r, f.nid).toInt()) : pos,
                                                bez.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(bez));
    }

    // Computes every value first and writes them only when all of them could be had.
    bool zeile(db::Cursor& c, const Felder& f, int r, QString& fehler) {
        const auto feld = [&](int i) { return c.value(r, i); };
        std::optional<Decimal> masse[4];
        for (int i = 0; i < 4; ++i) {
            const QString text = feld(f.formel[i]).toString().trimmed();
            // The entry stays empty for a blank formula, so the field's present value is used
            // below and is not rewritten.
            if (text.isEmpty())
                continue;
            QString warum;
            masse[i] = formel(text, warum);
            if (!masse[i]) {
                fehler = zeilenName(c, f, r) + QStringLiteral(": ") + warum;
                return false;
            }
            const db::FieldMeta& meta = c.fields()[std::size_t(f.ziel[i])];
            // Rounded to the target field's decimals before the calculation, so price and weight
            // rest on the same number that is stored: with 2 decimals, 333.3333 counts as 333.33.
            masse[i] = runden(*masse[i], meta.decimals);
        }
        const qint64 komponente = feld(f.nuartid).toInt();
        const KalkArtikel* a = nullptr;
        if (komponente != 0) {
            const auto it = artikel_.constFind(komponente);
            // artikelLesen leaves out deleted articles, so a component marked as deleted is
            // reported as missing too.
            if (it == artikel_.cend()) {
                fehler = zeilenName(c, f, r) + QStringLiteral(": Der Artikel %1 existiert nicht").arg(komponente);
                return false;
            }
            a = &*it;
        }
        const qint64 neinid = feld(f.neinid).toInt(), neinid2 = feld(f.neinid2).toInt();
        // A unit id of 0 means that none is set and is accepted; any other id has to be known.
        for (const auto& [id, name] : {std::pair{neinid, QStringLiteral("Preiseinheit")}, std::pair{neinid2, QStringLiteral("Mengeneinheit")}})
            if (id != 0 && !einheiten_.find(id)) {
                fehler = zeilenName(c, f, r) + QStringLiteral(": Die %1 %2 existiert nicht").arg(name).arg(id);
                return false;
            }

        MengeEingabe in;
        in.nartid = komponente;
        // A dimension just computed by formula takes precedence over the one in the buffer, which
        // still holds the old value at this point. The result of the quantity formula does not
        // enter this input.
        in.nbreit = masse[0].value_or(feld(f.breit).toDecimal());
        in.nhoch = masse[1].value_or(feld(f.hoch).toDecimal());
        in.ntief = masse[2].value_or(feld(f.tief).toDecimal());
        in.ndick = feld(f.dick).toDecimal();
        in.ndu = feld(f.du).toDecimal();
        in.ndu2 = feld(f.du2).toDecimal();
        in.nform = feld(f.nform).toInt();
        in.ngew = feld(f.ngew).toDecimal();
        in.neinid = neinid;
        in.neinid2 = neinid2;
        // The line's own units where it has them, else the component's.
        in.larteinheit = neinid != 0 || neinid2 != 0;
        in.lman = feld(f.lgew).toBool();
        // A material form whose formula reads the component's fields needs the article row.
        const MaterialForm* form = in.nform != 0 ? materialformen().find(in.nform) : nullptr;
        // A form with a formula goes through menge_berechnen, which is given the component by its
        // id alone. Otherwise the row already read is passed on, null for a line without a
        // component.
        const MengeErgebnis m = form && !form->cformel.isEmpty() ? kalk_->menge_berechnen(in) : kalk_->berechnen(in, a);
        if (!m.formelfehler.isEmpty()) {
            fehler = zeilenName(c, f, r) + QStringLiteral(": ") + m.formelfehler;
            return false;
        }

        // No check that rejects the line follows from here on, so the line is not left half
        // written by one.
        for (int i = 0; i < 4; ++i)
            if (masse[i])
                c.setValue(r, f.ziel[i], db::Value::numeric(*masse[i], c.fields()[std::size_t(f.ziel[i])].decimals));
        // Purchase price times the calculated quantity, rounded to cents: 12.50 × 1.333 = 16.6625
        // becomes 16.66.
        c.setValue(r, f.npreis, db::Value::numeric(runden(mul(feld(f.nek).toDecimal(), m.nmenge), 2), 2));
        // A weight entered by hand stays as it is.
        if (!in.lman)
            c.setValue(r, f.ngew, db::Value::numeric(runden(m.ngew, c.fields()[std::size_t(f.ngew)].decimals),
                                                     c.fields()[std::size_t(f.ngew)].decimals));
        if (!feld(f.lqm).toBool()) {
            // Width and length are turned into metres first: 1250 × 800 gives 1.25 × 0.8 = 1.000
            // m². An area entered by hand skips this whole block.
            Decimal qm = runden(mul(mul(in.nbreit, tausendstel()), mul(in.nhoch, tausendstel())), 3);
            // A coated line takes its component's area formula (both sides winning).
            if (feld(f.nbesid).toInt() > 0 && flaechenformeln_.contains(komponente))
                for (const QString& text : flaechenformeln_.value(komponente))
                    if (!text.isEmpty())
                        qm = flaeche(text, in);
            c.setValue(r, f.nqm, db::Value::numeric(qm, c.fields()[std::size_t(f.nqm)].decimals));
        }
        return true;
    }

    db::DataSession& s_;
    // Held by reference, so the caller's argument must outlive the Lauf object.
    const MatKalkAufruf& a_;
    Mengeneinheiten einheiten_;
    std::optional<Kalkulation> kalk_;
    expr::Variables vars_;
    QHash<QString, expr::Expression> formeln_;
    QHash<qint64, KalkArtikel> artikel_;
    QHash<qint64, QStringList> flaechenformeln_;  // one side, both sides
};

}  // namespace

// A new Lauf for each call means that components, units and formulas are read afresh, so changes
// made between two calls are picked up.
MatKalkErgebnis matKalkulieren(db::DataSession& session, const MatKalkAufruf& aufruf) {
    Lauf lauf(session, aufruf);
    return lauf.laufen();
}

}  // namespace mivo::articles::bom
