/*
 * Builds the German dimension texts of a purchase position. The first piece comes from width,
 * length and thickness or from a given text, the second from the diameters and the depth; a flag
 * passed between the steps tells whether the thickness still needs a phrase of its own.
 * `abmessungen` writes its results into the current row of the position cursor, and the order of
 * its steps matters because the material form's formula reads that same row. `abmessungen2`
 * returns a single line and touches no cursor.
 */
#include "articles/Abmessungen.h"

#include "articles/NumFormat.h"
#include "frame/data/SaveRoutine.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/expr/ExprError.h"
#include "platform/expr/Scope.h"
#include "schema/Fields.h"

namespace mivo::articles {

namespace F = mivo::fields;
namespace bdt = mivo::fields::bestelldetails;
using db::Decimal;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
// Zero stands for "not given"; a negative value would count as given.
bool da(const Decimal& v) { return !v.isZero(); }

// "#,###.# mm"
QString mass(const Decimal& v) { return deutscheZahl(v, 1) + QStringLiteral(" mm"); }
// "##,###.## x " and "#,###.## x ": the same text within their widths
QString staerkePrefix(const Decimal& t) { return deutscheZahl(t, 2) + QStringLiteral(" x "); }

// The diameter parts of the second piece; true when one was written.
bool durchmesser(QString& text, const Decimal& aussen, const Decimal& innen) {
    // Each part starts with a blank so that pieces can be joined directly; the callers trim the
    // finished text. The outer diameter is called `Außen-Ø` only beside an inner one, otherwise
    // plain `Ø`.
    bool any = false;
    if (da(aussen)) {
        text += (da(innen) ? QStringLiteral(" Außen-Ø ") : QStringLiteral(" Ø ")) + mass(aussen);
        any = true;
    }
    if (da(innen)) {
        text += QStringLiteral(" Innen-Ø ") + mass(innen);
        any = true;
    }
    return any;
}

// The dimension piece from width, length and thickness; `flag` as the rows set it.
QString masse(const Decimal& w, const Decimal& l, const Decimal& t, bool& flag) {
    // Where a thickness meets a width or a length it leads the text, in the order thickness,
    // width, length. The flag is cleared so that the caller does not name the thickness a second
    // time.
    if (da(w) && da(l) && da(t)) {
        flag = false;
        return (staerkePrefix(t) + numformat(w) + QStringLiteral(" x ") + numformat(l) + QStringLiteral(" mm")).trimmed();
    }
    if (da(w) && da(t) && !da(l)) {
        flag = false;
        return (staerkePrefix(t) + numformat(w) + QStringLiteral(" mm")).trimmed();
    }
    if (da(l) && da(t) && !da(w)) {
        flag = false;
        return (staerkePrefix(t) + numformat(l) + QStringLiteral(" mm")).trimmed();
    }
    // A thickness together with a width or a length has returned above, so from here on either the
    // thickness is 0 or both other measures are.
    if (da(l) && !da(w)) {
        flag = true;
        return QStringLiteral("Länge ") + numformat(l) + QStringLiteral(" mm");
    }
    if (da(w) && !da(l)) {
        flag = true;
        return QStringLiteral("Breite ") + numformat(w) + QStringLiteral(" mm");
    }
    if (da(w) && da(l))
        return (numformat(w) + QStringLiteral(" x ") + numformat(l) + QStringLiteral(" mm")).trimmed();
    // Neither width nor length: the flag stays as the caller set it. In `abmessungen2` a diameter
    // with a thickness therefore still gets its " Stärke " phrase, while a thickness alone gives
    // an empty text.
    return {};
}

// The form's dimension text over the position; a formula that does not parse or fails is
// reported and gives no text.
QString formText(const MaterialForm& form, const db::Cursor& position) {
    const QString routine = QStringLiteral("abmessungen");
    // A formula that could not be parsed is null and has left its message in `abmessFehler`, so
    // the error is reported when the form is used. A null formula without a message is passed over
    // silently.
    if (form.abmess.isNull()) {
        if (!form.abmessFehler.isEmpty())
            formelfehlerMelden(form, routine, form.abmessFehler);
        return {};
    }
    try {
        const expr::CursorScope scope(position);
        const expr::Value v = form.abmess.evaluate(scope);
        return v.isText() ? v.asText() : v.toDisplay();
    } catch (const expr::ExprError& e) {
        formelfehlerMelden(form, routine, e.text());
        return {};
    }
}

}  // namespace

QString abmessungen2(const Decimal& breite, const Decimal& laenge, const Decimal& staerke, const Decimal& aussen,
                     const Decimal& innen) {
    QString text;
    bool flag = durchmesser(text, aussen, innen);
    const QString stueck = masse(breite, laenge, staerke, flag);
    if (!stueck.isEmpty())
        text += QLatin1Char(' ') + stueck;
    if (da(staerke) && flag)
        text += QStringLiteral(" Stärke ") + mass(staerke);
    return text.trimmed();
}

