/*
 * Decides how the purchasing, costing, payment and production buttons of a document appear and
 * runs the commands behind them. Commands that rely on stored data first save through
 * befehlSpeichern, because the form they open is handed ids rather than the edited buffer; some
 * stop when that save fails, others go on. Where the opened form may write the document row
 * itself, the command waits for it and then brings the stored values into the buffer with
 * gespeichertNachlesen. Navigation state changed for a picker is put back before the command
 * returns.
 */
#include "sales/documents/editor/Einkaufsbefehle.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/Auftragsfamilie.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace S = mivo::fields::stueckliste2;
using namespace belegart;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
bool eine(int art, std::initializer_list<int> arten) { return std::find(arten.begin(), arten.end(), art) != arten.end(); }

// Used for both the picker of existing headers and the folder choice, so the two work on the same
// type.
constexpr int kTypStueckliste = 9500;

// The folder key the command changes for a folder choice, given back on every way out.
class Ordnerschluessel {
public:
    // Members are initialised in declaration order, so nav_ has to stay declared before vorher_,
    // which reads the key through it.
    Ordnerschluessel() : nav_(frame::appContext().nav), vorher_(nav_.akt_ckey) {}
    ~Ordnerschluessel() { nav_.akt_ckey = vorher_; }

private:
    frame::NavContext& nav_;
    QString vorher_;
};

// Runs a query with exactly one placeholder, bound to auf, and collects its first column in the
// order the query delivers. No rows give an empty list.
QVector<qint64> ids(db::Database& database, const QString& sql, qint64 auf) {
    QVector<qint64> out;
    QSqlQuery q = database.exec(sql, {auf});
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

}  // namespace

// A button without a case here gets an empty name, so a new enum value needs an entry in this
// switch, in knopfText and in einkaufsKnopf.
QString knopfObjekt(Einkaufsknopf knopf) {
    switch (knopf) {
    case Einkaufsknopf::Einkauf: return QStringLiteral("bestellung");
    case Einkaufsknopf::Stueckliste: return QStringLiteral("Basebutton7");
    case Einkaufsknopf::Zahlung: return QStringLiteral("Basebutton8");
    case Einkaufsknopf::Kalkulation: return QStringLiteral("Basebutton12");
    case Einkaufsknopf::Vorkalkulation: return QStringLiteral("Basebutton23");
    case Einkaufsknopf::Fertigung: return QStringLiteral("Basebutton11");
    }
    return {};
}

QString knopfText(Einkaufsknopf knopf) {
    switch (knopf) {
    case Einkaufsknopf::Einkauf: return QStringLiteral("Einkauf");
    case Einkaufsknopf::Stueckliste: return QStringLiteral("Fert.stückliste");
    case Einkaufsknopf::Zahlung: return QStringLiteral("Zahlung");
    case Einkaufsknopf::Kalkulation: return QStringLiteral("Kalkulation");
    case Einkaufsknopf::Vorkalkulation: return QStringLiteral("Vorkalkulation");
    case Einkaufsknopf::Fertigung: return QStringLiteral("Fertigung");
    }
    return {};
}

QString knopfTooltip(Einkaufsknopf knopf) {
    return knopf == Einkaufsknopf::Stueckliste ? QStringLiteral("Fertigungsstückliste") : QString();
}

Knopfzustand einkaufsKnopf(Einkaufsknopf knopf, const Knopflage& l) {
    // True for the document kinds that come before delivery and invoice, which share three of the
    // buttons.
    const bool vorher = eine(l.nstatus, {kAnfrage, kAngebot, kAuftrag});
    Knopfzustand z;
    z.aktiv = true;
    switch (knopf) {
    case Einkaufsknopf::Einkauf:
        z.sichtbar = vorher;
        // A read-only order keeps this button active, while a read-only inquiry or offer shows it
        // disabled. The bill-of-material button below has no such exception and is disabled on a
        // read-only order too.
        z.aktiv = !l.lesend || l.nstatus == kAuftrag;
        break;
    case Einkaufsknopf::Stueckliste:
        z.sichtbar = vorher;
        z.aktiv = !l.lesend;
        break;
    case Einkaufsknopf::Zahlung: z.sichtbar = l.nstatus == kRechnung; break;
    case Einkaufsknopf::Kalkulation: z.sichtbar = vorher; break;
    case Einkaufsknopf::Vorkalkulation: z.sichtbar = true; break;
    case Einkaufsknopf::Fertigung: z.sichtbar = l.nstatus == kAuftrag; break;
    }
    return z;
}

