/*
 * Fills a position's short text and production note and keeps its list of headed texts, all in the
 * buffers of the editor's session; nothing is stored here. Short texts come from the first line of
 * the long text, under rules that differ by the event that asks for them. Texts from the text
 * master are picked by id through a service and then read from the database. Only the production
 * note is merged with field values before it is written. Every function for the headed texts goes
 * through one cursor, which is opened on first use.
 */
#include "sales/positions/editor/PositionTexte.h"

#include "articles/KalkDienste.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "platform/expr/ExprError.h"
#include "platform/expr/MergeTemplate.h"
#include "platform/expr/Scope.h"
#include "sales/positions/editor/PositionDienste.h"
#include "schema/Fields.h"

#include <QRegularExpression>

#include <memory>
#include <optional>

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace T = F::postexte;

namespace {

QString n(const char* field) { return QString::fromUtf8(field); }

constexpr int kKurztextBreite = 50;
constexpr int kTextbausteine = 409, kHinweistexte = 416;

// Only "1", blanks around it ignored, blocks the overwriting; a missing setting counts as "0".
bool nichtUeberschreiben() {
    return frame::getglobsetting(QStringLiteral("Kurztext nicht überschreiben"), QStringLiteral("0")).trimmed() == u"1";
}

// Only the stored value is trimmed for the comparison, so `text` must come without outer blanks,
// as `ersteZeile` delivers it. A stored value that differs only by padding is left untouched.
void kurztextSetzen(PositionEdit& edit, const QString& text) {
    db::Cursor& pos = edit.position();
    if (pos.value(n(P::adt_cprodukt)).toString().trimmed() != text)
        pos.setValue(n(P::adt_cprodukt), db::Value(text));
}

QString langtext(PositionEdit& edit) { return edit.position().value(n(P::adt_mpos)).toString(); }

// A text of the text master; nullopt when there is none with the id.
std::optional<QString> stammtext(PositionEdit& edit, qint64 id) {
    namespace X = F::texte;
    db::Database& database = edit.database();
    const QVariant text = database.scalar(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", X::txt_mtxt, X::kTable, X::txt_nid)
            .arg(database.falseLiteral()),
        {id});
    // An invalid value means that no undeleted row has the id. An empty text that was found is
    // still a result and passes the callers' checks.
    if (!text.isValid())
        return std::nullopt;
    return text.toString();
}

}  // namespace

QString ersteZeile(const QString& langtext) {
    QString zeile = langtext;
    // A break at index 0 counts too: a text that starts with an empty line gives an empty result,
    // even when later lines are filled.
    if (const qsizetype umbruch = zeile.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))); umbruch >= 0)
        zeile.truncate(umbruch);
    zeile = zeile.trimmed();
    if (zeile.size() <= kKurztextBreite)
        return zeile;
    // The last blank that keeps the line within the width ends it.
    const qsizetype blank = zeile.lastIndexOf(u' ', kKurztextBreite);
    // The search starts at index 50, so a blank right after 50 characters still keeps all 50. With
    // blanks at 44 and 53 the line ends after 44 characters; without a blank up to index 50 it is
    // cut at 50.
    return (blank > 0 ? zeile.left(blank) : zeile.left(kKurztextBreite)).trimmed();
}

void kurztextNachLangtext(PositionEdit& edit, bool getippt) {
    if (nichtUeberschreiben())
        return;
    if (!getippt && !edit.position().value(n(P::adt_cprodukt)).toString().trimmed().isEmpty())
        return;
    if (const QString zeile = ersteZeile(langtext(edit)); !zeile.isEmpty())
        kurztextSetzen(edit, zeile);
}

void kurztextNachHinweistext(PositionEdit& edit) {
    if (!edit.position().value(n(P::adt_cprodukt)).toString().trimmed().isEmpty())
        return;
    if (const QString zeile = ersteZeile(langtext(edit)); !zeile.isEmpty())
        kurztextSetzen(edit, zeile);
}

bool positionstextBearbeiten(PositionEdit& edit) {
    try {
        articles::dienst(positionDienste().textBearbeiten, "Text")(edit.session(), QString::fromLatin1(PositionEdit::kPosition), n(P::adt_mpos));
    } catch (const articles::DienstFehlt& f) {
        frame::basemsgbox(f.text(), frame::ButtonsOk | frame::IconExclamation);
        return false;
    }
    // Read again after the call, because the edited text is expected in the position's field. The
    // service's result is not looked at, so a short text typed by hand is replaced even when the
    // long text stayed the same.
    kurztextSetzen(edit, ersteZeile(langtext(edit)));
    return true;
}

