/*
 * Keeps the typed values of a table costing in step between the input controls, the buffered rows
 * of curWerte and the raw-value cursors that stand beside them. The constructor sets up the
 * cursors; txtLaden and comboLaden then resolve a control's field and value and remember both ids
 * in its KalkWertStand. txtVerlassen and comboWaehlen rely on those ids, write the changed value
 * to curWerte, mirror it in raw form and run the installed formulas. Without a prior load nfieldid
 * is 0 and they store nothing. Changes reach the database only through speichern.
 */
#include "articles/costing/KalkWerte.h"

#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QRegularExpression>

namespace mivo::articles::costing {

namespace F = mivo::fields;
namespace K = F::kalk;
namespace W = F::kalk_werte;

namespace {
QString n(const char* s) { return QString::fromUtf8(s); }

// The static is created on the first call, so the slot can be used even while other static objects
// are still being initialised.
std::shared_ptr<KalkFormeln>& formelnSlot() {
    static std::shared_ptr<KalkFormeln> f;
    return f;
}
const hooks::Declaration kHooks("articles::costing", {{"kalkFormeln", [] { return kalkFormeln() != nullptr; }}});

const QString kWerte = QStringLiteral("curWerte");
const QString kGeneral = QStringLiteral("curGeneralValues");
const QString kPos = QStringLiteral("curPosData");
const QString kBohrungen = QStringLiteral("curBohrungen");
const QString kPosId = QStringLiteral("cur_nposid");
}  // namespace

void setKalkFormeln(std::shared_ptr<KalkFormeln> formeln) { formelnSlot() = std::move(formeln); }
// The slot keeps ownership; the pointer is valid only until setKalkFormeln replaces the object,
// unless someone else shares it. It is null when nothing is installed.
KalkFormeln* kalkFormeln() { return formelnSlot().get(); }

std::vector<KalkFeld> kalkFelder(db::DataSession& session) {
    db::Database& db = session.database();
    // The braces are filled with table and column names first; %1 then receives the database's own
    // literal for false.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} > 0 AND row_deleted = %1 ORDER BY {}", K::kal_nid,
                                      K::kal_cname, K::kal_ctyp, K::kal_mauswa, K::kTable, K::kal_ntype, K::kal_nid)
                              .arg(db.falseLiteral()));
    std::vector<KalkFeld> out;
    while (q.next()) {
        KalkFeld f;
        f.id = q.value(0).toLongLong();
        f.name = q.value(1).toString().trimmed();
        f.typ = q.value(2).toString().trimmed();
        // Accepts both line endings and drops blank lines, so "A\r\n\r\nB" gives the choices A and
        // B.
        for (const QString& z : q.value(3).toString().split(QRegularExpression(QStringLiteral("\r?\n"))))
            if (!z.trimmed().isEmpty())
                f.auswahl << z.trimmed();
        out.push_back(std::move(f));
    }
    return out;
}

// Reads the field list from the database on each call. As that list is ordered by id, the lowest
// kal_nid wins when two fields share a name.
std::optional<KalkFeld> kalkFeld(db::DataSession& session, const QString& name) {
    const QString gesucht = name.trimmed().toUpper();
    if (gesucht.isEmpty())
        return std::nullopt;
    for (KalkFeld& f : kalkFelder(session))
        if (f.name.toUpper() == gesucht)
            return std::move(f);
    return std::nullopt;
}

