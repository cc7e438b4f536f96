#include "sales/documents/editor/Kopfdaten.h"

#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/BelegJournal.h"
#include "sales/documents/Liefertermin.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

#include <algorithm>
#include <vector>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace Z = F::adtzusatz;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

constexpr int kJournalLiefertermin = 2001;
const QString kUebernehmen = QStringLiteral("Übernehmen");
const QString kDatumFrage = QStringLiteral("Soll das geänderte Datum in alle Positionen übernommen werden ?");

qint64 belegId(SalesDocument& doc) { return doc.auftrag().value(n(A::auf_nid)).toInt(); }
int belegArt(SalesDocument& doc) { return int(doc.auftrag().value(n(A::auf_nstatus)).toInt()); }

bool einstellung(const QString& name) {
    return frame::getglobsetting(name, QStringLiteral("0")).trimmed() == u"1";
}
// Workstation setting "Keine Abfrage für Positionen": header changes stay in the header.
bool positionenFragen() {
    return frame::getsetting(QStringLiteral("Keine Abfrage für Positionen"), QStringLiteral("0")).toString().trimmed() == u"0";
}

// The rows of a cursor that belong to the document's positions, deleted ones passed over.
std::vector<int> zeilen(db::Cursor& c, const char* feld, SalesDocument& doc, bool ueberPosition) {
    std::vector<int> r;
    const int f = c.fieldIndex(n(feld));
    if (f < 0)
        return r;
    std::vector<qint64> positionen;
    if (ueberPosition) {
        db::Cursor& pos = doc.cursor(SalesDocument::kPositionen);
        const int auf = pos.fieldIndex(n(D::adt_naufid)), id = pos.fieldIndex(n(D::adt_nid));
        for (int i = 0; i < pos.rowCount(); ++i)
            if (pos.isVisible(i) && pos.value(i, auf).toInt() == belegId(doc))
                positionen.push_back(pos.value(i, id).toInt());
    }
    for (int i = 0; i < c.rowCount(); ++i) {
        if (!c.isVisible(i))
            continue;
        const qint64 v = c.value(i, f).toInt();
        if (ueberPosition ? std::find(positionen.begin(), positionen.end(), v) != positionen.end() : v == belegId(doc))
            r.push_back(i);
    }
    return r;
}
std::vector<int> positionsZeilen(SalesDocument& doc) {
    return zeilen(doc.cursor(SalesDocument::kPositionen), D::adt_naufid, doc, false);
}

bool fragen(const QString& text) {
    return frame::basemsgbox(text, frame::ButtonsYesNo | frame::IconQuestion, kUebernehmen) == frame::ResultYes;
}

void setzen(db::Cursor& c, const std::vector<int>& rows, const char* feld, const db::Value& wert) {
    const int f = c.fieldIndex(n(feld));
    for (int r : rows)
        c.setValue(r, f, wert);
}

bool committen(SalesDocument& doc, db::Cursor& c) {
    const db::CommitResult result = doc.session().commit(c);
    if (result)
        return true;
    frame::detailmsgbox(QStringLiteral("Die Positionen konnten nicht gespeichert werden."),
                        result.conflicts.empty() ? result.error : result.conflictText(), frame::IconStop,
                        QStringLiteral("mivo"));
    return false;
}

}  // namespace

bool lieferterminInPositionen(SalesDocument& doc, const QDate& datum) {
    db::Cursor& pos = doc.cursor(SalesDocument::kPositionen);
    const std::vector<int> rows = positionsZeilen(doc);
    doc.anzpos = int(rows.size());
    if (rows.empty() || !fragen(kDatumFrage))
        return false;
    setzen(pos, rows, D::adt_dldate, db::Value(datum));
    return committen(doc, pos);
}

void lieferterminJournal(SalesDocument& doc, const QString& alterWert) {
    const QDate datum = doc.auftrag().value(n(A::auf_dldate)).toDate();
    JournalEintrag e;
    e.naufid = belegId(doc);
    e.nstatus = kJournalLiefertermin;
    e.wert = datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    const bool hatteDatum = QDate::fromString(alterWert.trimmed(), QStringLiteral("dd.MM.yyyy")).isValid();
    journal(doc.session(), e, belegArt(doc) == belegart::kAuftrag && hatteDatum);
}

bool lieferterminPruefen(SalesDocument& doc, const QDate& datum) {
    return lieferterminPruefen(belegArt(doc), doc.auftrag().value(n(A::auf_deing)).toDate(), datum);
}

bool datumVerlassen(SalesDocument& doc, bool geaendert) {
    db::Cursor& a = doc.auftrag();
    if (geaendert)
        doc.changed = true;
    const int art = belegArt(doc);
    const QDate datum = a.value(n(A::auf_deing)).toDate();
    bool positionen = false;
    if (art == belegart::kLieferschein && geaendert && positionenFragen())
        positionen = lieferterminInPositionen(doc, datum);
    if (art != belegart::kRechnung && art != belegart::kGutschrift)
        a.setValue(n(A::auf_dbudat), db::Value(datum));
    return positionen;
}

bool lieferterminVerlassen(SalesDocument& doc, const QString& alterWert, bool geaendert) {
    if (!geaendert || belegArt(doc) == belegart::kWiederkehrend)
        return false;
    if (!einstellung(QStringLiteral("keinJournal")))
        lieferterminJournal(doc, alterWert);
    if (!positionenFragen() || einstellung(QStringLiteral("AbfrageLieferdatumUebernehmen")))
        return false;
    return lieferterminInPositionen(doc, doc.auftrag().value(n(A::auf_dldate)).toDate());
}

QString lieferterminTooltip(SalesDocument& doc) {
    return toolshow(doc.session(), belegId(doc), 0, kJournalLiefertermin);
}

bool fixVerlassen(SalesDocument& doc, bool geaendert) {
    if (!geaendert || !positionenFragen())
        return false;
    const std::vector<int> rows = positionsZeilen(doc);
    doc.anzpos = int(rows.size());
    if (rows.empty() || !fragen(QStringLiteral("Soll die Einstellung \"Fix\" in alle Positionen übernommen werden ?")))
        return false;
    setzen(doc.cursor(SalesDocument::kPositionen), rows, D::adt_lfix, db::Value(doc.auftrag().value(n(A::auf_lfix)).toBool()));
    doc.changed = true;
    return true;
}

bool lieferfristVerlassen(SalesDocument& doc, bool geaendert) {
    if (!geaendert || belegArt(doc) == belegart::kWiederkehrend || !positionenFragen() ||
        einstellung(QStringLiteral("AbfrageLieferdatumUebernehmen")))
        return false;
    db::Cursor* zusatz = doc.findCursor(SalesDocument::kPosZusatz);
    doc.anzpos = int(positionsZeilen(doc).size());
    if (!zusatz || doc.anzpos == 0 || !fragen(QStringLiteral("Soll der geänderte Text in alle Positionen übernommen werden ?")))
        return false;
    const std::vector<int> rows = zeilen(*zusatz, Z::adz_nadtid, doc, true);
    if (rows.empty())
        return false;
    setzen(*zusatz, rows, Z::adz_cliefer, db::Value(doc.auftrag().value(n(A::auf_cliefer)).toString()));
    return committen(doc, *zusatz);
}

}  // namespace mivo::sales
