/*
 * Works out quantity, weight, units and price units of a line from its dimensions, its article and
 * its material form. `menge_berechnen` fetches the article through one cursor that stays open
 * between calls, and `berechnen` then runs numbered steps, each building on the values left by the
 * one before, so their order matters. The dimensions reach a form's formula through `masse_`,
 * chained with the article's fields. Missing dimensions and failing formulas do not stop the
 * calculation; they come back as texts in the result.
 */
#include "articles/MengeBerechnen.h"

#include "articles/Rechnen.h"
#include "frame/core/AppEvents.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/expr/ExprError.h"
#include "schema/Fields.h"

namespace mivo::articles {

namespace F = mivo::fields;
using db::Decimal;
using namespace rechnen;

namespace {

const QString kArtikelAlias = QStringLiteral("kalkulation_artikel");
const QString kRoutine = QStringLiteral("menge_berechnen");

// Parsed from text so that the digits stay decimal; a `double` literal would hold only about 16 of
// them.
const Decimal& pi() {
    static const Decimal value = *Decimal::parse(u"3.14159265358979323846");
    return value;
}
// Millimetres to metres and halves as exact products: the same values as the quotients, with
// far less work.
const Decimal& milli() {
    static const Decimal value = *Decimal::parse(u"0.001");
    return value;
}
// ¼ × 1/1000 in one exact factor: the same value as the two products, one step less.
const Decimal& viertelPromille() {
    static const Decimal value = *Decimal::parse(u"0.00025");
    return value;
}

// A status text of the calculation: kept in the result and shown in the status line at once,
// never in a box, so that the line goes on.
void melden(MengeErgebnis& out, const QString& text) {
    out.statustexte << text;
    frame::setStatusText(text);
}

// (D/2)² × π / 1000 − (d/2)² × π / 1000, in one product with π.
Decimal ringflaeche(const Decimal& aussen, const Decimal& innen) {
    // Example: outer 20 and inner 10 give (400 − 100) × 0.00025 × π ≈ 0.2356, which is the ring
    // area of 235.6 mm² divided by 1000. An inner diameter of 0 gives the full circle.
    return mul(mul(sub(mul(aussen, aussen), mul(innen, innen)), viertelPromille()), pi());
}

}  // namespace

Kalkulation::Kalkulation(db::DataSession& session, const MaterialFormKatalog& formen)
    : Kalkulation(Mengeneinheiten::lesen(session.database()), formen) {
    // Set only here. A calculation built from a ready list of units has no session and finds no
    // article by id.
    session_ = &session;
}

Kalkulation::Kalkulation(Mengeneinheiten einheiten, const MaterialFormKatalog& formen)
    : einheiten_(std::move(einheiten)), formen_(formen) {
    // The names are those the formulas in `mf_cformel` use. They are declared once, and
    // `berechnen` only sets new values through the handles.
    hHoch_ = masse_.declare(QStringLiteral("nhoch"));
    hBreit_ = masse_.declare(QStringLiteral("nbreit"));
    hTief_ = masse_.declare(QStringLiteral("ntief"));
    hDu_ = masse_.declare(QStringLiteral("ndu"));
    hDu2_ = masse_.declare(QStringLiteral("ndu2"));
    hDick_ = masse_.declare(QStringLiteral("ndick"));
    hMenge_ = masse_.declare(QStringLiteral("nmenge"));
}

Kalkulation::~Kalkulation() {
    // The chain can refer to the field scope built on the article cursor, so it goes before that
    // cursor is closed.
    chain_.reset();
    if (session_ && artikel_)
        session_->close(kArtikelAlias);
}

std::optional<KalkArtikel> Kalkulation::artikelLesen(qint64 nid) {
    if (!session_)
        return std::nullopt;
    // Opened once with key 0 and then requeried for each article, which keeps the cursor and its
    // scope the same object across calls.
    if (!artikel_) {
        db::OpenSpec spec = db::OpenSpec::byKey(QString::fromUtf8(F::artikel::art_nid), 0);
        spec.readOnly = true;
        artikel_ = &session_->openTable(QString::fromUtf8(F::artikel::kTable), kArtikelAlias, spec);
        artikelScope_ = std::make_unique<expr::CursorScope>(*artikel_);
    }
    artikel_->requery(QVariantList{nid});
    if (!artikel_->first())
        return std::nullopt;
    const db::Cursor& c = *artikel_;
    KalkArtikel a;
    a.nid = nid;
    a.ngewart = int(c.value(QString::fromUtf8(F::artikel::art_ngewart)).toInt());
    a.ngew = c.value(QString::fromUtf8(F::artikel::art_ngew)).toDecimal();
    a.ndick = c.value(QString::fromUtf8(F::artikel::art_ndick)).toDecimal();
    a.lgew = c.value(QString::fromUtf8(F::artikel::art_lgew)).toBool();
    a.neinid = c.value(QString::fromUtf8(F::artikel::art_neinid)).toInt();
    a.neinid2 = c.value(QString::fromUtf8(F::artikel::art_neinid2)).toInt();
    a.nek = c.value(QString::fromUtf8(F::artikel::art_nek)).toDecimal();
    a.nvk = c.value(QString::fromUtf8(F::artikel::art_nvk)).toDecimal();
    a.nnr = c.value(QString::fromUtf8(F::artikel::art_nnr)).toString().trimmed();
    // The other members are values taken now, but `felder` points to the scope on the shared
    // cursor, so the next call moves it to another article.
    a.felder = artikelScope_.get();
    return a;
}

MengeErgebnis Kalkulation::menge_berechnen(const MengeEingabe& eingabe) {
    // Id 0 means a line without an article, which skips the article steps; an id that is not found
    // also passes null but is told apart in `berechnen` by `nartid`.
    if (eingabe.nartid == 0)
        return berechnen(eingabe, nullptr);
    const std::optional<KalkArtikel> artikel = artikelLesen(eingabe.nartid);
    return berechnen(eingabe, artikel ? &*artikel : nullptr);
}

const expr::Scope& Kalkulation::formelScope(expr::Scope* artikelFelder) {
    // One chain per article scope, so the compiled formula keeps its bound names.
    if (!chain_ || chainFelder_ != artikelFelder) {
        chain_.reset();
        chain_.emplace();
        chain_->append(masse_);
        if (artikelFelder)
            chain_->append(*artikelFelder);
        chainFelder_ = artikelFelder;
    }
    return *chain_;
}

MengeErgebnis Kalkulation::berechnen(const MengeEingabe& in, const KalkArtikel* gefunden) {
    MengeErgebnis out;
    const Decimal eins(1);
    const Decimal b = in.nbreit, h = in.nhoch, D = in.ndu;
    Decimal t = in.ndick, d = in.ndu2;

    const Decimal bm = mul(b, milli()), hm = mul(h, milli());

    // 1. Raw quantity from width and length.
    Decimal q = eins;
    // The three tests build on each other: 500 wide alone gives 0.5, 2000 long alone gives 2, both
    // give 2 × 0.5 = 1, and neither leaves 1.
    if (!b.isZero())
        q = bm;
    if (!h.isZero())
        q = hm;
    if (!b.isZero() && !h.isZero())
        q = mul(bm, hm);

    // 2. The article's weight kind. An id that is not found counts as an article without
    // weight, units and prices.
    static const KalkArtikel kUnbekannt;
    const KalkArtikel* a = in.nartid != 0 ? (gefunden ? gefunden : &kUnbekannt) : nullptr;
    if (a) {
        // For the other weight kinds the entered thickness is dropped, so step 3 leaves the
        // quantity alone and a formula sees `ndick` as 0.
        if (a->ngewart != 4)
            t = Decimal();
        switch (a->ngewart) {
        case 1:
            q = eins;
            break;
        case 2:
            // Only the length counts here; a width is ignored, and without a length the quantity
            // is 1.
            q = hm;
            if (q.isZero())
                q = eins;
            break;
        case 3:
            // With one dimension missing the other one stands in for the area, and with both
            // missing the quantity is 0. The status text appears in either case.
            q = mul(bm, hm);
            if (b.isZero())
                q = hm;
            if (h.isZero())
                q = bm;
            if (b.isZero() || h.isZero())
                melden(out, QStringLiteral("Es fehlt eine Abmessung"));
            break;
        case 4:
            if (!D.isZero()) {
                // The inner diameter is derived from the wall only when it was not entered: outer
                // 20 and wall 2 give 16. This has to come before `t` is overwritten.
                if (d.isZero() && !t.isZero())
                    d = sub(D, mul(zahl(2), t));
                // The ring area already contains the wall, so a thickness of 1 makes step 3
                // neutral and keeps the article's own thickness from being used below.
                t = eins;
                q = mul(q, ringflaeche(D, d));
            }
            // An entered thickness goes before the article's. If both are 0 the quantity becomes 0
            // and the user is told which article lacks it.
            if (t.isZero())
                t = a->ndick;
            if (t.isZero()) {
                q = Decimal();
                melden(out, QStringLiteral("Es fehlt die Angabe der Stärke ") + a->nnr);
            }
            break;
        default:
            break;
        }
    }

    // 3. Thickness.
    if (!t.isZero())
        q = mul(q, t);

    // 4. The material form's formula replaces the quantity.
    if (const MaterialForm* form = formen_.find(in.nform); form && !form->cformel.isEmpty()) {
        // There is formula text but no compiled formula, so it did not parse. The quantity from
        // step 3 stays in force.
        if (form->formel.isNull()) {
            out.formelfehler = formelfehlerMelden(*form, kRoutine, form->formelFehler);
        } else {
            masse_.set(hBreit_, expr::Value(b));
            masse_.set(hHoch_, expr::Value(h));
            masse_.set(hTief_, expr::Value(in.ntief));
            masse_.set(hDu_, expr::Value(D));
            masse_.set(hDu2_, expr::Value(in.ndu2));
            masse_.set(hDick_, expr::Value(t));
            // The formula can build on the quantity reached so far, so this must be set after step
            // 3.
            masse_.set(hMenge_, expr::Value(q));
            try {
                const expr::Value v = form->formel.evaluate(formelScope(a ? a->felder : nullptr));
                // `q` is assigned only for a numeric result; after any other kind or an
                // `ExprError` it keeps the value from step 3.
                if (v.isNumber())
                    q = v.asDecimal();
                else
                    out.formelfehler = formelfehlerMelden(*form, kRoutine, QStringLiteral("Die Formel ergibt keine Zahl, sondern %1.")
                                                               .arg(expr::Value::kindName(v.kind())));
            } catch (const expr::ExprError& e) {
                out.formelfehler = formelfehlerMelden(*form, kRoutine, e.text());
            }
        }
    }

    // 5. Weight and units of the article.
    Decimal w = in.ngew;
    qint64 preisId = in.neinid, mengeId = in.neinid2;
    if (a) {
        // The entered weight stands when either flag is set. Otherwise a quantity of 0.5 and an
        // article weight of 8 give 4.
        if (!a->lgew && !in.lman)
            w = mul(q, a->ngew);
        // The article's ids replace the entered ones even when they are 0, and 0 then leads to the
        // first piece unit.
        if (!in.larteinheit) {
            preisId = a->neinid;
            mengeId = a->neinid2;
        }
        out.nek = a->nek;
        out.nvk = a->nvk;
    }

    // 6./7. Units: the given one, or the first piece unit; one that is not found has no name
    // and kind 0.
    const auto einheit = [this](qint64 id) { return id != 0 ? einheiten_.find(id) : einheiten_.ersteStueckeinheit(); };
    const Mengeneinheit* menge = einheit(mengeId);
    const Mengeneinheit* preis = einheit(preisId);
    out.mengeneinheit = menge ? menge->cbez : QString();
    // A quantity counted by weight weighs 1 per unit. Step 8 reads `w`, so this has to be settled
    // before it.
    if (menge && menge->ntyp == TypGewicht)
        w = eins;
    out.preiseinheit = preis ? preis->cbez : QString();

    // 8. Price units in one quantity unit.
    switch (preis ? preis->ntyp : 0) {
    case TypLaenge:
        // A length of 2500 gives 2.5 price units; without a length one unit is charged.
        out.nmenge = h.isZero() ? eins : runden(hm, 3);
        break;
    case TypFlaeche:
        // There is no fallback as for lengths: if width or length is 0, the result is 0.
        out.nmenge = runden(mul(hm, bm), 3);
        break;
    case TypGewicht:
        out.nmenge = w;
        break;
    default:
        out.nmenge = eins;
        break;
    }

    // 9.
    out.ngew = w;
    // An id that was given is returned even if no such unit exists. For 0 the id of the first
    // piece unit is filled in, or 0 stays if there is none.
    out.neinid = preisId != 0 ? preisId : (preis ? preis->nid : 0);
    out.neinid2 = mengeId != 0 ? mengeId : (menge ? menge->nid : 0);
    return out;
}

}  // namespace mivo::articles