std::optional<QString> textMischen(PositionEdit& edit, const QString& text) {
    db::DataSession& s = edit.session();
    // Only the open records answer names: fields of position, side record and document.
    std::vector<std::unique_ptr<expr::CursorScope>> felder;
    expr::ScopeChain kette;
    for (const char* alias : {PositionEdit::kPosition, PositionEdit::kZusatz, PositionEdit::kBeleg})
        if (db::Cursor* c = s.cursor(n(alias)); c && !c->eof()) {
            felder.push_back(std::make_unique<expr::CursorScope>(*c));
            kette.append(*felder.back());
        }
    try {
        return expr::MergeTemplate::compile(text).render(kette);
    } catch (const expr::ExprError& e) {
        frame::detailmsgbox(QStringLiteral("Der Text enthält ein Feld, das nicht berechnet werden kann. Es wurde nichts übernommen."),
                            e.text(), frame::ButtonsOk | frame::IconExclamation, QStringLiteral("mivo"));
        return std::nullopt;
    }
}

bool hinweistextEinfuegen(PositionEdit& edit) {
    qint64 id = 0;
    try {
        id = articles::dienst(positionDienste().textWaehlen, "Auswahl Texte")(kHinweistexte);
    } catch (const articles::DienstFehlt& f) {
        frame::basemsgbox(f.text(), frame::ButtonsOk | frame::IconExclamation);
        return false;
    }
    if (id <= 0)
        return false;
    // Reading and merging come before the question, so a failure leaves the old note as it is and
    // the user is not asked in vain.
    const std::optional<QString> text = stammtext(edit, id);
    if (!text)
        return false;
    const std::optional<QString> gemischt = textMischen(edit, *text);
    if (!gemischt)
        return false;
    db::Cursor& pos = edit.position();
    const QString alt = pos.value(n(P::adt_mtext2)).toString();
    QString neu = *gemischt;
    // The question appears only when the old note holds more than blanks. Yes turns "A" and "B"
    // into "A", a line break and "B"; any other answer replaces the old note by the merged text.
    if (!alt.trimmed().isEmpty() &&
        frame::basemsgbox(QStringLiteral("Diesen Text an vorhandenen Text anhängen"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("Anhängen")) == frame::ResultYes)
        neu = alt.trimmed() + QStringLiteral("\r\n") + *gemischt;
    pos.setValue(n(P::adt_mtext2), db::Value::memo(neu));
    return true;
}

db::Cursor& postexte(PositionEdit& edit) {
    db::DataSession& s = edit.session();
    // An open cursor is returned as it stands, with its current row and buffered changes; opening
    // happens once per session.
    if (db::Cursor* c = s.cursor(n(kPostexte)))
        return *c;
    return s.openTable(n(T::kTable), n(kPostexte), db::OpenSpec::byKey(n(T::pot_nadtid), edit.nadtid));
}

void textblockHinzufuegen(PositionEdit& edit) {
    db::Cursor& c = postexte(edit);
    // The append comes first because the keys are written to the current row. `pot_nadtid` must
    // carry the value by which `postexte` selects its rows.
    c.appendWithDefaults();
    c.setValue(n(T::pot_naufid), db::Value(edit.naufid));
    c.setValue(n(T::pot_nadtid), db::Value(edit.nadtid));
}

bool textblockLoeschen(PositionEdit& edit) {
    db::Cursor& c = postexte(edit);
    if (c.eof() || c.bof())
        return false;
    c.markDeleted();
    c.first();
    return true;
}

bool texthinzufuegen(PositionEdit& edit) {
    db::Cursor& c = postexte(edit);
    // Checked before the selection opens, since the picked text needs a current row to go into.
    if (c.eof() || c.bof())
        return false;
    qint64 id = 0;
    try {
        id = articles::dienst(positionDienste().textWaehlen, "Auswahl Texte")(kTextbausteine);
    } catch (const articles::DienstFehlt& f) {
        frame::basemsgbox(f.text(), frame::ButtonsOk | frame::IconExclamation);
        return false;
    }
    if (id < 1)
        return false;
    const std::optional<QString> text = stammtext(edit, id);
    if (!text)
        return false;
    c.setValue(n(T::pot_mtext), db::Value::memo(text->trimmed()));
    return true;
}

}  // namespace mivo::sales
