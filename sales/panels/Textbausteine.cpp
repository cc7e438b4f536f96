/*
 * Inserts a chosen text from the master into one field of the open sales or purchase row. neutext
 * drives the sequence: it resolves the type code through the block table, lets the caller's picker
 * choose, has bausteinText load and merge the text, asks about appending and writes the result of
 * blockZusammensetzen. The smaller functions map a block and the document type to table and field
 * names, so both kinds of document share one path. An early exit from neutext leaves the row as it
 * was.
 */
#include "sales/panels/Textbausteine.h"

#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorHandler.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "platform/expr/ExprError.h"
#include "platform/expr/MergeTemplate.h"
#include "platform/expr/Scope.h"
#include "schema/Fields.h"

namespace mivo::sales::panels {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace B = F::bestell;
namespace X = F::texte;
namespace L = F::textelng;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The comparison is exact, including case; every other value is treated as a sales document.
bool einkauf(const QString& ctyp) { return ctyp == u"bestell"; }

// Shortens the end only. Leading blanks have to stay, because the cursor position counts
// characters from the start of the text: "  ab " becomes "  ab".
QString rechtsGekuerzt(QString text) {
    qsizetype ende = text.size();
    while (ende > 0 && text.at(ende - 1).isSpace())
        --ende;
    text.truncate(ende);
    return text;
}

// A translation or master text; nullopt when the query found no row.
std::optional<QString> gelesen(db::Database& database, const QString& sql, const QVariantList& werte) {
    const QVariant v = database.scalar(sql, werte);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

void artFehlt(int typcode) {
    frame::ErrorInfo info;
    info.message = n(kArtFehlt);
    info.routine = QStringLiteral("neutext");
    info.programFile = QStringLiteral("texte");
    info.detail = QStringLiteral("Textart %1").arg(typcode);
    // Repeating the call with the same code would fail again, so no retry is offered.
    info.retryAllowed = false;
    frame::errhand(info);
}

}  // namespace

// The fourth value is the text kind, which does not follow the page order: page 2 has kind 12 and
// thus picker code 412. Page 1 appears twice because it holds two blocks.
const std::vector<Textblock>& textbloecke() {
    static const std::vector<Textblock> bloecke = {
        {1, "Vortext u. Endtext", "Vortext", 1, A::auf_mvort, B::bes_mvort},
        {1, "Vortext u. Endtext", "Endtext", 2, A::auf_mendt, B::bes_mendt},
        {2, "Globaltext", "", 12, A::auf_mglobal, B::bes_mglobal},
        {3, "Preisbindung", "", 8, A::auf_mpreist, B::bes_mpreist},
        {4, "Baus. Arbeiten", "", 13, A::auf_mbautxt, B::bes_mbautxt},
        {5, "Preisbasis", "", 10, A::auf_mpreisb, B::bes_mpreisb},
        {6, "Grußformel", "", 11, A::auf_mgrusst, B::bes_mgrusst},
        {7, "Sonstige Texte 1", "", 14, A::auf_msonst1, B::bes_msonst1},
        {8, "Sonstige Texte 2", "", 15, A::auf_msonst2, B::bes_msonst2},
    };
    return bloecke;
}

// Code 401 finds "Vortext", while 403 finds nothing and gives nullptr. The pointer leads into the
// static table, so it stays valid and must not be deleted.
const Textblock* blockZuTyp(int typcode) {
    for (const Textblock& b : textbloecke())
        if (b.typcode() == typcode)
            return &b;
    return nullptr;
}

QString texteTabelle(const QString& ctyp) { return n(einkauf(ctyp) ? B::kTable : A::kTable); }

QString blockFeld(const Textblock& block, const QString& ctyp) { return n(einkauf(ctyp) ? block.besFeld : block.aufFeld); }

QString spracheFeld(const QString& ctyp) { return n(einkauf(ctyp) ? B::bes_nsprid : A::auf_nsprid); }

std::optional<QString> seitenTitel(const Textblock& block) {
    const QString caption = n(block.caption);
    if (block.seite == 1)
        return caption;  // the first page keeps its caption
    // The caption is both the setting's name and its default. A setting that is not stored
    // therefore shows the caption, and only one stored as empty removes the page.
    const QString wert = frame::getglobsetting(caption, caption);
    if (wert.isEmpty())
        return std::nullopt;
    return wert;
}

// With "ab" stored, a box length of 5 and the cursor at 4, the text is padded to "ab" and three
// blanks, and "X" then lands after the second blank with one blank left behind it.
QString blockZusammensetzen(const QString& alt, const QString& neu, bool anhaengen, const std::optional<Cursorstelle>& cursor) {
    // Nothing to append to, or the user said no: the new text replaces the old one completely.
    if (alt.isEmpty() || !anhaengen)
        return neu;
    if (!cursor)
        return alt.trimmed() + QStringLiteral("\r\n") + neu;
    // Blanks the user typed at the end of the box stay where they were.
    QString text = alt;
    if (text.size() < cursor->laenge)
        text += QString(cursor->laenge - text.size(), u' ');
    // A position outside the text is pulled to its start or end, so the insertion always has a
    // valid place.
    const qsizetype stelle = std::clamp<qsizetype>(cursor->position, 0, text.size());
    text.insert(stelle, neu);
    return text;
}

std::optional<QString> bausteinText(db::DataSession& session, const db::Cursor& beleg, qint64 txtid, qint64 sprid) {
    db::Database& database = session.database();
    std::optional<QString> text;
    // Language 0 means none is set, and the translation query is left out.
    if (sprid != 0) {
        text = gelesen(database,
                       db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND ", L::tes_mtxt, L::kTable, L::tes_ntxtid,
                                   L::tes_nsprid) +
                           db::liveRows(database),
                       {txtid, sprid});
        // A translation of blanks only counts as missing, so that the master text below is used
        // instead.
        if (text && text->trimmed().isEmpty())
            text.reset();
    }
    if (!text)
        text = gelesen(database, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", X::txt_mtxt, X::kTable, X::txt_nid) + db::liveRows(database),
                       {txtid});
    if (!text)
        return QString();
    // Merge fields see the document row only: its fields by name or as `<table>.<field>`.
    expr::CursorScope felder(beleg);
    // Compiling and rendering are both inside the try, so a malformed text and a field that cannot
    // be computed end the same way.
    try {
        return expr::MergeTemplate::compile(*text).render(felder).trimmed();
    } catch (const expr::ExprError& e) {
        frame::detailmsgbox(QStringLiteral("Der Text enthält ein Feld, das nicht berechnet werden kann. Es wurde nichts übernommen."),
                            e.text(), frame::ButtonsOk | frame::IconExclamation, QStringLiteral("mivo"));
        return std::nullopt;
    }
}