void abmessungen(db::DataSession& session, const QString& cartnr, const QString& cabmess, bool lnosave,
                 const MaterialFormKatalog* formen) {
    (void)cartnr;  // kept by callers for the position; no text uses it
    // The position must be the current row of the cursor; otherwise the call throws before a field
    // has been changed.
    db::Cursor* cursor = session.cursor(n(bdt::kTable));
    if (!cursor || cursor->eof() || cursor->bof())
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Keine Bestellposition für die Abmessungen."));
    db::Cursor& pos = *cursor;
    const auto zahl = [&](const char* f) { return pos.value(n(f)).toDecimal(); };
    // The length `l` comes from `bdt_nhoch`.
    const Decimal w = zahl(bdt::bdt_nbreit), l = zahl(bdt::bdt_nhoch), t = zahl(bdt::bdt_ndick);

    // 1.-4.
    const QString gegeben = cabmess.isEmpty() ? pos.value(n(bdt::bdt_cabmess)).toString().trimmed() : cabmess;
    // A text stored in `bdt_cabmess` counts as given, just like the caller's. Changed measures
    // therefore reach the first piece only once that field is empty again.
    QString zweites;
    bool flag = durchmesser(zweites, zahl(bdt::bdt_ndu), zahl(bdt::bdt_ndu2));
    if (const Decimal tiefe = zahl(bdt::bdt_ntief); da(tiefe)) {
        zweites += QStringLiteral(" Tiefe ") + mass(tiefe);
        flag = true;
    }
    // Runs after the depth has raised the flag, because `masse` may clear it again: with width,
    // length and thickness filled, the thickness already stands in the first piece. For a given
    // text `masse` is skipped, and a diameter or depth still brings the thickness phrase.
    QString erstes = gegeben.isEmpty() ? masse(w, l, t, flag) : gegeben;
    if (flag && da(t))
        zweites += QStringLiteral(" Stärke: ") + mass(t);

    // 5. Only a text built from the values is stored as the position's dimension text.
    if (gegeben.isEmpty())
        pos.setValue(n(bdt::bdt_cabmess), db::Value((erstes + QLatin1Char(' ') + zweites).trimmed().left(30)));

    // 6. The material form's own text and the default position text.
    if (const qint64 formId = pos.value(n(bdt::bdt_nform)).toInt(); formId > 0) {
        // An id the catalogue does not know gives a null form: the pieces stay as built, and the
        // default text below goes without a form name.
        const MaterialForm* form = (formen ? *formen : materialformen()).find(formId);
        if (const QString text = form ? formText(*form, pos) : QString(); !text.isEmpty()) {
            // The form's text replaces both pieces for the block; what step 5 stored in
            // `bdt_cabmess` is not affected.
            erstes = text + QLatin1Char('\r');
            zweites.clear();
        }
        const qint64 artikelId = pos.value(n(bdt::bdt_nartid)).toInt();
        // Fills an empty position text and never overwrites an existing one. It needs a positive
        // thickness and an article, since both go into the text.
        if (pos.value(n(bdt::bdt_mpos)).toString().isEmpty() && t.sign() > 0 && artikelId != 0) {
            const QVariant name = session.database().scalar(
                db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", F::artikel::art_cname,
                            F::artikel::kTable, F::artikel::art_nid)
                    .arg(session.database().falseLiteral()),
                {artikelId});
            // No row or a null name leaves the position text empty.
            if (name.isValid() && !name.isNull())
                pos.setValue(n(bdt::bdt_mpos), db::Value::memo((form ? form->cform.trimmed() : QString()) +
                                                               QLatin1Char(' ') + numformat(t) + QStringLiteral(" mm ") +
                                                               name.toString().trimmed()));
        }
    }

    // 7. The block: dimensions, additional text, a break before the grade.
    QString block = erstes + zweites;
    const QString zusatz = pos.value(n(bdt::bdt_mtext)).toString();
    // Breaks are set between parts that exist, so a missing piece does not leave an empty first
    // line.
    if (!block.isEmpty() && !zusatz.isEmpty())
        block += QLatin1Char('\r');
    block += zusatz;
    if (!block.isEmpty() && !pos.value(n(bdt::bdt_cwerks)).toString().trimmed().isEmpty())
        block += QLatin1Char('\r');
    // Written even when the block is empty, so that a text from earlier values does not remain.
    pos.setValue(n(bdt::bdt_mtext2), db::Value::memo(block));

    // 8.
    if (!lnosave)
        frame::mivo_tblupdate(session, pos.alias());
}

}  // namespace mivo::articles