bool einkauf(SalesDocument& doc, const Befehlsumgebung& u) {
    // The prepayment check runs only after a successful save, since the left side of the condition
    // ends the evaluation on failure.
    if (!befehlSpeichern(doc, u) || vorkasseGesperrt(doc, QStringLiteral("Einkauf")))
        return false;
    // Has to live until openEntryForm has returned, so it is a named local and not a temporary.
    Beschreibbar beschreibbar;
    return nav::openEntryForm({QStringLiteral("einkauf"), {doc.aufnid}});
}

QVector<qint64> fertigungsstuecklisten(db::Database& database, qint64 auf) {
    const QString live = db::liveRows(database);
    QVector<qint64> eigene =
        ids(database, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", S::st2_nid, S::kTable, S::st2_naufid) + live +
                          db::sqlText(u" ORDER BY {}", S::st2_nid),
            auf);
    // The document's own headers win outright: with one own header and three on its positions, the
    // result holds just the one.
    if (!eigene.isEmpty())
        return eigene;
    // The live-row condition appears twice, inside for the positions and outside for the headers,
    // so neither a deleted position nor a deleted header contributes.
    return ids(database,
               db::sqlText(u"SELECT {} FROM {} WHERE {} IN (SELECT {} FROM {} WHERE {} = ? AND ", S::st2_nid, S::kTable, S::st2_nadtid,
                           D::adt_nid, D::kTable, D::adt_naufid) +
                   live + QStringLiteral(") AND ") + live + db::sqlText(u" ORDER BY {}", S::st2_nid),
               auf);
}

bool fertigungsstueckliste(SalesDocument& doc, const Befehlsumgebung& u) {
    if (!befehlSpeichern(doc, u))
        return false;
    const qint64 auf = doc.aufnid;
    frame::NavContext& nav = frame::appContext().nav;
    const QVector<qint64> vorhanden = fertigungsstuecklisten(doc.database(), auf);
    // 0 stands for a new header. It stays 0 when none exist or the user declines to see them, and
    // both cases lead to the folder choice below.
    qint64 kopf = 0;
    if (!vorhanden.isEmpty() &&
        frame::basemsgbox(QStringLiteral("Es sind bereits %1 Fertigungsstücklisten vorhanden, anzeigen?").arg(vorhanden.size()),
                          frame::ButtonsYesNo | frame::IconQuestion) == frame::ResultYes) {
        if (vorhanden.size() == 1) {
            kopf = vorhanden.front();
        } else {
            // The picker runs with the document form as its parent. The former value is restored
            // before the answer is examined, so the early return below cannot leave the changed
            // one behind.
            const QString eltern = nav.cparentform;
            nav.cparentform = QStringLiteral("auftrag");
            QVariantMap antwort;
            const bool lief = nav::runSubsystem(
                QStringLiteral("hauptfrm"), {{QStringLiteral("typ"), kTypStueckliste}, {QStringLiteral("filter"), QString()}, {QStringLiteral("id"), -auf}},
                antwort);
            nav.cparentform = eltern;
            // A cancelled or empty choice becomes -1 rather than 0; otherwise leaving the picker
            // would fall through to creating a new header.
            kopf = lief ? antwort.value(QStringLiteral("nnummer"), -1).toLongLong() : -1;
            if (kopf <= 0)
                return false;
        }
    }
    // Declared outside the block below so that the chosen key is still set while the form opens;
    // the destructor runs after the return expression has been evaluated. With an existing header
    // the key is never changed.
    Ordnerschluessel schluessel;
    qint64 ordner = 0;
    if (kopf == 0) {
        nav.akt_ckey = QStringLiteral("F");
        QVariantMap antwort;
        if (!nav::runSubsystem(QStringLiteral("ordner"), {{QStringLiteral("typ"), kTypStueckliste}, {QStringLiteral("lverschieben"), true}},
                               antwort) ||
            antwort.value(QStringLiteral("labort")).toBool())
            return false;
        const QString ckey = antwort.value(QStringLiteral("ckey")).toString().trimmed();
        ordner = antwort.value(QStringLiteral("nwohin")).toLongLong();
        // Both parts are needed: the key for the rights check, the folder id for the new header.
        if (ckey.isEmpty() || ordner == 0) {
            frame::basemsgbox(QStringLiteral("Sie haben keine Kategorie gewählt"), frame::IconStop);
            return false;
        }
        // Set ahead of the rights check; if the right is refused, schluessel puts the former key
        // back.
        nav.akt_ckey = ckey;
        if (!frame::berechtigung(ckey, 1)) {
            frame::basemsgbox(QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"), frame::IconStop,
                              QStringLiteral("Keine Berechtigung"));
            return false;
        }
    }
    // Either kopf is positive and ordner is 0, or kopf is 0 and ordner is the chosen folder.
    return nav::openEntryForm({QStringLiteral("stueckliste"), {kopf, ordner, auf}});
}