bool neutext(db::DataSession& session, const QString& ctyp, int typcode, const std::optional<Cursorstelle>& cursor,
             const std::function<qint64(int typcode)>& waehlen) {
    const Textblock* block = blockZuTyp(typcode);
    if (!block) {
        artFehlt(typcode);
        return false;
    }
    // Without a picker the id is 0, which is handled like a cancelled choice.
    const qint64 id = waehlen ? waehlen(typcode) : 0;
    if (id <= 0)
        return false;
    db::Cursor* beleg = session.cursor(texteTabelle(ctyp));
    if (!beleg || beleg->eof())
        return false;
    const QString feld = blockFeld(*block, ctyp);
    // The cursor position counts only if the workstation setting is "1"; otherwise the text is
    // appended after a line break.
    const bool anCursor = cursor && frame::getsetting(n(kCursorEinfuegen), QStringLiteral("0")).toString().trimmed() == u"1";
    const QString gespeichert = beleg->value(feld).toString();
    const QString alt = anCursor ? rechtsGekuerzt(gespeichert) : gespeichert.trimmed();
    // Merged before the question is asked, so a text that cannot be computed ends here without
    // bothering the user about appending.
    const std::optional<QString> neu = bausteinText(session, *beleg, id, beleg->value(spracheFeld(ctyp)).toInt());
    if (!neu)
        return false;
    // With an empty field there is nothing to decide, so the question is skipped and the new text
    // is written alone.
    bool anhaengen = false;
    if (!alt.isEmpty())
        anhaengen = frame::basemsgbox(n(kAnhaengenFrage), frame::ButtonsYesNo | frame::IconQuestion, n(kAnhaengenTitel)) ==
                    frame::ResultYes;
    beleg->setValue(feld, db::Value::memo(blockZusammensetzen(alt, *neu, anhaengen, anCursor ? cursor : std::nullopt)));
    return true;
}

}  // namespace mivo::sales::panels