// The four cursors belong to the session under fixed aliases. The accessors below look them up by
// alias and dereference the result unchecked, so the aliases have to stay open as long as this
// object is used.
TabKalkulation::TabKalkulation(db::DataSession& session, qint64 artikel, qint64 vorgabe)
    : nArtikelID(artikel), nDefaultID(vorgabe), session_(session) {
    session_.openTable(n(W::kTable), kWerte, db::OpenSpec::byKey(n(W::kaw_nartid), nArtikelID));
    namespace P = F::kalk_positionen;
    db::Database& db = session_.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND row_deleted = %1 ORDER BY {}, {}", P::kap_nid,
                                      P::kTable, P::kap_nartid, P::kap_norder, P::kap_nid)
                              .arg(db.falseLiteral()),
                          {nArtikelID});
    while (q.next())
        aPositionsID.push_back(q.value(0).toLongLong());
    // The first position in kap_norder is the current one at the start; 0 means the owner has
    // none.
    nPositionsID = aPositionsID.empty() ? 0 : aPositionsID.front();
    std::vector<db::FieldMeta> spalten;
    // Column names are lower case because spiegeln lowers the field name before its lookup; a
    // field "Breite" becomes the column "breite".
    for (const KalkFeld& f : kalkFelder(session_))
        spalten.push_back({f.name.toLower(), db::FieldType::Memo, 0, 0, {}, {}});
    std::vector<db::FieldMeta> mitPos = spalten;
    mitPos.insert(mitPos.begin(), db::FieldMeta{kPosId, db::FieldType::Integer, 0, 0, {}, {}});
    // With no active field the column list would be empty, so this cursor then gets the position
    // column instead. Its single row is appended at once, since spiegeln writes to row 0 and does
    // not create it.
    session_.createCursor(kGeneral, spalten.empty() ? mitPos : spalten).append();
    db::Cursor& pos = session_.createCursor(kPos, mitPos);
    for (qint64 id : aPositionsID) {
        pos.append();
        pos.setValue(kPosId, id);
    }
    // Starts without rows, unlike curPosData, which has one for each position from the beginning.
    session_.createCursor(kBohrungen, mitPos);
}

db::Cursor& TabKalkulation::curWerte() { return *session_.cursor(kWerte); }
db::Cursor& TabKalkulation::curGeneralValues() { return *session_.cursor(kGeneral); }
db::Cursor& TabKalkulation::curPosData() { return *session_.cursor(kPos); }
db::Cursor& TabKalkulation::curBohrungen() { return *session_.cursor(kBohrungen); }

// Expects the raw form with a decimal point: "1234.5" of type N becomes "1234,50", without a
// thousands separator. Empty input is shown as zero for both number types, and text that cannot be
// parsed falls back to a default Decimal.
QString TabKalkulation::setFormatFrom(const QString& roh, const QString& typ) const {
    const QString t = typ.trimmed().toUpper();
    if (t == u"N" || t == u"I") {
        const auto d = db::Decimal::parse(roh.trimmed().isEmpty() ? QStringLiteral("0") : roh.trimmed());
        const db::Decimal v = d ? *d : db::Decimal();
        return t == u"I" ? v.toString(0) : v.toString(2).replace(u'.', u',');
    }
    return roh.trimmed();
}

QString TabKalkulation::removeFormatFrom(const QString& text, const QString& typ, bool ledit) const {
    const QString t = typ.trimmed().toUpper();
    if (t == u"N" || t == u"I") {
        QString s = text.trimmed();
        s.remove(u' ');
        // Points count as thousands separators only when a comma is present. "1.234,50" is read as
        // 1234.50, while "1.234" keeps its point and is read as 1.234.
        if (s.contains(u','))
            s = s.remove(u'.').replace(u',', u'.');
        const auto d = db::Decimal::parse(s.isEmpty() ? QStringLiteral("0") : s);
        const QString roh = d ? d->toString() : QStringLiteral("0");
        // For editing, the decimal point turns back into a comma, but the thousands separators
        // stay removed.
        return ledit ? QString(roh).replace(u'.', u',') : roh;
    }
    return text.trimmed();
}

void TabKalkulation::formelnBerechnen(std::optional<qint64> position) {
    if (KalkFormeln* f = kalkFormeln())
        f->formelnBerechnen(position);
}

void TabKalkulation::summenBerechnen() {
    if (KalkFormeln* f = kalkFormeln())
        f->summenBerechnen();
}

bool TabKalkulation::spiegeln(db::Cursor& c, qint64 posid, const QString& feld, const QString& roh) {
    const int spalte = c.fieldIndex(feld.trimmed().toLower());
    if (spalte < 0)
        return false;
    const int posSpalte = c.fieldIndex(kPosId);
    // The cursor itself is compared as well, because curGeneralValues also has the position column
    // when no field is active; its one row must not be searched by posid.
    if (&c == &curGeneralValues() || posSpalte < 0) {
        if (c.rowCount() == 0)
            return false;
        c.setValue(0, spalte, db::Value::memo(roh));
        return true;
    }
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.value(r, posSpalte).toInt() == posid) {
            c.setValue(r, spalte, db::Value::memo(roh));
            return true;
        }
    return false;
}