namespace {

// A form opened from here may have written the document row: the row is read as stored when
// nothing is pending; else the given fields are taken over as stored and the other edits stay.
void gespeichertNachlesen(SalesDocument& doc, std::initializer_list<const char*> felder) {
    db::Cursor& c = doc.auftrag();
    // A requery is limited to a buffer without pending changes because it replaces the rows with
    // the stored ones, which would lose unsaved edits.
    if (!c.hasPendingChanges()) {
        c.requery();
    } else {
        db::Database& database = doc.database();
        for (const char* f : felder) {
            const QVariant v = database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", f, A::kTable, A::auf_nid) + db::liveRows(database),
                                               {doc.aufnid});
            const int i = c.fieldIndex(n(f));
            // Without a stored live row, or when the cursor does not carry the field, the buffered
            // value is left as it is.
            if (!v.isValid() || i < 0)
                continue;
            const db::FieldMeta& meta = c.fields()[std::size_t(i)];
            // Only logical and numeric fields are handled: whatever is not logical is converted to
            // a decimal with the field's own number of decimals. A text or date field must not be
            // added to the callers' lists without a branch of its own.
            c.setValue(n(f), meta.type == db::FieldType::Logical ? db::Value(db::storedBool(v))
                                                                 : db::Value::numeric(db::fromVariant(v).toDecimal(), meta.decimals));
        }
    }
    // Puts the cursor back on this document, since the callers go on reading the current row.
    c.locateById(doc.aufnid);
}

}  // namespace

void zahlung(SalesDocument& doc, const Befehlsumgebung& u) {
    befehlSpeichern(doc, u);
    db::Cursor& c = doc.auftrag();
    {
        // The block ends this object's life before the row is read again.
        Beschreibbar beschreibbar;
        // The leading 0 asks for a new payment; zahlungszeileOeffnen passes an existing payment's
        // id in the same place.
        nav::openEntryForm({QStringLiteral("zahlungen"), {0, 0, c.value(n(A::auf_nadrid)).toVariant(), doc.aufnid}, true});
    }
    // The payment may have marked the invoice paid.
    gespeichertNachlesen(doc, {A::auf_lber});
}

bool kalkulation(SalesDocument& doc, const Befehlsumgebung& u) {
    if (!befehlSpeichern(doc, u))
        return false;
    // Waited for, so that a price the calculation took over is not overwritten by this form's
    // next save.
    const bool offen = nav::openEntryForm({QStringLiteral("kalkgesamt"), {doc.aufnid}, true});
    // Runs even when the form reports false, so the buffer matches the stored row on either
    // outcome.
    gespeichertNachlesen(doc, {A::auf_nwert, A::auf_lfestpreis});
    return offen;
}

qint64 vorkalkulationsbeleg(SalesDocument& doc) {
    // The order of the list is the precedence. A family with offer 120 and order 145 yields 120,
    // one with only the order yields 145, and one with neither yields the document's own id.
    for (int art : {kAngebot, kAuftrag}) {
        const db::Value id = getvalue(doc.session(), doc.aufnid, art, n(A::auf_nid));
        if (id.toInt() > 0)
            return id.toInt();
    }
    return doc.aufnid;
}

void vorkalkulation(SalesDocument& doc, const Befehlsumgebung& u) {
    befehlSpeichern(doc, u);
    nav::openEntryForm({QStringLiteral("kalkvorgang"), {vorkalkulationsbeleg(doc)}});
}

void fertigung(SalesDocument& doc) { nav::openEntryForm({QStringLiteral("fertigung2"), {doc.aufnid}}); }

// The payment id takes precedence when both are given; with both 0 nothing opens.
void zahlungszeileOeffnen(qint64 zahid, qint64 guid) {
    if (zahid != 0)
        nav::openEntryForm({QStringLiteral("zahlungen"), {zahid, 0, 0, 0}});
    else if (guid != 0)
        nav::openEntryForm({QStringLiteral("auftrag"), {guid}});
}

}  // namespace mivo::sales