int TabKalkulation::wertZeile(qint64 id) {
    db::Cursor& w = curWerte();
    // An id of 0 marks a control that has no stored row yet; -1 then makes eigeneZeile create one.
    if (id == 0)
        return -1;
    for (int r = 0; r < w.rowCount(); ++r)
        if (w.isVisible(r) && w.value(r, w.fieldIndex(n(W::kaw_nid))).toInt() == id)
            return r;
    return -1;
}

qint64 TabKalkulation::neuerWert(qint64 position, qint64 feld) {
    db::Cursor& w = curWerte();
    // The appended row becomes the current one, and the calls of setValue without a row number
    // write to it. txtLaden relies on this too when it adds the text right after the call.
    const qint64 id = w.append();
    w.setValue(n(W::kaw_nartid), nArtikelID);
    w.setValue(n(W::kaw_nkapid), position);
    w.setValue(n(W::kaw_nkalid), feld);
    return id;
}

bool TabKalkulation::speichern() { return frame::mivo_tblupdate(session_, kWerte, true); }

namespace {

// Values that do not depend on a position are kept under position 0.
qint64 positionsSchluessel(const TabKalkulation& form, const KalkWertStand& st) {
    return st.lpositionsbezogen ? form.nPositionsID : 0;
}

// The row of `curWerte` with owner, position and field; -1 when none.
int gespeicherterWert(TabKalkulation& form, qint64 position, qint64 feld) {
    // Owner, position and field must all match, and hidden rows are passed over. If several rows
    // match, the first one counts.
    db::Cursor& w = form.curWerte();
    for (int r = 0; r < w.rowCount(); ++r)
        if (w.isVisible(r) && w.value(r, w.fieldIndex(n(W::kaw_nartid))).toInt() == form.nArtikelID &&
            w.value(r, w.fieldIndex(n(W::kaw_nkapid))).toInt() == position &&
            w.value(r, w.fieldIndex(n(W::kaw_nkalid))).toInt() == feld)
            return r;
    return -1;
}

// The row the control writes into: its own, or a new one.
int eigeneZeile(TabKalkulation& form, KalkWertStand& st, qint64 position) {
    int r = form.wertZeile(st.nvalueid);
    if (r < 0) {
        // The new id is remembered in the control's state, so the next change finds this row again
        // instead of adding a second one.
        st.nvalueid = form.neuerWert(position, st.nfieldid);
        r = form.wertZeile(st.nvalueid);
    }
    return r;
}

// Fills in type and field id for the steps that follow. For an unknown field the state keeps its
// former values.
std::optional<KalkFeld> feldFinden(TabKalkulation& form, KalkWertStand& st) {
    std::optional<KalkFeld> f = kalkFeld(form.session(), st.ccontrolsource);
    if (f) {
        st.ctype = f->typ;
        st.nfieldid = f->id;
    }
    return f;
}

}  // namespace

// The text comes from the first source that has one: the owner's stored row, then, if
// lloaddefaultvalue is set, a row of the default owner nDefaultID, and last the formatted empty
// value.
std::optional<QString> txtLaden(TabKalkulation& form, KalkWertStand& st) {
    if (!feldFinden(form, st))
        return std::nullopt;
    const qint64 position = positionsSchluessel(form, st);
    db::Cursor& w = form.curWerte();
    const int wert = w.fieldIndex(n(W::kaw_cwert));
    QString text;
    bool da = false;
    if (const int r = gespeicherterWert(form, position, st.nfieldid); r >= 0) {
        text = w.value(r, wert).toString().trimmed();
        st.nvalueid = w.value(r, w.fieldIndex(n(W::kaw_nid))).toInt();
        da = true;
    } else if (st.lloaddefaultvalue) {
        db::Database& db = form.session().database();
        // The default is looked up by owner and field only, not by position; with several rows the
        // one with the lowest kaw_nid is taken.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND row_deleted = %1 ORDER BY {}", W::kaw_cwert,
                                          W::kTable, W::kaw_nartid, W::kaw_nkalid, W::kaw_nid)
                                  .arg(db.falseLiteral()),
                              {form.nDefaultID, st.nfieldid});
        if (q.next()) {
            text = q.value(0).toString().trimmed();
            // The default is copied into a new row of curWerte, so speichern stores it for this
            // owner even if the user never changes the control.
            st.nvalueid = form.neuerWert(position, st.nfieldid);
            w.setValue(n(W::kaw_cwert), db::Value::memo(text));
            da = true;
        }
    }
    if (!da) {
        // No row is created for an empty value; with nvalueid at 0, the first real change adds it.
        // A field of type N shows "0,00" until then.
        text = form.setFormatFrom({}, st.ctype);
        st.nvalueid = 0;
    }
    const QString roh = form.removeFormatFrom(text, st.ctype);
    form.spiegeln(st.lbohrung ? form.curBohrungen() : form.curGeneralValues(), position, st.ccontrolsource, roh);
    return text;
}

QString txtBetreten(TabKalkulation& form, const KalkWertStand& st, const QString& text) {
    if (st.ctype.trimmed().isEmpty())
        return text;
    // Keeps the text as it was displayed, before it is converted for editing.
    form.cUnchangedValue = text.trimmed();
    return form.removeFormatFrom(text, st.ctype, true);
}

QString txtVerlassen(TabKalkulation& form, KalkWertStand& st, const QString& text) {
    // Without a change, or without a resolved field, the text is only brought into display form
    // and no row is touched. lchanged is read but not reset here, so the caller has to manage it.
    if (st.ccontrolsource.trimmed().isEmpty() || !st.lchanged || st.nfieldid == 0)
        return form.setFormatFrom(form.removeFormatFrom(text, st.ctype), st.ctype);
    const QString roh = form.removeFormatFrom(text, st.ctype);
    const QString gezeigt = form.setFormatFrom(roh, st.ctype);
    const qint64 position = positionsSchluessel(form, st);
    const int r = eigeneZeile(form, st, position);
    db::Cursor& w = form.curWerte();
    // curWerte receives the display form and the mirror cursors the raw one: an entry "1234,5" of
    // type N is stored as "1234,50" and mirrored with a decimal point.
    w.setValue(r, w.fieldIndex(n(W::kaw_cwert)), db::Value::memo(gezeigt));
    if (st.lbohrung) {
        db::Cursor& b = form.curBohrungen();
        // The bore meant is the current row of curBohrungen; at the end of that cursor there is
        // nothing to mirror, but the formulas still run.
        if (!b.eof())
            form.spiegeln(b, b.value(kPosId).toInt(), st.ccontrolsource, roh);
        form.formelnBerechnen(std::nullopt);
    } else {
        form.spiegeln(form.curGeneralValues(), 0, st.ccontrolsource, roh);
        // A general value is not tied to one position, so the formulas run for each of them before
        // the sums are calculated.
        for (qint64 p : form.aPositionsID)
            form.formelnBerechnen(p);
    }
    form.summenBerechnen();
    return gezeigt;
}

// Works like txtLaden but has no default lookup, so a missing value leaves curWerte unchanged. A
// position-related value is mirrored into the current position's row of curPosData, any other into
// curGeneralValues.
std::optional<QString> comboLaden(TabKalkulation& form, KalkWertStand& st) {
    if (!feldFinden(form, st))
        return std::nullopt;
    const qint64 position = positionsSchluessel(form, st);
    db::Cursor& w = form.curWerte();
    QString text;
    if (const int r = gespeicherterWert(form, position, st.nfieldid); r >= 0) {
        text = w.value(r, w.fieldIndex(n(W::kaw_cwert))).toString().trimmed();
        st.nvalueid = w.value(r, w.fieldIndex(n(W::kaw_nid))).toInt();
    } else {
        text = form.setFormatFrom({}, st.ctype);
        st.nvalueid = 0;
    }
    const QString roh = form.removeFormatFrom(text, st.ctype);
    form.spiegeln(st.lpositionsbezogen ? form.curPosData() : form.curGeneralValues(), position, st.ccontrolsource, roh);
    return text;
}

void comboWaehlen(TabKalkulation& form, KalkWertStand& st, const QString& gezeigt) {
    if (st.nfieldid == 0)
        return;
    const int r = eigeneZeile(form, st, form.nPositionsID);
    db::Cursor& w = form.curWerte();
    // The chosen text is stored as shown, only trimmed, and is not reformatted as in txtVerlassen;
    // the type conversion applies to the mirrored value alone.
    w.setValue(r, w.fieldIndex(n(W::kaw_cwert)), db::Value::memo(gezeigt.trimmed()));
    form.spiegeln(form.curPosData(), form.nPositionsID, st.ccontrolsource, form.removeFormatFrom(gezeigt, st.ctype));
    // The formulas run for the current position only, the one whose row was just mirrored.
    form.formelnBerechnen(form.nPositionsID);
}

}  // namespace mivo::articles::costing
